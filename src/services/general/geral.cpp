#include "services/general/geral.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/general/aprovacoes.h"
#include "services/general/cadastros_gerais.h"
#include "services/general/catalogo_menus.h"
#include "services/general/catalogos.h"
#include "services/general/checagens_pecas.h"
#include "services/general/consultas_avulsas.h"
#include "services/general/consultas_gerais.h"
#include "services/general/log_lgpd.h"
#include "services/general/menus_web.h"
#include "services/general/pagamento_online.h"
#include "services/general/paginas_parceiros.h"
#include "services/general/senhas.h"
#include "services/general/skin_usuario.h"
#include "services/general/transacoes_permitidas.h"
#include "services/general/usuarios.h"

namespace {

/// A version that cannot be read leaves the one assumed.
void LeVersaoDoServidor(TdmConexao& conexao)
{
    TServidor& servidor = conexao.Contexto().Servidor;
    if (conexao.Sql().Kind() == DatabaseKind::SqlServer) {
        const QString versao = conexao.ExecutaSQLString("select SERVERPROPERTY('productversion') VERSAO");
        if (versao.contains(u'.'))
            servidor.VersaoSQLServer = ParseInteger(versao.section(u'.', 0, 0));
    } else if (conexao.Sql().Kind() == DatabaseKind::Oracle) {
        // Compared with a tolerance, so that a reading of 0.005 or less counts as none.
        constexpr double Tolerancia = 0.005;
        if (const double versao = conexao.ExecutaSQLFloat("select substr(VERSION,1,2) VERSAO from v$instance");
            versao > Tolerancia)
            servidor.VersaoOracle = versao;
    }
}

bool TentaConectar(TdmConexao& conexao)
{
    try {
        conexao.Abre();
        // Fails on a database that is not the suite's.
        conexao.Escalar("select VERSAO from GER_DBVERSAO where VERSAO is not null");
        LeVersaoDoServidor(conexao);
        return true;
    } catch (const Error& erro) {
        conexao.SetMensagemErro(erro.Message());
        return false;
    }
}

} // namespace

QString MensagemSemConexao(const QString& motivo)
{
    const QString mensagem = "[Erro 2004] Não consegui conectar com o banco de dados.";
    return motivo.isEmpty() ? mensagem : mensagem + "\n\n" + motivo;
}

struct TdmGeral::Temas
{
    TdmGeral& geral;
    TSenhas senhas{geral};
    TTransacoesPermitidas transacoes{geral.Conexao()};
    TCatalogoMenus menus{geral};
    TMenusWeb menusWeb{geral.Conexao(), geral.Web()};
    TSkinUsuario skin{geral.Conexao()};
    TLogLgpd logLgpd{geral.Conexao(), geral.Web()};
    TPaginasParceiros parceiros{geral.Conexao(), geral.Web()};
    TPagamentoOnline pagamentoOnline{geral.Conexao()};
    TConsultasAvulsas avulsas{geral.Conexao()};
    TCadastrosGerais cadastros{geral};
    TCatalogos catalogos{geral};
    TAprovacoes aprovacoes{geral.Conexao()};
    TChecagensPecas checagensPecas{geral.Conexao(), geral.Direitos(), geral.FormulariosNF()};
};

TdmGeral::TdmGeral(TdmConexao& conexao) : TdmGeralServer(conexao), m_temas(std::make_unique<Temas>(*this)) {}

TdmGeral::~TdmGeral() = default;

bool TdmGeral::ConexaoOK()
{
    constexpr int Tentativas = 2;
    for (int tentativa = 0; tentativa < Tentativas; ++tentativa) {
        if (TentaConectar(Conexao()))
            return true;
    }
    if (!bPbNaoMostraTela)
        ShowError(MensagemSemConexao(Conexao().GetMensagemErro()));
    return false;
}

std::unique_ptr<Dataset> TdmGeral::Abre(const TConsultaNomeada& consulta, const Parameters& parametros)
{
    auto dataset = Conexao().AbreDataset(consulta.sql, parametros, {consulta.tabela, consulta.chave, consulta.nome});
    dataset->Source().displayOnly = QString(consulta.exibidos).split(u';', Qt::SkipEmptyParts);
    return dataset;
}

void TdmGeral::AtualizaVarLogin()
{
    Usuarios().AtualizaVarLogin();
    Skin().VerificaSkin();
}

TSenhas& TdmGeral::Senhas()
{
    return m_temas->senhas;
}

TTransacoesPermitidas& TdmGeral::Transacoes()
{
    return m_temas->transacoes;
}

TCatalogoMenus& TdmGeral::Menus()
{
    return m_temas->menus;
}

TMenusWeb& TdmGeral::MenusWeb()
{
    return m_temas->menusWeb;
}

TSkinUsuario& TdmGeral::Skin()
{
    return m_temas->skin;
}

int TdmGeral::ShowModalZavor()
{
    return Conexao().Contexto().MensagensWeb().ShowModalWeb("TdmGeral");
}

TLogLgpd& TdmGeral::LogLgpd()
{
    return m_temas->logLgpd;
}

TPaginasParceiros& TdmGeral::Parceiros()
{
    return m_temas->parceiros;
}

TPagamentoOnline& TdmGeral::PagamentoOnline()
{
    return m_temas->pagamentoOnline;
}

TConsultasAvulsas& TdmGeral::Avulsas()
{
    return m_temas->avulsas;
}

TCadastrosGerais& TdmGeral::Cadastros()
{
    return m_temas->cadastros;
}

TCatalogos& TdmGeral::Catalogos()
{
    return m_temas->catalogos;
}

TAprovacoes& TdmGeral::Aprovacoes()
{
    return m_temas->aprovacoes;
}

TChecagensPecas& TdmGeral::ChecagensPecas()
{
    return m_temas->checagensPecas;
}
