#include "platform/sql/firebird_embedded.h"
#include "platform/sql/firebird_row.h"
#include "platform/sql/script.h"
#include "platform/sql/sql_text.h"

#include <QDeadlineTimer>

namespace Firebird {
namespace {

constexpr char LockWaitSeconds = 10;

class TransactionHandle
{
public:
    TransactionHandle() = default;
    TransactionHandle(const TransactionHandle&) = delete;
    TransactionHandle& operator=(const TransactionHandle&) = delete;
    ~TransactionHandle() { Abandon(); }

    isc_tr_handle* Get() { return &m_handle; }
    bool IsOpen() const { return m_handle != 0; }

    void Begin(isc_db_handle* database)
    {
        // clang-format off
        static constexpr char options[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                           isc_tpb_wait, isc_tpb_lock_timeout, 1, LockWaitSeconds};
        // clang-format on
        Status status;
        isc_start_transaction(status, &m_handle, 1, database, int(sizeof options), options);
        status.Check();
    }

    void Commit()
    {
        if (!IsOpen())
            return;
        Status status;
        isc_commit_transaction(status, &m_handle);
        status.Check();
    }

    /// A rollback fails only when the connection is lost, and then the server rolls back by itself.
    void Abandon() noexcept
    {
        if (IsOpen())
            isc_rollback_transaction(Status(), &m_handle);
        m_handle = 0;
    }

private:
    isc_tr_handle m_handle = 0;
};

class StatementHandle
{
public:
    explicit StatementHandle(isc_db_handle* database)
    {
        Status status;
        isc_dsql_allocate_statement(status, database, &m_handle);
        status.Check();
    }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    ~StatementHandle() { isc_dsql_free_statement(Status(), &m_handle, DSQL_drop); }

    isc_stmt_handle* Get() { return &m_handle; }

private:
    isc_stmt_handle m_handle = 0;
};

/// The answers of the client library are lists of items: a tag, a two-byte length, the content.
QByteArrayView ItemContent(const char* item)
{
    return {item + 3, isc_vax_integer(item + 1, 2)};
}

int ItemNumber(const char* item)
{
    const QByteArrayView content = ItemContent(item);
    return isc_vax_integer(content.data(), short(content.size()));
}

qsizetype MarkerPosition(QStringView sql, size_t marker)
{
    qsizetype at = 0;
    while (at < sql.size() && (sql[at] != u'?' || marker-- > 0))
        at = std::max(at + 1, SkipQuotedOrComment(sql, at));
    return at;
}

class FirebirdStatement : public DriverStatement
{
public:
    FirebirdStatement(isc_db_handle* database, TransactionHandle& shared, const QString& sql)
        : m_database(database), m_shared(shared), m_sql(sql), m_handle(database)
    {
        Prepare(sql);
        const int type = ItemNumber(Ask(isc_info_sql_stmt_type).data());
        m_isSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        if (type == isc_info_sql_stmt_commit || type == isc_info_sql_stmt_rollback)
            throw DatabaseError("Uma transação não pode ser encerrada por um comando SQL.", sql);
    }

    // Committed, not rolled back: a selectable procedure may have written.
    ~FirebirdStatement() override
    {
        if (m_own.IsOpen())
            isc_commit_transaction(Status(), m_own.Get());
    }

    void Run(BoundValues values) override
    {
        if (std::exchange(m_cursorOpen, false))
            isc_dsql_free_statement(Status(), m_handle.Get(), DSQL_close);
        try {
            if (m_isSelect)
                WidenMarkers(values);
            Execute(values);
            m_cursorOpen = m_isSelect;
            m_singleRow.clear();
            if (!m_isSelect) {
                KeepSingleRow();
                m_own.Commit();
            }
        } catch (const Error&) {
            m_own.Abandon();
            throw;
        }
    }

    int RowsAffected() override
    {
        const auto answer = Ask(isc_info_sql_records);
        if (answer[0] != isc_info_sql_records)
            return 0;
        int rows = 0;
        for (const char* item = ItemContent(answer.data()).data(); *item != isc_info_end;
             item = ItemContent(item).end()) {
            if (*item != isc_info_req_select_count)
                rows += ItemNumber(item);
        }
        return rows;
    }

    const QList<Column>& Columns() const override { return m_output->Columns(); }

    bool Fetch() override
    {
        if (!m_isSelect)
            return std::exchange(m_singleRowPending, false);
        constexpr ISC_STATUS NoMoreRows = 100;
        Status status;
        const ISC_STATUS outcome = isc_dsql_fetch(status, m_handle.Get(), SQLDA_VERSION1, m_output->Get());
        status.Check(m_sql);
        return outcome != NoMoreRows;
    }

    Value At(int column) const override
    {
        return m_isSelect ? m_output->At(column, m_session) : m_singleRow[size_t(column)];
    }

private:
    void Prepare(const QString& sql)
    {
        Status status;
        isc_dsql_prepare(status, Enter().transaction, m_handle.Get(), 0, sql.toUtf8().constData(), SQL_DIALECT_V6,
                         nullptr);
        status.Check(sql);
        m_input.emplace(m_handle.Get());
        m_output.emplace(m_handle.Get());
    }

    /// Firebird gives a marker the size of the column that it is compared with, and would refuse "like '%abc%'" on a
    /// column of three characters. A query gets room for whatever it searches.
    void WidenMarkers(BoundValues values)
    {
        QString widened = m_sql;
        for (size_t marker = values.size(); marker-- > 0;) {
            if (m_input->Overflows(marker, *values[marker])) {
                const QString cast =
                    QString("cast(? as varchar(%1) character set UTF8)").arg(values[marker]->AsString().size());
                widened.replace(MarkerPosition(m_sql, marker), 1, cast);
            }
        }
        if (widened.size() != m_sql.size())
            Prepare(widened);
    }

    /// Joins the connection's transaction or, when there is none, uses one of its own.
    Session Enter()
    {
        if (m_shared.IsOpen())
            m_own.Commit();
        else if (!m_own.IsOpen())
            m_own.Begin(m_database);
        return m_session = {m_database, (m_shared.IsOpen() ? m_shared : m_own).Get()};
    }

    /// Firebird refuses to change a row whose lock it had to wait for. The failed statement left nothing behind, so it
    /// is run again on the committed row, as the other kinds do by themselves.
    void Execute(BoundValues values)
    {
        const Session session = Enter();
        XSQLDA* const returned = m_isSelect || Columns().isEmpty() ? nullptr : m_output->Get();
        const QDeadlineTimer patience(std::chrono::seconds(LockWaitSeconds - 1));
        Status status;
        do {
            isc_dsql_execute2(status, session.transaction, m_handle.Get(), SQLDA_VERSION1,
                              m_input->Bind(values, session), returned);
        } while (status.Failed() && status.Has(isc_update_conflict) && !patience.hasExpired());
        status.Check(m_sql);
    }

    /// What "returning" or a procedure answers is read before the commit, which would close its blobs.
    void KeepSingleRow()
    {
        for (int column = 0; column < Columns().size(); ++column)
            m_singleRow.push_back(m_output->At(column, m_session));
        m_singleRowPending = !m_singleRow.empty();
    }

    std::array<char, 64> Ask(char item)
    {
        std::array<char, 64> answer{};
        Status status;
        isc_dsql_sql_info(status, m_handle.Get(), 1, &item, answer.size(), answer.data());
        status.Check(m_sql);
        return answer;
    }

    isc_db_handle* m_database;
    TransactionHandle& m_shared;
    TransactionHandle m_own;
    Session m_session{};
    QString m_sql;
    StatementHandle m_handle;
    std::optional<InputRow> m_input;
    std::optional<OutputRow> m_output;
    bool m_isSelect = false;
    bool m_cursorOpen = false;
    std::vector<Value> m_singleRow;
    bool m_singleRowPending = false;
};

class AttachOptions
{
public:
    explicit AttachOptions(const ConnectionSettings& settings)
    {
        AddText(isc_dpb_utf8_filename, {});
        AddText(isc_dpb_user_name, settings.user.isEmpty() ? "SYSDBA" : settings.user);
        if (!settings.password.isEmpty())
            AddText(isc_dpb_password, settings.password);
        AddText(isc_dpb_lc_ctype, "UTF8");
        AddNumber(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    }

    void AddText(char tag, const QString& text)
    {
        const QByteArray content = text.toUtf8().left(std::numeric_limits<uchar>::max());
        m_bytes.append(tag).append(char(content.size())).append(content);
    }

    void AddNumber(char tag, quint16 number)
    {
        m_bytes.append(tag).append(2).append(char(number)).append(char(number >> 8));
    }

    short Size() const { return short(m_bytes.size()); }
    const char* Data() const { return m_bytes.constData(); }

private:
    QByteArray m_bytes{1, isc_dpb_version1};
};

class FirebirdDriver : public Driver
{
public:
    explicit FirebirdDriver(const ConnectionSettings& settings)
    {
        SetUpEmbeddedFirebird();
        CheckEmbeddedFileOwner(settings.database);
        const AttachOptions options(settings);
        Status status;
        isc_attach_database(status, 0, settings.database.toUtf8().constData(), &m_database, options.Size(),
                            options.Data());
        status.Check();
    }

    ~FirebirdDriver() override
    {
        m_transaction.Abandon();
        isc_detach_database(Status(), &m_database);
    }

    std::unique_ptr<DriverStatement> Prepare(const QString& sql) override
    {
        return std::make_unique<FirebirdStatement>(&m_database, m_transaction, sql);
    }

    void Begin() override { m_transaction.Begin(&m_database); }
    void Commit() override { m_transaction.Commit(); }
    void Rollback() override { m_transaction.Abandon(); }

private:
    isc_db_handle m_database = 0;
    TransactionHandle m_transaction;
};

} // namespace
} // namespace Firebird

std::unique_ptr<Driver> ConnectFirebird(const ConnectionSettings& settings)
{
    return std::make_unique<Firebird::FirebirdDriver>(settings);
}

void CreateFirebirdDatabase(const ConnectionSettings& settings, Durability durability)
{
    SetUpEmbeddedFirebird();
    Firebird::AttachOptions options(settings);
    options.AddText(isc_dpb_set_db_charset, "UTF8");
    options.AddNumber(isc_dpb_page_size, 8192);
    options.AddNumber(isc_dpb_force_write, durability == Durability::Durable);

    Firebird::Status status;
    isc_db_handle database = 0;
    isc_create_database(status, 0, settings.database.toUtf8().constData(), &database, options.Size(), options.Data(),
                        0);
    status.Check();
    isc_detach_database(status, &database);
    status.Check();
}
