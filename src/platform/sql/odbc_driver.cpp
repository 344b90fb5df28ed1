#include "platform/sql/driver.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

/// Longer text columns are large objects.
constexpr int LongestSizedText = 32767;

DatabaseError::Cause CauseOf(const QSqlError& error, DatabaseKind kind)
{
    using enum DatabaseKind;
    using enum DatabaseError::Cause;
    static constexpr struct
    {
        DatabaseKind kind;
        int code;
        DatabaseError::Cause cause;
    } known[] = {
        {Oracle, 1, DuplicateKey},       {Oracle, 54, LockConflict},      {Oracle, 60, LockConflict},
        {SqlServer, 2601, DuplicateKey}, {SqlServer, 2627, DuplicateKey}, {SqlServer, 1205, LockConflict},
        {SqlServer, 1222, LockConflict}, {Db2, -803, DuplicateKey},       {Db2, -911, LockConflict},
        {Db2, -913, LockConflict},
    };
    const QStringList codes = error.nativeErrorCode().split(u';');
    for (const auto& entry : known) {
        if (entry.kind == kind && codes.contains(QString::number(entry.code)))
            return entry.cause;
    }
    return Other;
}

[[noreturn]] void Fail(const QSqlError& error, DatabaseKind kind, const QString& sql = {})
{
    throw DatabaseError(error.databaseText().isEmpty() ? error.text() : error.databaseText(), sql,
                        CauseOf(error, kind));
}

Column ColumnOf(const QSqlField& field)
{
    Column column{.name = field.name().toUpper(), .required = field.requiredStatus() == QSqlField::Required};
    const ValueType type = ValueTypeOf(field.metaType());
    column.type = type == ValueType::Null ? ValueType::Text : type;
    if (column.type == ValueType::Text && field.length() <= LongestSizedText)
        column.size = std::max(field.length(), 0);
    return column;
}

class OdbcStatement : public DriverStatement
{
public:
    OdbcStatement(const QSqlDatabase& connection, DatabaseKind kind, const QString& sql)
        : m_query(connection), m_kind(kind), m_sql(sql)
    {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            Fail(m_query.lastError(), m_kind, m_sql);
    }

    void Run(BoundValues values) override
    {
        for (int position = 0; const Value* value : values)
            m_query.bindValue(position++,
                              value->IsNull() ? QVariant(QMetaType::fromType<QString>()) : value->AsVariant());
        if (!m_query.exec())
            Fail(m_query.lastError(), m_kind, m_sql);

        const QSqlRecord record = m_query.record();
        m_columns.clear();
        for (int column = 0; column < record.count(); ++column)
            m_columns << ColumnOf(record.field(column));
    }

    int RowsAffected() override { return std::max(m_query.numRowsAffected(), 0); }

    const QList<Column>& Columns() const override { return m_columns; }

    bool Fetch() override
    {
        if (m_query.next())
            return true;
        if (m_query.lastError().isValid())
            Fail(m_query.lastError(), m_kind, m_sql);
        return false;
    }

    Value At(int column) const override
    {
        const Value value = Value::FromVariant(m_query.value(column));
        if (value.Type() != ValueType::Text)
            return value;
        // Qt does not tell CHAR from VARCHAR, but only a text that fills its column can have been padded.
        QString text = value.AsString();
        if (text.size() == m_columns[column].size) {
            while (text.endsWith(u' '))
                text.chop(1);
        }
        return text;
    }

private:
    QSqlQuery m_query;
    DatabaseKind m_kind;
    QString m_sql;
    QList<Column> m_columns;
};

QString Attribute(const char* name, QString value)
{
    return QString("%1={%2};").arg(name, value.replace(u'}', "}}"));
}

QString ConnectionString(const ConnectionSettings& settings)
{
    const QString login = Attribute("UID", settings.user) + Attribute("PWD", settings.password);
    if (settings.kind != DatabaseKind::SqlServer || !settings.database.contains(u':'))
        return Attribute("DSN", settings.database) + login;

    QString text = "DRIVER={ODBC Driver 17 for SQL Server};MARS_Connection=yes;" + login
                   + Attribute("SERVER", settings.database.section(u':', 0, 0))
                   + Attribute("DATABASE", settings.database.section(u':', 1));
    if (!settings.mirror.isEmpty())
        text += Attribute("Failover_Partner", settings.mirror);
    return text;
}

/// Qt keeps its connections in a registry, by name.
struct Registration
{
    QString name = QUuid::createUuid().toString();

    ~Registration() { QSqlDatabase::removeDatabase(name); }
};

class OdbcDriver : public Driver
{
public:
    explicit OdbcDriver(const ConnectionSettings& settings)
        : m_kind(settings.kind), m_connection(QSqlDatabase::addDatabase("QODBC", m_registration.name))
    {
        m_connection.setDatabaseName(ConnectionString(settings));
        m_connection.setConnectOptions("SQL_ATTR_LOGIN_TIMEOUT=15");
        m_connection.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        Check(m_connection.open());
    }

    std::unique_ptr<DriverStatement> Prepare(const QString& sql) override
    {
        return std::make_unique<OdbcStatement>(m_connection, m_kind, sql);
    }

    void Begin() override { Check(m_connection.transaction()); }
    void Commit() override { Check(m_connection.commit()); }
    void Rollback() override { m_connection.rollback(); }

private:
    void Check(bool succeeded) const
    {
        if (!succeeded)
            Fail(m_connection.lastError(), m_kind);
    }

    DatabaseKind m_kind;
    Registration m_registration;
    QSqlDatabase m_connection;
};

} // namespace

std::unique_ptr<Driver> ConnectOdbc(const ConnectionSettings& settings)
{
    return std::make_unique<OdbcDriver>(settings);
}
