#include "platform/sql/dialect.h"

namespace {

struct Phrases
{
    const char* name;
    const char* dateLiteral;
    const char* dateTimeLiteral;
    const char* now;
    const char* fromOneRow;
    const char* sessionNumber;
    const char* primaryKey;
    const char* tables;
    const char* limitLockWait = "";
    const char* sessionLanguage = "";
    const char* savepoint = "savepoint %1";
    const char* rollbackToSavepoint = "rollback to savepoint %1";
    const char* releaseSavepoint = "";
};

/// In the order of `DatabaseKind`.
constexpr std::array<Phrases, 4> AllPhrases{{
    {
        .name = "INTERBASE",
        .dateLiteral = "date '%1'",
        .dateTimeLiteral = "timestamp '%1 %2'",
        .now = "current_timestamp",
        .fromOneRow = " from RDB$DATABASE",
        .sessionNumber = "current_connection",
        .primaryKey = "select S.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS C"
                      " join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
                      " where C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and C.RDB$RELATION_NAME = ?"
                      " order by S.RDB$FIELD_POSITION",
        .tables = "select RDB$RELATION_NAME from RDB$RELATIONS"
                  " where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null order by 1",
        .releaseSavepoint = "release savepoint %1",
    },
    {
        .name = "ORACLE",
        .dateLiteral = "to_date('%1', 'YYYY-MM-DD')",
        .dateTimeLiteral = "to_date('%1 %2', 'YYYY-MM-DD HH24:MI:SS')",
        .now = "sysdate",
        .fromOneRow = " from DUAL",
        .sessionNumber = "to_number(sys_context('USERENV', 'SESSIONID'))",
        .primaryKey = "select K.COLUMN_NAME from ALL_CONSTRAINTS C"
                      " join ALL_CONS_COLUMNS K on K.OWNER = C.OWNER and K.CONSTRAINT_NAME = C.CONSTRAINT_NAME"
                      " where C.CONSTRAINT_TYPE = 'P' and C.OWNER = sys_context('USERENV', 'CURRENT_SCHEMA')"
                      " and C.TABLE_NAME = ? order by K.POSITION",
        .tables = "select TABLE_NAME from ALL_TABLES where OWNER = sys_context('USERENV', 'CURRENT_SCHEMA') order by 1",
    },
    {
        .name = "SQLSERVER",
        // Only the form with "T" is read alike under every language setting.
        .dateLiteral = "cast('%1T00:00:00' as datetime)",
        .dateTimeLiteral = "cast('%1T%2' as datetime)",
        .now = "getdate()",
        .fromOneRow = "",
        .sessionNumber = "@@SPID",
        .primaryKey = "select K.COLUMN_NAME from INFORMATION_SCHEMA.TABLE_CONSTRAINTS C"
                      " join INFORMATION_SCHEMA.KEY_COLUMN_USAGE K"
                      " on K.CONSTRAINT_SCHEMA = C.CONSTRAINT_SCHEMA and K.CONSTRAINT_NAME = C.CONSTRAINT_NAME"
                      " where C.CONSTRAINT_TYPE = 'PRIMARY KEY' and C.TABLE_NAME = ? order by K.ORDINAL_POSITION",
        .tables = "select TABLE_NAME from INFORMATION_SCHEMA.TABLES where TABLE_TYPE = 'BASE TABLE' order by 1",
        .limitLockWait = "set lock_timeout 10000",
        .sessionLanguage = "SET LANGUAGE 'Brazilian'",
        // The server opens the transaction only at the first statement that touches a table.
        .savepoint = "if @@TRANCOUNT = 0 declare @N int = (select count(*) from sys.schemas); save transaction %1",
        .rollbackToSavepoint = "rollback transaction %1",
    },
    {
        .name = "DB2",
        .dateLiteral = "date('%1')",
        .dateTimeLiteral = "timestamp('%1 %2')",
        .now = "current timestamp",
        .fromOneRow = " from SYSIBM.SYSDUMMY1",
        .sessionNumber = "mon_get_application_handle()",
        .primaryKey = "select COLNAME from SYSCAT.COLUMNS"
                      " where TABSCHEMA = current schema and KEYSEQ > 0 and TABNAME = ? order by KEYSEQ",
        .tables = "select TABNAME from SYSCAT.TABLES where TABSCHEMA = current schema and TYPE = 'T' order by 1",
        .limitLockWait = "set current lock timeout 10",
        .savepoint = "savepoint %1 on rollback retain cursors",
        .releaseSavepoint = "release savepoint %1",
    },
}};

const Phrases& PhrasesOf(DatabaseKind kind)
{
    return AllPhrases[size_t(kind)];
}

} // namespace

QString KindName(DatabaseKind kind)
{
    return PhrasesOf(kind).name;
}

std::optional<DatabaseKind> KindFromName(const QString& name)
{
    const auto found = std::ranges::find(AllPhrases, name, &Phrases::name);
    if (found == AllPhrases.end())
        return std::nullopt;
    return DatabaseKind(found - AllPhrases.begin());
}

QString Dialect::DateLiteral(QDate date) const
{
    return date.isValid() ? QString(PhrasesOf(m_kind).dateLiteral).arg(date.toString(Qt::ISODate)) : "null";
}

QString Dialect::DateTimeLiteral(const QDateTime& moment) const
{
    if (!moment.isValid())
        return "null";
    return QString(PhrasesOf(m_kind).dateTimeLiteral)
        .arg(moment.date().toString(Qt::ISODate), moment.time().toString(Qt::ISODate));
}

QString Dialect::Now() const
{
    return PhrasesOf(m_kind).now;
}

QString Dialect::OneRowQuery(const QString& expressions) const
{
    return "select " + expressions + PhrasesOf(m_kind).fromOneRow;
}

QString Dialect::ClockQuery() const
{
    return OneRowQuery(Now());
}

QString Dialect::SessionNumberQuery() const
{
    return OneRowQuery(PhrasesOf(m_kind).sessionNumber);
}

QString Dialect::PrimaryKeyQuery() const
{
    return PhrasesOf(m_kind).primaryKey;
}

QString Dialect::TablesQuery() const
{
    return PhrasesOf(m_kind).tables;
}

QString Dialect::FirstRows(const QString& select, int count) const
{
    const QString rows = QString::number(count);
    if (m_kind == DatabaseKind::Oracle)
        return QString("select * from (%1) where rownum <= %2").arg(select, rows);
    if (m_kind == DatabaseKind::SqlServer) {
        static const QRegularExpression head(R"(^\s*select(\s+distinct)?\b)",
                                             QRegularExpression::CaseInsensitiveOption);
        return QString(select).replace(head, "select\\1 top " + rows);
    }
    return QString("%1 fetch first %2 rows only").arg(select, rows);
}

QString Dialect::LimitLockWait() const
{
    return PhrasesOf(m_kind).limitLockWait;
}

QString Dialect::SessionLanguage() const
{
    return PhrasesOf(m_kind).sessionLanguage;
}

QString Dialect::Savepoint(const QString& name) const
{
    return QString(PhrasesOf(m_kind).savepoint).arg(name);
}

QString Dialect::RollbackToSavepoint(const QString& name) const
{
    return QString(PhrasesOf(m_kind).rollbackToSavepoint).arg(name);
}

QString Dialect::ReleaseSavepoint(const QString& name) const
{
    return QString(PhrasesOf(m_kind).releaseSavepoint).replace("%1", name);
}
