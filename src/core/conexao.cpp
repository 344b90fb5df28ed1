#include "core/conexao.h"

#include "core/aplicacao.h"
#include "core/grava_banco.h"
#include "core/monitor_sql.h"
#include "core/sessao_usuario.h"
#include "platform/data/dataset.h"
#include "utils/process.h"

#include <QTimer>

using namespace std::chrono_literals;

namespace {

void LiberaMemoriaEmExcesso()
{
    constexpr int LimiteKB = 120'000;
    if (QELUtils::RetornaMemoriaUsada() > LimiteKB)
        QELUtils::LiberaMemoria();
}

} // namespace

TdmConexao::TdmConexao(TAplicacao& aplicacao) : TdmConexaoServer(aplicacao), m_tmrMemoria(std::make_unique<QTimer>())
{
    aplicacao.m_conexao = this;
    m_tmrMemoria->callOnTimeout(LiberaMemoriaEmExcesso);
    m_tmrMemoria->start(150s);
}

TdmConexao::~TdmConexao()
{
    Fecha();
    if (Contexto().m_conexao == this)
        Contexto().m_conexao = nullptr;
}

std::optional<ConnectionSettings> TdmConexao::AtribuiConexao(TInstalacao& instalacao)
{
    instalacao.BancoDados = instalacao.BancoDados.trimmed();
    const std::optional<DatabaseKind> tipo = KindFromName(instalacao.BancoDados);
    if (!tipo)
        return std::nullopt;

    const TCredenciais& credenciais = instalacao.Credenciais;
    ConnectionSettings conexao{.kind = *tipo,
                               .database = instalacao.DataBase,
                               .user = credenciais.UsuarioBanco,
                               .password = credenciais.SenhadoBanco};
    if (tipo == DatabaseKind::Firebird) {
        conexao.user = credenciais.UsuarioFirebird;
        conexao.password =
            instalacao.UsuarioPadraoFirebird ? credenciais.SenhaPadraoFirebird : credenciais.SenhaFirebird;
    } else if (tipo == DatabaseKind::Oracle) {
        conexao.user = credenciais.UsuarioOracle;
    } else if (tipo == DatabaseKind::SqlServer) {
        conexao.mirror = instalacao.Espelhado;
    }
    return conexao;
}

void TdmConexao::Abre()
{
    if (Conectado())
        return;
    const std::optional<ConnectionSettings> configuracao = AtribuiConexao(Contexto().Instalacao);
    if (!configuracao)
        throw Error(QString("Tipo de banco de dados desconhecido: [%1].").arg(Contexto().Instalacao.BancoDados));
    m_bancoProprio = std::make_unique<Database>(*configuracao);
    Abre(*m_bancoProprio);
    QELUtils::LiberaMemoria();
}

void TdmConexao::Abre(Database& banco)
{
    if (Conectado())
        return;
    SetaConexao(&banco);
    banco.SetTrace([this](const QString& sql) { RegistraNoMonitor(sql); });
    Contexto().Instalacao.BancoDados = KindName(Sql().Kind());
    // The server's messages and date names follow the language. Dates reach statements bound, never as text in its
    // order, so a connection that cannot set it still works: the failure is in the error log.
    if (const QString idioma = Sql().SessionLanguage(); !idioma.isEmpty() && !ExecutaDML(idioma))
        qWarning("Idioma da sessão não definido: %s", qUtf8Printable(GetMensagemErro()));
}

void TdmConexao::Fecha()
{
    if (!Conectado())
        return;
    // Closing goes on: the server undoes what a connection left open when it ends.
    if (EmTransacao() && !RollbackTransacao())
        qWarning("Rollback ao fechar a conexão: %s", qUtf8Printable(GetMensagemErro()));
    Sessao().RemoveSessaoAtiva();
    Banco().SetTrace({});
    SetaConexao(nullptr);
    m_bancoProprio.reset();
}

Provider TdmConexao::Provedor(const QString& sql, Parameters parametros, std::optional<int> revendaPrecos) const
{
    return {.database = Banco(),
            .sql = sql,
            .parameters = std::move(parametros),
            .translate = [this, revendaPrecos](const QString& texto) { return Traduz(texto, revendaPrecos); }};
}

std::unique_ptr<Dataset> TdmConexao::AbreDataset(const QString& sql, const Parameters& parametros,
                                                 const TDestinoGravacao& destino)
{
    Provider provedor = Provedor(sql, parametros);
    Direciona(provedor, destino.tabela, destino.chave);
    auto dataset = std::make_unique<Dataset>(provedor);
    dataset->setObjectName(destino.nome);
    const bool gravaNaHora = !destino.tabela.isEmpty();
    dataset->SetWriteThrough(gravaNaHora);
    dataset->OnReconcileError([this, gravaNaHora](RefusedChange& recusa) {
        SetMensagemErro(recusa.message);
        const ReconcileAction escolhida = ReconcileError::HandleReconcileError(recusa);
        // Applying a change log the engine's own proposal stands: every refused row is asked about, is skipped and
        // stays pending. A change written at once ends as the user chose.
        return gravaNaHora ? escolhida : ReconcileAction::Skip;
    });
    dataset->Open();
    return dataset;
}

void TdmConexao::GravaBanco(const QString& json, Dataset& dataset)
{
    GravaPedido(Banco(), json, dataset, TCopiaCampos::PorPosicao);
}

bool TdmConexao::RetornaDataset(std::unique_ptr<Dataset>& dataset, const QString& sql, const Parameters& parametros,
                                const TDestinoGravacao& destino)
{
    dataset.reset();
    return Tenta([&] {
        dataset = AbreDataset(sql, parametros, destino);
        dataset->On(DatasetEvent::AfterCancel, [&dados = *dataset] {
            if (dados.ChangeCount() > 0)
                dados.CancelUpdates();
        });
    });
}

bool TdmConexao::PovoaColunaDataset(Dataset& dataset, const QString& coluna, const QString& sql,
                                    const QString& separador)
{
    return Tenta([&] {
        const QString traduzido = Traduz(sql);
        const QStringList campos = ParameterNames(sql);
        for (dataset.First(); !dataset.Eof(); dataset.Next()) {
            Parameters parametros;
            for (const QString& campo : campos)
                parametros.Set(campo, dataset[campo].Get());
            QStringList valores;
            for (Cursor linhas = Banco().Query(traduzido, parametros); linhas.Next();)
                valores << linhas[0].AsString();
            dataset.Edit();
            dataset[coluna].Set(valores.join(separador));
            dataset.Post();
        }
    });
}

bool TdmConexao::TratarTransacao(const QString& tipo, bool emTransacao)
{
    if (emTransacao)
        return true;
    if (tipo == "I")
        return IniciaTransacao();
    if (tipo == "C")
        return ComitaTransacao();
    if (tipo == "R")
        return RollbackTransacao();
    return true;
}

void TdmConexao::HabilitaMonitor(bool ativar)
{
    m_monitor = ativar ? std::make_unique<TMonitorSQL>(Contexto().JuntoAoExecutavel("monitor.txt")) : nullptr;
}

void TdmConexao::RegistraNoMonitor(const QString& texto)
{
    if (m_monitor)
        m_monitor->Registra(texto);
}
