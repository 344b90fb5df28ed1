#include "core/conexao_server.h"

#include "core/aplicacao.h"
#include "core/grava_banco.h"
#include "core/mensagens_web.h"
#include "core/sessao_usuario.h"
#include "platform/data/dataset.h"
#include "platform/data/provider.h"
#include "utils/sql/tradutor.h"
#include "utils/text.h"

TdmConexaoServer::TdmConexaoServer(TAplicacao& aplicacao)
    : m_aplicacao(aplicacao), m_sessao(std::make_unique<TSessaoUsuario>(*this))
{}

TdmConexaoServer::~TdmConexaoServer() = default;

int TdmConexaoServer::ShowModalZavor() const
{
    return m_aplicacao.MensagensWeb().ShowModalWeb("TdmConexaoServer");
}

Database& TdmConexaoServer::Banco() const
{
    if (!m_banco)
        throw Error("A conexão com o banco de dados não está aberta.");
    return *m_banco;
}

QString TdmConexaoServer::Traduz(const QString& sql, std::optional<int> revendaPrecos) const
{
    return QELUtils::ConverteSQLBanco(sql, KindName(Sql().Kind()), revendaPrecos.value_or(m_aplicacao.Revenda), false);
}

QString TdmConexaoServer::TextoPreparado(const QString& sql) const
{
    if (!sql.contains(':'))
        return sql;
    return QELUtils::ConverteSQLBanco(sql, KindName(Sql().Kind()), m_aplicacao.Revenda, true);
}

Cursor TdmConexaoServer::Consulta(const QString& sql, const Parameters& parametros,
                                  std::optional<int> revendaPrecos) const
{
    return Banco().Query(Traduz(sql, revendaPrecos), parametros);
}

Value TdmConexaoServer::Escalar(const QString& sql, const Parameters& parametros) const
{
    return Banco().Scalar(Traduz(sql), parametros);
}

QDateTime TdmConexaoServer::Relogio(int horas) const
{
    return Banco().Scalar(Sql().ClockQuery()).AsDateTime().addSecs(horas * 3600);
}

void TdmConexaoServer::GravaBanco(const QString& json)
{
    Dataset registro;
    GravaPedido(Banco(), json, registro, TCopiaCampos::PorNome);
}

bool TdmConexaoServer::ExecutaDML(const QString& comando, const Parameters& parametros, bool clonaConexao)
{
    if (!clonaConexao)
        return Tenta([&] { Banco(); }) && ExecutaERegistra(Banco(), comando, parametros);

    std::optional<Database> clone;
    if (Tenta([&] { clone.emplace(Banco().Settings()); }))
        return ExecutaERegistra(*clone, comando, parametros);
    m_mensagemErro.prepend("Erro ao buscar/clonar a conexão - ");
    return false;
}

bool TdmConexaoServer::ExecutaERegistra(Database& banco, const QString& comando, const Parameters& parametros)
{
    const bool executou = Tenta([&] { banco.Execute(comando, parametros); });
    if (!executou)
        RegistraErro(banco, "ExecutaDML", comando);
    return executou;
}

template <typename T>
T TdmConexaoServer::ExecutaSQL(const char* rotina, const QString& sql, const Parameters& parametros,
                               T (Value::*le)() const, T semResposta)
{
    T resposta = semResposta;
    const bool leu = Tenta([&] {
        if (Cursor linhas = Consulta(sql, parametros); linhas.Next())
            resposta = (linhas[0].*le)();
    });
    if (!leu && Conectado())
        RegistraErro(Banco(), rotina, sql);
    return resposta;
}

QString TdmConexaoServer::ExecutaSQLString(const QString& sql, const Parameters& parametros)
{
    return ExecutaSQL("ExecutaSQLString", sql, parametros, &Value::AsString, QString());
}

int TdmConexaoServer::ExecutaSQLInteger(const QString& sql, const Parameters& parametros)
{
    return ExecutaSQL("ExecutaSQLInteger", sql, parametros, &Value::AsInteger, -1);
}

double TdmConexaoServer::ExecutaSQLFloat(const QString& sql, const Parameters& parametros)
{
    return ExecutaSQL("ExecutaSQLFloat", sql, parametros, &Value::AsFloat, -1.0);
}

bool TdmConexaoServer::ExecutaDMLParam(const QString& comando, const Parameters& parametros)
{
    return Tenta([&] { Banco().Execute(comando, parametros); });
}

bool TdmConexaoServer::ApplyUpdatesMem(Dataset& dataset, const QString& tabela, int maxErro, const QString& chave)
{
    return Tenta([&] {
        dataset.CheckBrowseMode();
        if (dataset.ChangeCount() == 0)
            return;
        Provider destino{.database = Banco()};
        Direciona(destino, tabela, chave);
        if (dataset.ApplyUpdates(destino, maxErro) > std::max(maxErro, 0))
            throw Error(dataset.LastError());
        dataset.MergeChangeLog();
    });
}

void TdmConexaoServer::Direciona(Provider& provedor, const QString& tabela, const QString& chave)
{
    provedor.table = tabela;
    provedor.keys = QELUtils::RetiraEspacos(chave).split(u';', Qt::SkipEmptyParts);
    provedor.mode = provedor.keys.isEmpty() ? UpdateMode::WhereAll : UpdateMode::WhereKey;
}

bool TdmConexaoServer::IniciaTransacao()
{
    return Tenta([this] { Banco().Begin(); });
}

bool TdmConexaoServer::ComitaTransacao()
{
    return Tenta([this] { Banco().Commit(); });
}

bool TdmConexaoServer::RollbackTransacao()
{
    return Tenta([this] { Banco().Rollback(); });
}

bool TdmConexaoServer::Tenta(const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const Error& erro) {
        m_mensagemErro = erro.Message();
        return false;
    }
}

void TdmConexaoServer::RegistraErro(Database& banco, const char* rotina, const QString& sql) const
{
    constexpr int TamanhoTexto = 4000;
    try {
        banco.Execute("insert into GER_LOG_ERRO (USUARIO, DTA_ERRO, FORMULARIO, EMESSAGE, SQL, MENSAGEM, EMPRESA,"
                      " REVENDA, ZAVOR_GVX) values (?, ?, 'udmConexaoServer', ?, ?, ?, ?, ?, 'N')",
                      {m_aplicacao.Usuario, m_aplicacao.DataHora(), m_mensagemErro.left(TamanhoTexto),
                       QELUtils::RetiraEspacosDuplos(sql, true).left(TamanhoTexto),
                       QString("Erro ao executar a rotina [%1]").arg(rotina), m_aplicacao.Empresa,
                       m_aplicacao.Revenda});
    } catch (const Error&) {
        // The caller must hear of the first failure, not of this one.
    }
}
