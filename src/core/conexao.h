#pragma once

// The connection module: the one database connection that the whole program shares. It opens and closes it, makes
// datasets over it and traces it. Both halves live in one process, so it extends its server twin, which runs the SQL,
// rather than forward to it.

#include "core/conexao_server.h"
#include "platform/data/provider.h"

#include <optional>

class QTimer;
class TMonitorSQL;
struct TInstalacao;

/// Where each post and delete of a dataset goes at once. With no table, edits stay in memory.
struct TDestinoGravacao
{
    QString tabela;
    /// Separated by ";". Without them a row is found by all its old values.
    QString chave;
    /// The dataset's component name, which a refused change shows.
    QString nome;
};

class TdmConexao : public TdmConexaoServer
{
public:
    /// Not connected yet. The context, which must outlive it, reads the database through it from now on.
    explicit TdmConexao(TAplicacao& aplicacao);
    ~TdmConexao();

    /// The database and the login that an installation asks for. The kind is trimmed, and kept trimmed; one that is not
    /// spelt exactly as one of the four configures nothing.
    static std::optional<ConnectionSettings> AtribuiConexao(TInstalacao& instalacao);
    /// Connects to the context's database, or throws, as it does for a kind that configures nothing. Does nothing when
    /// already connected.
    void Abre();
    /// Works over a connection that the caller keeps open for as long as this module lives.
    void Abre(Database& banco);
    /// Undoes an open transaction and deletes the user's session row first.
    void Fecha();

    /// For a dataset that opens, and opens again, by itself. The query is translated at each opening.
    Provider Provedor(const QString& sql, Parameters parametros = {}, std::optional<int> revendaPrecos = {}) const;
    /// The query's rows in memory. A change that the destination refuses is shown in the reconcile dialog.
    std::unique_ptr<Dataset> AbreDataset(const QString& sql, const Parameters& parametros = {},
                                         const TDestinoGravacao& destino = {});

    using TdmConexaoServer::GravaBanco;
    /// Values go to the table's columns by position. Leaves `dataset` open on the last row written.
    void GravaBanco(const QString& json, Dataset& dataset);

    // Of the Boolean family.

    /// `AbreDataset`; a failure leaves `dataset` null.
    [[nodiscard]] bool RetornaDataset(std::unique_ptr<Dataset>& dataset, const QString& sql,
                                      const Parameters& parametros = {}, const TDestinoGravacao& destino = {});
    /// Fills `coluna` in every row with the first column of `sql`'s rows, whose ":name" markers are that row's fields.
    [[nodiscard]] bool PovoaColunaDataset(Dataset& dataset, const QString& coluna, const QString& sql,
                                          const QString& separador);
    /// "I" starts, "C" commits and "R" rolls back, unless the caller found a transaction open and so joined it.
    /// False when the step failed; true when there was nothing to do.
    [[nodiscard]] bool TratarTransacao(const QString& tipo, bool emTransacao);

    /// Records every statement in "monitor.txt", beside the executable, starting afresh.
    void HabilitaMonitor(bool ativar);
    bool MonitorAtivo() const { return m_monitor != nullptr; }
    /// Adds a line while the monitor is on. Keep passwords and tokens out of it.
    void RegistraNoMonitor(const QString& texto);
    /// The database scripts still to run on this installation: a two-tier workstation runs none.
    static QString RetornaScriptsPendentes() { return {}; }

private:
    std::unique_ptr<Database> m_bancoProprio;
    std::unique_ptr<TMonitorSQL> m_monitor;
    std::unique_ptr<QTimer> m_tmrMemoria;
};

/// For windows and start-up, which sets it. Logic takes the connection through its constructor.
inline TdmConexao* dmConexao = nullptr;
