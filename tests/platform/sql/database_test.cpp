#include "support/printers.h"
#include "support/programs.h"
#include "support/test_database.h"

#include <gmock/gmock.h>

#include <future>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class DatabaseTest : public testing::Test
{
protected:
    DatabaseTest()
    {
        file.Run("create table T (ID integer not null, NAME varchar(5), FLAG char(3), AMOUNT numeric(15,2),"
                 " RATE double precision, DUE date, STAMP timestamp, NOTES blob sub_type text, DATA blob,"
                 " primary key (ID))");
    }

    void Insert(int id) { db.Execute("insert into T (ID) values (?)", {id}); }
    QStringList Ids() { return file.Rows("select ID from T order by 1"); }

    Value Stored(const QString& column, const Value& value)
    {
        db.Execute(QString("update or insert into T (ID, %1) values (1, ?)").arg(column), {value});
        return db.Scalar(QString("select %1 from T").arg(column));
    }

    TestDatabase file;
    Database& db = file.Db();
};

DatabaseError FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DatabaseError& error) {
        return error;
    }
    ADD_FAILURE() << "No failure";
    return {{}, {}};
}

} // namespace

TEST_F(DatabaseTest, ValuesComeBackAsStored)
{
    const QDate day(2024, 3, 1);
    const QString longText = QString("ação ").repeated(30000);
    const std::pair<QString, Value> unchanged[] = {
        {"NAME", "ÁÉÍÓÇ"},   {"NAME", "a "},       {"NAME", ""},   {"NAME", {}},
        {"FLAG", "ã"},       {"AMOUNT", -1234.56}, {"AMOUNT", {}}, {"AMOUNT", 9999999999999.99},
        {"RATE", 0.1 + 0.2}, {"DUE", day},         {"DUE", {}},    {"STAMP", QDateTime(day, QTime(1, 2, 3, 456))},
        {"NOTES", longText}, {"NOTES", ""},        {"NOTES", {}},  {"DATA", QByteArray("\0\xff ", 3)},
    };
    for (const auto& [column, value] : unchanged)
        EXPECT_EQ(Stored(column, value), value) << column.toStdString();

    const std::tuple<QString, Value, Value> converted[] = {
        {"AMOUNT", 1.005, 1.01},    {"AMOUNT", -1.005, -1.01},
        {"AMOUNT", 0.29, 0.29},     {"AMOUNT", 2.6749999999999994, 2.68},
        {"AMOUNT", 1.0049, 1},      {"AMOUNT", 1e-17, 0},
        {"AMOUNT", 7, 7},           {"NAME", 12, "12"},
        {"FLAG", true, "S"},        {"STAMP", day, day},
        {"DUE", "01/03/2024", day}, {"DUE", "2024-03-01", day},
    };
    for (const auto& [column, value, expected] : converted)
        EXPECT_EQ(Stored(column, value), expected) << column.toStdString();
}

TEST_F(DatabaseTest, RefusesWhatDoesNotFit)
{
    for (const QString& text : {QString("abcdef"), QString("ÁÉÍÓÇÃ"), QString(70000, u'x')})
        EXPECT_THROW(Stored("NAME", text), DatabaseError);
    EXPECT_THROW(Stored("AMOUNT", 1e30), DatabaseError);
    EXPECT_THROW(Stored("AMOUNT", "abc"), DatabaseError);
    EXPECT_THAT(Ids(), IsEmpty());
}

TEST_F(DatabaseTest, DescribesColumnsAndTables)
{
    const QList<Column> columns = db.Query("select ID, NAME, FLAG, AMOUNT, NOTES, DUE as \"name\" from T").Columns();
    QStringList described;
    for (const Column& column : columns)
        described << QString("%1 %2 %3").arg(column.name).arg(column.size).arg(column.required);
    EXPECT_THAT(described, ElementsAre("ID 0 1", "NAME 5 0", "FLAG 3 0", "AMOUNT 0 0", "NOTES 0 0", "NAME 0 0"));
    EXPECT_EQ(columns[3].type, ValueType::Float);
    EXPECT_EQ(columns[4].type, ValueType::Text);

    file.Run("create table K (A integer not null, B integer not null, primary key (B, A))");
    EXPECT_THAT(db.PrimaryKey("k"), ElementsAre("B", "A"));
    EXPECT_TRUE(db.Tables().contains("K"));
}

TEST_F(DatabaseTest, MarkersAreFoundOutsideLiteralsAndComments)
{
    Insert(1);
    const QString sql =
        "select 'ação :x?''', ID /* :y ? */ from T where ID >= :Id -- :z\n and ID <= :ID and :Nada is null";
    EXPECT_THAT(ParameterNames(sql), ElementsAre("Id", "Nada"));
    EXPECT_THAT(file.Rows(sql, Parameters::Named({{"id", 1}, {"nada", {}}, {"spare", 2}})), ElementsAre("ação :x?'|1"));
    EXPECT_THAT(file.Rows(sql, Parameters::Named({{"id", 1}, {"nada", 3}})), IsEmpty());

    EXPECT_THAT(FailureOf([&] { db.Query(sql); }).what(), HasSubstr("Id"));
    EXPECT_THROW(db.Query("select ID from T where ID = ?", {1, 2}), DatabaseError);
}

TEST_F(DatabaseTest, PreparedStatementSurvivesNullsFailuresAndTransactions)
{
    Statement insert = db.Prepare("insert into T (ID, NAME, AMOUNT, NOTES) values (?, ?, ?, ?)");
    EXPECT_EQ(insert.Execute({1, "a", 1.5, "x"}), 1);
    EXPECT_EQ(FailureOf([&] { insert.Execute({1, "a", 1.5, "x"}); }).Why(), DatabaseError::Cause::DuplicateKey);
    {
        Transaction undone(db);
        insert.Execute({9, "z", 9, "z"});
    }
    insert.Execute({2, {}, {}, {}});
    insert.Execute({3, "c", 3, "y"});
    EXPECT_THAT(file.Rows("select ID, NAME, AMOUNT, NOTES from T order by 1"),
                ElementsAre("1|a|1,5|x", "2|null|null|null", "3|c|3|y"));
    EXPECT_EQ(db.Execute("update T set NAME = 'n' where ID > 1"), 2);
    EXPECT_EQ(db.Execute("delete from T where ID > 5"), 0);
    EXPECT_EQ(db.Scalar("delete from T where ID = 3 returning NOTES"), Value("y"));
}

TEST_F(DatabaseTest, CursorOutlivesWritesAndTransactions)
{
    file.Run("insert into T (ID, NOTES) values (1, 'a'); insert into T (ID, NOTES) values (2, 'b')");
    QString seen;
    for (Cursor cursor = db.Query("select ID, NOTES from T"); cursor.Next();) {
        db.Scalar("select count(*) from T");
        Insert(cursor["id"].AsInteger() + 10);
        seen += cursor["NOTES"].AsString();
    }
    EXPECT_EQ(seen, "ab");

    db.Begin();
    Cursor cursor = db.Query("select NOTES from T order by ID");
    db.Commit();
    ASSERT_TRUE(cursor.Next());
    EXPECT_EQ(cursor[0], Value("a"));
}

TEST_F(DatabaseTest, FailuresAreReadableAndLeaveTheConnectionUsable)
{
    const DatabaseError unknown = FailureOf([&] { db.Query("select MISSING from T"); });
    EXPECT_THAT(unknown.what(), HasSubstr("Column unknown\nMISSING"));
    EXPECT_EQ(unknown.Sql(), "select MISSING from T");

    Insert(0);
    Cursor cursor = db.Query("select 1 / ID from T");
    EXPECT_THROW(cursor.Next(), DatabaseError);
    EXPECT_THROW(cursor.Next(), DatabaseError);
    EXPECT_THAT(Ids(), ElementsAre("0"));

    EXPECT_THAT(FailureOf([] { Database({.database = "/nowhere/x.fdb"}); }).what(), HasSubstr("/nowhere/x.fdb"));
    EXPECT_THROW(Database({.kind = DatabaseKind::Oracle, .database = "nowhere"}), DatabaseError);
}

TEST_F(DatabaseTest, InnerTransactionUndoesOnlyItsOwnStatements)
{
    const auto work = [&] {
        Insert(1);
        {
            Transaction abandoned(db);
            Insert(2);
            Transaction innermost(db);
            Insert(3);
            innermost.Commit();
        }
        Transaction kept(db);
        Insert(4);
        kept.Commit();
    };
    {
        Transaction outer(db);
        work();
        EXPECT_THROW(db.Begin(), DatabaseError);
    }
    EXPECT_THAT(Ids(), IsEmpty());

    Transaction outer(db);
    work();
    outer.Commit();
    EXPECT_THAT(Ids(), ElementsAre("1", "4"));
}

TEST_F(DatabaseTest, CountsTracesAndFailsStatementsOnRequest)
{
    QStringList traced;
    db.SetTrace([&](const QString& sql) { traced << sql; });
    const qint64 before = db.StatementCount();
    db.FailStatement(2);
    Insert(1);
    EXPECT_THROW(Insert(2), DatabaseError);
    Insert(3);
    EXPECT_EQ(db.StatementCount() - before, 3);
    EXPECT_EQ(traced.size(), 3);
    EXPECT_THAT(Ids(), ElementsAre("1", "3"));

    // A commit is one of them: failing it undoes the transaction.
    db.FailStatement(2);
    {
        Transaction transaction(db);
        Insert(4);
        EXPECT_THROW(transaction.Commit(), DatabaseError);
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(traced.back(), "commit");
    EXPECT_THAT(Ids(), ElementsAre("1", "3"));
}

TEST_F(DatabaseTest, OpenTransactionSeesWhatOthersCommit)
{
    Transaction reading(db);
    EXPECT_THAT(Ids(), IsEmpty());

    Database other(file.Settings());
    Transaction writing(other);
    other.Execute("insert into T (ID) values (1)");
    EXPECT_THAT(Ids(), IsEmpty());
    writing.Commit();
    ProgramOutput("isql-fb", {"-user", "SYSDBA", file.Settings().database}, "insert into T (ID) values (2); commit;\n");
    EXPECT_THAT(Ids(), ElementsAre("1", "2"));
}

TEST_F(DatabaseTest, SecondWriterWaitsForTheFirst)
{
    Database other(file.Settings());
    const auto race = [&](const QString& sql) {
        Transaction first(db);
        db.Execute(sql);
        auto second = std::async(std::launch::async, [&] { other.Execute(sql); });
        EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        first.Commit();
        second.get();
    };
    EXPECT_EQ(FailureOf([&] { race("insert into T (ID, AMOUNT) values (1, 0)"); }).Why(),
              DatabaseError::Cause::DuplicateKey);
    race("update T set AMOUNT = AMOUNT + 1");
    EXPECT_EQ(db.Scalar("select AMOUNT from T"), Value(2));
}

TEST_F(DatabaseTest, WaitForALockEnds)
{
    Insert(1);
    Transaction holding(db);
    db.Execute("update T set NAME = 'a'");
    EXPECT_EQ(FailureOf([&] { Database(file.Settings()).Execute("delete from T"); }).Why(),
              DatabaseError::Cause::LockConflict);
}

TEST_F(DatabaseTest, FirebirdAcceptsItsDialect)
{
    const Dialect sql = db.Sql();
    const QDateTime moment(QDate(2024, 3, 1), QTime(13, 14, 15));
    file.Run(QString("insert into T (ID, DUE, STAMP) values (2, %1, %2); insert into T (ID) values (1)")
                 .arg(sql.DateLiteral(moment.date()), sql.DateTimeLiteral(moment)));
    EXPECT_THAT(file.Rows(sql.FirstRows("select DUE, STAMP from T order by ID desc", 1)),
                ElementsAre("01/03/2024|01/03/2024 13:14:15"));
    EXPECT_EQ(db.Scalar(sql.ClockQuery()).Type(), ValueType::DateTime);
    EXPECT_NE(db.Scalar(sql.SessionNumberQuery()), Database(file.Settings()).Scalar(sql.SessionNumberQuery()));
}

TEST(Dialect, OnlySqlServerSetsTheSessionsLanguage)
{
    EXPECT_EQ(Dialect(DatabaseKind::SqlServer).SessionLanguage(), "SET LANGUAGE 'Brazilian'");
    for (const DatabaseKind kind : {DatabaseKind::Firebird, DatabaseKind::Oracle, DatabaseKind::Db2})
        EXPECT_EQ(Dialect(kind).SessionLanguage(), "") << KindName(kind).toStdString();
}

TEST(Dialect, SqlServerPhrasesParse)
{
    const Dialect sql(DatabaseKind::SqlServer);
    EXPECT_THAT(
        TsqlErrors({sql.ClockQuery(), sql.SessionNumberQuery(), sql.PrimaryKeyQuery(), sql.TablesQuery(),
                    sql.FirstRows("select A from T where D > " + sql.DateLiteral({2024, 3, 1}), 5), "select (from"}),
        ElementsAre(testing::Truly([](const QString& error) { return error.startsWith("select (from"); })));
}

TEST_F(DatabaseTest, SearchTextMayBeLongerThanTheColumn)
{
    Stored("NAME", "abcde");
    EXPECT_THAT(file.Rows("select ID from T where NAME <> '?' and ID = ? and NAME like ?", {1, "%abcde%"}),
                ElementsAre("1"));
    EXPECT_THAT(file.Rows("select ID from T where NAME = ?", {"abcdefgh"}), IsEmpty());
    EXPECT_THAT(file.Rows("select ID from T where NAME = ?", {QString(100, u'a')}), IsEmpty());
}
