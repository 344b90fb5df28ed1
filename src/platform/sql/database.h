#pragma once

// One connection to the database. Values reach SQL only as parameters; every failure is a `DatabaseError` and leaves
// the connection usable. Outside a `Transaction` each statement commits by itself. Texts come back right-trimmed when
// the database pads them, text blobs as text, and exact numbers with decimals as doubles.
// Transactions read committed data and wait a bounded time for a lock. A connection serves one thread at a time.

#include "platform/error.h"
#include "platform/sql/dialect.h"
#include "platform/value.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class DatabaseError : public Error
{
public:
    enum class Cause { Other, DuplicateKey, LockConflict };

    DatabaseError(const QString& message, QString sql, Cause cause = Cause::Other)
        : Error(message), m_sql(std::move(sql)), m_cause(cause)
    {}

    const QString& Sql() const { return m_sql; }
    Cause Why() const { return m_cause; }

private:
    QString m_sql;
    Cause m_cause;
};

/// The values of a statement's markers: `{1, "A"}` for "?" in order, `Parameters::Named({{"Empresa", 1}})` for
/// ":Empresa". Names match without case; a marker without a value is an error, a spare named value is not.
class Parameters
{
public:
    Parameters() = default;
    Parameters(std::initializer_list<Value> values) : m_positional(values) {}
    Parameters(std::vector<Value> values) : m_positional(std::move(values)) {}
    static Parameters Named(std::initializer_list<std::pair<QString, Value>> values);

    Parameters& Add(Value value);
    Parameters& Set(const QString& name, Value value);

    const std::vector<Value>& Positional() const { return m_positional; }
    /// Null pointer when no value has that name.
    const Value* Find(QStringView name) const;

private:
    std::vector<Value> m_positional;
    std::vector<std::pair<QString, Value>> m_named;
};

/// The ":name" markers of a statement, in order and without repeats; literals and comments are passed over.
QStringList ParameterNames(const QString& sql);

struct Column
{
    /// Upper case; may repeat within a result.
    QString name;
    ValueType type = ValueType::Text;
    /// Characters of a text column; 0 when unlimited (a text blob) or not a text.
    int size = 0;
    bool required = false;
};

/// The rows of a query, read forwards once: `while (cursor.Next()) total += cursor["VALOR"].AsFloat();`
/// Off a row every column is null. Writing on the connection, or ending its transaction, first takes the unread rows
/// into memory: a cursor outlives both and never meets rows written after it was opened by its own connection.
class Cursor
{
public:
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    /// Throws when fetching fails: a failure never reads as the end of the rows.
    bool Next();

    const QList<Column>& Columns() const;
    /// The first column of that name, without case; throws when there is none.
    int IndexOf(const QString& name) const;
    Value operator[](int column) const;
    Value operator[](const QString& name) const { return (*this)[IndexOf(name)]; }

private:
    friend class Database;
    struct State;
    explicit Cursor(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

/// A statement prepared once and run many times.
class Statement
{
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    /// Answers the number of rows affected.
    int Execute(const Parameters& parameters);

private:
    friend class Database;
    struct State;
    explicit Statement(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

struct ConnectionSettings
{
    DatabaseKind kind = DatabaseKind::Firebird;
    /// Firebird: a file (embedded), "host:file" or "host/port:file". SQL Server: "host:database". Otherwise the
    /// ODBC data source.
    QString database;
    QString user;
    QString password;
    /// SQL Server's failover partner.
    QString mirror;
};

class Database
{
public:
    /// Connects, or throws.
    explicit Database(const ConnectionSettings& settings);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const ConnectionSettings& Settings() const;
    Dialect Sql() const { return Dialect(Settings().kind); }

    Cursor Query(const QString& sql, const Parameters& parameters = {});
    /// The first column of the first row; null when there is no row.
    Value Scalar(const QString& sql, const Parameters& parameters = {});
    /// Answers the number of rows affected.
    int Execute(const QString& sql, const Parameters& parameters = {});
    Statement Prepare(const QString& sql);

    /// Upper-case names.
    QStringList Tables();
    QStringList PrimaryKey(const QString& table);

    /// Prefer `Transaction`. `Begin` throws when one is open; a failed `Commit` rolls back and throws.
    void Begin();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    /// Queries and executions so far, each run of a prepared statement included.
    qint64 StatementCount() const;
    /// For tests: the `n`th statement from now (1 is the next) fails without being run. 0 calls that off. A commit
    /// counts, and is traced, as the statement "commit"; a failed one rolls back.
    void FailStatement(int n);
    /// Receives the text of each statement before it runs, never the values of its parameters.
    void SetTrace(std::function<void(const QString& sql)> trace);

private:
    friend class Cursor;
    friend class Statement;
    friend class Transaction;
    struct State;
    std::shared_ptr<State> m_state;
};

/// Rolls back unless committed. Inside an open transaction it joins it: its `Commit` leaves the decision to the
/// outer one, and ending without `Commit` undoes only its own statements.
class Transaction
{
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    bool IsOpen() const;
    void LeaveSavepoint();

    Database& m_database;
    qint64 m_number = 0;
    /// Empty when this object began the transaction.
    QString m_savepoint;
    bool m_finished = false;
};
