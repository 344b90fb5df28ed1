#pragma once

// All that differs between the database kinds. Other code writes SQL that every kind accepts, or asks here.

#include <QDateTime>
#include <QString>

#include <optional>

enum class DatabaseKind { Firebird, Oracle, SqlServer, Db2 };

/// "INTERBASE", "ORACLE", "SQLSERVER" or "DB2", as the configuration spells them.
QString KindName(DatabaseKind kind);
/// Only those four spellings name a kind.
std::optional<DatabaseKind> KindFromName(const QString& name);

class Dialect
{
public:
    explicit Dialect(DatabaseKind kind) : m_kind(kind) {}

    DatabaseKind Kind() const { return m_kind; }

    QString DateLiteral(QDate date) const;
    QString DateTimeLiteral(const QDateTime& moment) const;
    /// The expression for the server's date and time.
    QString Now() const;
    /// A query of one row that reads no table.
    QString OneRowQuery(const QString& expressions) const;
    /// A query of one row: the server's date and time.
    QString ClockQuery() const;
    /// A query of one row: the number of this connection's session.
    QString SessionNumberQuery() const;
    /// A query of the primary key's columns, in order, of the table bound to its one "?".
    QString PrimaryKeyQuery() const;
    /// A query of the names of the user's tables.
    QString TablesQuery() const;
    /// `select` limited to its first rows.
    QString FirstRows(const QString& select, int count) const;

    /// Sets a new session to read day-first dates and to answer in Brazilian Portuguese; empty where the kind needs
    /// none.
    QString SessionLanguage() const;

    /// Statements that `Database` runs by itself; empty where the kind needs none.
    QString LimitLockWait() const;
    QString Savepoint(const QString& name) const;
    QString RollbackToSavepoint(const QString& name) const;
    QString ReleaseSavepoint(const QString& name) const;

private:
    DatabaseKind m_kind;
};
