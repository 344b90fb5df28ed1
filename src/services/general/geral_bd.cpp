#include "services/general/geral_bd.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "platform/data/dataset.h"
#include "platform/data/provider.h"
#include "services/functions/auditoria.h"
#include "services/general/consultas_gerais.h"
#include "services/general/objetivos_rentabilidade.h"

namespace {

constexpr auto Tabela = "GER_MENSAGEM";
constexpr auto Chave = "DTA_MENSAGEM;USUARIO_ORIGEM;USUARIO_DESTINO";

} // namespace

struct TdmGeralBD::TCaixa
{
    TCaixa(TdmConexao& conexao, const TAuditoria& auditoria, const QString& coluna)
        : mensagens(Provider{.database = conexao.Banco(),
                             .sql = "select * from GER_MENSAGEM where DTA_MENSAGEM >= ? and " + coluna + " = ?",
                             .parameters = {QDateTime(), -1},
                             .table = Tabela,
                             .keys = QString(Chave).split(u';')}),
          auditoria(auditoria, mensagens, Tabela, Chave)
    {}

    Dataset mensagens;
    TAuditoriaAdiada auditoria;
};

TdmGeralBD::TdmGeralBD(TdmConexao& conexao, const TAuditoria& auditoria) : m_conexao(conexao), m_auditoria(auditoria) {}

TdmGeralBD::~TdmGeralBD() = default;

int TdmGeralBD::ShowModalZavor() const
{
    return m_conexao.Contexto().MensagensWeb().ShowModalWeb("TdmGeralBD");
}

void TdmGeralBD::PreparaCampos()
{
    if (dtsspreparados)
        return;
    m_usuarios = m_conexao.AbreDataset(ConsultasGerais::cdsUsuarioCon.sql);
    m_recebidas = std::make_unique<TCaixa>(m_conexao, m_auditoria, "USUARIO_DESTINO");
    m_enviadas = std::make_unique<TCaixa>(m_conexao, m_auditoria, "USUARIO_ORIGEM");
    const auto prepara = [this](Dataset& mensagens, const FieldDef& login, const QString& usuario) {
        mensagens.Open();
        mensagens.Close();
        mensagens["ASSUNTO"].SetLabel("Assunto");
        mensagens["DTA_MENSAGEM"].SetLabel("Data/Hora");
        mensagens.AddCalculatedField({.name = "LIDA", .size = 1, .label = "Lida"}, [](const Row& linha) {
            return Value(linha["SITUACAO"].AsString() == "N" ? "N" : "S");
        });
        mensagens.AddLookupField(
            login,
            {.keyFields = usuario, .source = m_usuarios.get(), .sourceKeyFields = "USUARIO", .resultField = "LOGIN"});
    };
    prepara(m_recebidas->mensagens, {.name = "ENVIADOPOR", .size = 15, .label = "De"}, "USUARIO_ORIGEM");
    prepara(m_enviadas->mensagens, {.name = "ENVIADOPARA", .size = 15, .label = "Para"}, "USUARIO_DESTINO");
    dtsspreparados = true;
}

Dataset& TdmGeralBD::cdsMensagemRec()
{
    PreparaCampos();
    return m_recebidas->mensagens;
}

Dataset& TdmGeralBD::cdsMensagemEnv()
{
    PreparaCampos();
    return m_enviadas->mensagens;
}

void TdmGeralBD::AbreMensagens(Dataset& mensagens, const QDateTime& dataIni, int usuario)
{
    PreparaCampos();
    // A user added since keeps the look-ups whole.
    m_usuarios->Refresh();
    mensagens.Source().parameters = {dataIni, usuario};
    mensagens.Open();
}

int TdmGeralBD::Aplica(Dataset& mensagens)
{
    return Caixa(mensagens).auditoria.Aplica();
}

TdmGeralBD::TCaixa& TdmGeralBD::Caixa(const Dataset& mensagens)
{
    PreparaCampos();
    return &mensagens == &m_recebidas->mensagens ? *m_recebidas : *m_enviadas;
}

TObjetivosRentabilidade& TdmGeralBD::Objetivos()
{
    if (!m_objetivos)
        m_objetivos = std::make_unique<TObjetivosRentabilidade>(m_conexao, m_auditoria);
    return *m_objetivos;
}

Dataset& TdmGeralBD::cdsObjetivoDepartamento()
{
    return Objetivos().cdsObjetivoDepartamento;
}

Dataset& TdmGeralBD::cdscustoRentabilidade()
{
    return Objetivos().cdscustoRentabilidade;
}

Dataset& TdmGeralBD::cdsCustoRentabilidadeLote()
{
    return Objetivos().cdsCustoRentabilidadeLote;
}
