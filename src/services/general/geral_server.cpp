#include "services/general/geral_server.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "services/functions/parts/pecas.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/avisos_usuario.h"
#include "services/general/calendario.h"
#include "services/general/contacts/contatos_campanha.h"
#include "services/general/contacts/distribuicao_contatos.h"
#include "services/general/contacts/ligacoes_telefonicas.h"
#include "services/general/customers/analise_credito.h"
#include "services/general/customers/checagens_cliente.h"
#include "services/general/customers/credito_cliente.h"
#include "services/general/direitos.h"
#include "services/general/email_revenda.h"
#include "services/general/formularios_nf/formularios_nf.h"
#include "services/general/integracao_financeira.h"
#include "services/general/notas/notas_fiscais.h"
#include "services/general/periodos.h"
#include "services/general/relatos_erro.h"
#include "services/general/requisicoes_web.h"
#include "services/general/revendas.h"
#include "services/general/usuarios.h"
#include "services/general/utilidades.h"
#include "suite/pecas01.h"
#include "utils/message_callback.h"

#include <optional>

struct TdmGeralServer::Temas
{
    /// The general library is started first and finished first; the parts library is started only once the
    /// general one has accepted the database.
    ~Temas() { usoGeral01.reset(); }

    TdmConexao& conexao;
    ZGGeral01& geral01 = ZGGeral01::Current();
    std::optional<TUsoBiblioteca> usoGeral01{std::in_place, geral01, "ZGGeral01.dll",
                                             conexao.Contexto().Servidor.VersaoBD};
    TUsoBiblioteca usoPecas01{ZGPecas01::Current(), "ZGGeral01.dll " + geral01.DLL_Versao() + " e ZGPecas01.dll",
                              conexao.Contexto().Servidor.VersaoBD};

    TRelatosErro erros{conexao};
    TMessageCallback mensagens{[this](const IJsonNode& argumento) { return erros.Recebe(argumento); }};
    TDireitos direitos{conexao};
    TUsuarios usuarios{conexao};
    TCalendario calendario{conexao, mensagens};
    TRequisicoesWeb web{conexao};
    TUtilidades utilidades{conexao};
    TCreditoCliente credito{conexao};
    TAnaliseCredito analiseCredito{conexao, web};
    TChecagensCliente clientes{conexao};
    TContatosCampanha contatos{conexao, mensagens, geral01, calendario};
    TDistribuicaoContatos distribuicao{conexao, contatos, mensagens};
    TLigacoesTelefonicas ligacoes{conexao};
    TEmailRevenda emailRevenda{conexao};
    Impostos::TTributos tributos{conexao};
    TRevendas revendas{conexao};
    TPeriodos periodos{conexao};
    TMensagensUsuario mensagensUsuario{conexao};
    TNotasFiscais notas{conexao};
    TFormulariosNF formulariosNF{conexao};
    std::unique_ptr<TPecas> pecas;
    const TPoliticaOrigem* politicaOrigem = nullptr;
};

TdmGeralServer::TdmGeralServer(TdmConexao& conexao) : m_conexao(conexao), m_temas(std::make_unique<Temas>(conexao)) {}

TdmGeralServer::~TdmGeralServer() = default;

const Impostos::TTributos& TdmGeralServer::Tributos() const
{
    return m_temas->tributos;
}

TPecas& TdmGeralServer::Pecas()
{
    if (!m_temas->pecas)
        m_temas->pecas = std::make_unique<TPecas>(*this, m_temas->politicaOrigem);
    return *m_temas->pecas;
}

void TdmGeralServer::DefinePoliticaOrigem(const TPoliticaOrigem* politica)
{
    m_temas->politicaOrigem = politica;
    m_temas->pecas.reset();
}

TDireitos& TdmGeralServer::Direitos()
{
    return m_temas->direitos;
}

TUsuarios& TdmGeralServer::Usuarios()
{
    return m_temas->usuarios;
}

TCalendario& TdmGeralServer::Calendario()
{
    return m_temas->calendario;
}

TRequisicoesWeb& TdmGeralServer::Web()
{
    return m_temas->web;
}

TRelatosErro& TdmGeralServer::Erros()
{
    return m_temas->erros;
}

TUtilidades& TdmGeralServer::Utilidades()
{
    return m_temas->utilidades;
}

TCreditoCliente& TdmGeralServer::Credito()
{
    return m_temas->credito;
}

TAnaliseCredito& TdmGeralServer::AnaliseCredito()
{
    return m_temas->analiseCredito;
}

TChecagensCliente& TdmGeralServer::Clientes()
{
    return m_temas->clientes;
}

TContatosCampanha& TdmGeralServer::Contatos()
{
    return m_temas->contatos;
}

TDistribuicaoContatos& TdmGeralServer::Distribuicao()
{
    return m_temas->distribuicao;
}

TLigacoesTelefonicas& TdmGeralServer::Ligacoes()
{
    return m_temas->ligacoes;
}

TEmailRevenda& TdmGeralServer::EmailRevenda()
{
    return m_temas->emailRevenda;
}

TRevendas& TdmGeralServer::Revendas()
{
    return m_temas->revendas;
}

TPeriodos& TdmGeralServer::Periodos()
{
    return m_temas->periodos;
}

TFormulariosNF& TdmGeralServer::FormulariosNF()
{
    return m_temas->formulariosNF;
}

TMensagensUsuario& TdmGeralServer::Mensagens()
{
    return m_temas->mensagensUsuario;
}

TNotasFiscais& TdmGeralServer::Notas()
{
    return m_temas->notas;
}

TIntegracaoFinanceira& TdmGeralServer::IntegracaoFinanceira() const
{
    return TIntegracaoFinanceira::Current();
}

const TMessageCallback& TdmGeralServer::MessageCallback() const
{
    return m_temas->mensagens;
}

int TdmGeralServer::BuscaProximoNumero(const TNumerador& numerador, int incremento)
{
    return Biblioteca().DLL_BuscaProximoNumero(numerador, incremento);
}

int TdmGeralServer::BuscaProximoNumeroTran(Database& banco, const TNumerador& numerador, int incremento)
{
    return Biblioteca().DLL_BuscaProximoNumeroTran(banco, numerador, incremento);
}

QDateTime TdmGeralServer::DataHoraBD(bool dataBanco, bool fusoHorario)
{
    return Biblioteca().DLL_DataHoraBD(dataBanco, fusoHorario);
}

void TdmGeralServer::GravaMensagem(int origem, int destino, const QString& assunto, const QString& mensagem)
{
    Biblioteca().DLL_GravaMensagem(origem, destino, assunto, mensagem);
}

QDate TdmGeralServer::DataBD() const
{
    return m_conexao.Relogio().date();
}

ZGGeral01& TdmGeralServer::Biblioteca()
{
    m_temas->geral01.DLL_AtualizaTAplicacao(m_conexao);
    return m_temas->geral01;
}

int TdmGeralServer::ShowModalZavor()
{
    return m_conexao.Contexto().MensagensWeb().ShowModalWeb("TdmGeralServer");
}
