#include "platform/sql/database.h"

#include "platform/sql/driver.h"
#include "platform/sql/sql_text.h"

#include <QScopeGuard>

#include <deque>

/// Shared with the cursors and statements, which may therefore outlive their `Database`.
struct Database::State
{
    ConnectionSettings settings;
    std::unique_ptr<Driver> driver;
    bool inTransaction = false;
    /// Counts the transactions begun, so that a scope object can tell whether its own is still the open one.
    qint64 transactionNumber = 0;
    int savepointDepth = 0;
    qint64 statementCount = 0;
    qint64 failingStatement = 0;
    std::function<void(const QString&)> trace;
    /// The cursors that still read from the server.
    std::vector<Cursor::State*> liveCursors;

    void Announce(const QString& sql)
    {
        ++statementCount;
        if (trace)
            trace(sql);
        if (statementCount == failingStatement)
            throw DatabaseError("Falha simulada do banco de dados.", sql);
    }

    void DetachCursors();

    /// Runs a statement of this layer's own, which is neither counted nor traced.
    void Control(const QString& sql) const
    {
        if (!sql.isEmpty())
            driver->Prepare(sql)->Run({});
    }
};

struct Statement::State
{
    State(std::shared_ptr<Database::State> owner, const QString& text) : database(std::move(owner)), sql(text)
    {
        MarkedSql marked = FindMarkers(sql);
        markers = std::move(marked.markers);
        prepared = database->driver->Prepare(marked.text);
        onlyReads = StartsWithKeyword(sql, u"select") || StartsWithKeyword(sql, u"with");
    }

    void Run(const Parameters& parameters)
    {
        if (!onlyReads)
            database->DetachCursors();
        try {
            Resolve(parameters);
            prepared->Run(values);
        } catch (const DatabaseError& error) {
            throw DatabaseError(error.Message(), sql, error.Why());
        } catch (const Error& error) {
            throw DatabaseError(error.Message(), sql);
        }
    }

    void Resolve(const Parameters& parameters)
    {
        const std::vector<Value>& positional = parameters.Positional();
        size_t used = 0;
        values.clear();
        for (const QString& name : std::as_const(markers)) {
            const Value* value = nullptr;
            if (!name.isEmpty())
                value = parameters.Find(name);
            else if (used < positional.size())
                value = &positional[used++];
            if (!value)
                throw Error(QString("Parâmetro %1 sem valor.").arg(name.isEmpty() ? QString::number(used + 1) : name));
            values.push_back(value);
        }
        if (used < positional.size())
            throw Error(QString("O comando espera %1 parâmetro(s) e recebeu %2.").arg(used).arg(positional.size()));
    }

    std::shared_ptr<Database::State> database;
    QString sql;
    QStringList markers;
    std::unique_ptr<DriverStatement> prepared;
    bool onlyReads = false;
    std::vector<const Value*> values;
};

struct Cursor::State
{
    using Row = std::vector<Value>;

    State(std::shared_ptr<Database::State> owner, QString text, std::unique_ptr<DriverStatement> statement)
        : database(std::move(owner)), sql(std::move(text)), live(std::move(statement)), columns(live->Columns())
    {
        database->liveCursors.push_back(this);
    }

    ~State() { Close(); }

    void Close()
    {
        std::erase(database->liveCursors, this);
        live.reset();
    }

    Row ReadRow() const
    {
        Row row;
        row.reserve(size_t(columns.size()));
        for (int column = 0; column < columns.size(); ++column)
            row.push_back(live->At(column));
        return row;
    }

    /// Takes the rest of the result into memory. A failure is kept for the moment when the reader gets there.
    void Detach()
    {
        try {
            if (onRow)
                current = ReadRow();
            while (live->Fetch())
                remaining.push_back(ReadRow());
        } catch (const Error&) {
            failure = std::current_exception();
            onRow = onRow && !current.empty();
        }
        Close();
    }

    bool Advance()
    {
        if (live) {
            try {
                if (live->Fetch())
                    return true;
            } catch (const Error&) {
                failure = std::current_exception();
            }
            Close();
        }
        if (remaining.empty() && failure)
            std::rethrow_exception(failure);
        if (remaining.empty())
            return false;
        current = std::move(remaining.front());
        remaining.pop_front();
        return true;
    }

    std::shared_ptr<Database::State> database;
    QString sql;
    std::unique_ptr<DriverStatement> live;
    QList<Column> columns;
    bool onRow = false;
    Row current;
    std::deque<Row> remaining;
    std::exception_ptr failure;
};

void Database::State::DetachCursors()
{
    while (!liveCursors.empty())
        liveCursors.back()->Detach();
}

Cursor::Cursor(std::unique_ptr<State> state) : m_state(std::move(state)) {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::Next()
{
    m_state->onRow = false;
    m_state->onRow = m_state->Advance();
    return m_state->onRow;
}

const QList<Column>& Cursor::Columns() const
{
    return m_state->columns;
}

int Cursor::IndexOf(const QString& name) const
{
    for (int index = 0; const Column& column : Columns()) {
        if (column.name.size() == name.size() && column.name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
        ++index;
    }
    throw DatabaseError(QString("Campo '%1' não encontrado.").arg(name), m_state->sql);
}

Value Cursor::operator[](int column) const
{
    const State& state = *m_state;
    if (column < 0 || column >= state.columns.size())
        throw DatabaseError(QString("A consulta não tem a coluna %1.").arg(column), state.sql);
    if (!state.onRow)
        return {};
    return state.live ? state.live->At(column) : state.current[size_t(column)];
}

Statement::Statement(std::unique_ptr<State> state) : m_state(std::move(state)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

int Statement::Execute(const Parameters& parameters)
{
    m_state->database->Announce(m_state->sql);
    m_state->Run(parameters);
    return m_state->prepared->RowsAffected();
}

Database::Database(const ConnectionSettings& settings) : m_state(std::make_shared<State>())
{
    m_state->settings = settings;
    m_state->driver = settings.kind == DatabaseKind::Firebird ? ConnectFirebird(settings) : ConnectOdbc(settings);
    m_state->Control(Sql().LimitLockWait());
}

Database::~Database()
{
    Rollback();
}

const ConnectionSettings& Database::Settings() const
{
    return m_state->settings;
}

Cursor Database::Query(const QString& sql, const Parameters& parameters)
{
    m_state->Announce(sql);
    Statement::State statement(m_state, sql);
    statement.Run(parameters);
    return Cursor(std::make_unique<Cursor::State>(m_state, sql, std::move(statement.prepared)));
}

Value Database::Scalar(const QString& sql, const Parameters& parameters)
{
    Cursor cursor = Query(sql, parameters);
    return cursor.Next() ? cursor[0] : Value();
}

int Database::Execute(const QString& sql, const Parameters& parameters)
{
    m_state->Announce(sql);
    Statement::State statement(m_state, sql);
    statement.Run(parameters);
    return statement.prepared->RowsAffected();
}

Statement Database::Prepare(const QString& sql)
{
    return Statement(std::make_unique<Statement::State>(m_state, sql));
}

static QStringList ReadNames(Cursor cursor)
{
    QStringList names;
    while (cursor.Next())
        names << cursor[0].AsString().trimmed().toUpper();
    return names;
}

QStringList Database::Tables()
{
    return ReadNames(Query(Sql().TablesQuery()));
}

QStringList Database::PrimaryKey(const QString& table)
{
    return ReadNames(Query(Sql().PrimaryKeyQuery(), {table.toUpper()}));
}

void Database::Begin()
{
    if (InTransaction())
        throw DatabaseError("Já existe uma transação em andamento.", {});
    m_state->driver->Begin();
    m_state->inTransaction = true;
    m_state->savepointDepth = 0;
    ++m_state->transactionNumber;
}

void Database::Commit()
{
    if (!InTransaction())
        throw DatabaseError("Não há transação em andamento.", {});
    const auto undoOnFailure = qScopeGuard([this] { Rollback(); });
    m_state->Announce("commit");
    m_state->DetachCursors();
    m_state->driver->Commit();
    m_state->inTransaction = false;
}

void Database::Rollback()
{
    if (!std::exchange(m_state->inTransaction, false))
        return;
    m_state->DetachCursors();
    m_state->driver->Rollback();
}

bool Database::InTransaction() const
{
    return m_state->inTransaction;
}

qint64 Database::StatementCount() const
{
    return m_state->statementCount;
}

void Database::FailStatement(int n)
{
    m_state->failingStatement = n > 0 ? m_state->statementCount + n : 0;
}

void Database::SetTrace(std::function<void(const QString& sql)> trace)
{
    m_state->trace = std::move(trace);
}

Transaction::Transaction(Database& database) : m_database(database)
{
    Database::State& state = *database.m_state;
    if (state.inTransaction) {
        m_savepoint = QString("NIVEL_%1").arg(state.savepointDepth + 1);
        state.Control(database.Sql().Savepoint(m_savepoint));
        ++state.savepointDepth;
    } else {
        database.Begin();
    }
    m_number = state.transactionNumber;
}

Transaction::~Transaction()
{
    if (!IsOpen())
        return;
    if (m_savepoint.isEmpty()) {
        m_database.Rollback();
        return;
    }
    try {
        m_database.m_state->DetachCursors();
        m_database.m_state->Control(m_database.Sql().RollbackToSavepoint(m_savepoint));
        LeaveSavepoint();
    } catch (const Error&) {
        // What cannot be undone alone must not be committed with the rest.
        m_database.Rollback();
    }
}

void Transaction::Commit()
{
    if (!IsOpen())
        throw DatabaseError("A transação já foi encerrada.", {});
    if (m_savepoint.isEmpty())
        m_database.Commit();
    else
        LeaveSavepoint();
    m_finished = true;
}

bool Transaction::IsOpen() const
{
    return !m_finished && m_database.InTransaction() && m_database.m_state->transactionNumber == m_number;
}

void Transaction::LeaveSavepoint()
{
    m_database.m_state->Control(m_database.Sql().ReleaseSavepoint(m_savepoint));
    --m_database.m_state->savepointDepth;
}
