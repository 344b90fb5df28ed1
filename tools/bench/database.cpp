#include "bench.h"
#include "platform/sql/script.h"

#include <QTemporaryDir>

namespace {

constexpr int Rows = 200'000;
constexpr int PointQueries = 2'000;

QString InsertScript()
{
    QString script;
    for (int id = 0; id < Rows; ++id)
        script +=
            QString("insert into T (ID, NAME, AMOUNT, DUE) values (%1, 'Cliente %1', %1.25, '2024-03-01');\n").arg(id);
    return script;
}

void InsertPrepared(Database& database)
{
    Transaction transaction(database);
    Statement insert = database.Prepare("insert into T values (?, ?, ?, ?)");
    for (int id = Rows; id < 2 * Rows; ++id)
        insert.Execute({id, "Cliente", id + 0.25, QDate(2024, 3, 1)});
    transaction.Commit();
}

void FetchAll(Database& database)
{
    for (Cursor cursor = database.Query("select * from T"); cursor.Next();) {
        for (int column = 0; column < cursor.Columns().size(); ++column)
            cursor[column];
    }
}

void QueryPoints(Database& database)
{
    for (int id = 0; id < PointQueries; ++id)
        database.Scalar("select NAME from T where ID = ?", {id});
}

void MeasureDatabase(const BenchOptions&)
{
    const QTemporaryDir folder;
    const ConnectionSettings settings{.database = folder.filePath("bench.fdb")};
    CreateFirebirdDatabase(settings);
    Database database(settings);
    database.Execute("create table T (ID integer primary key, NAME varchar(60), AMOUNT numeric(15,2), DUE date)");

    const QString script = InsertScript();
    Report("script rows per second", Rows / Seconds([&] { RunScript(database, script); }), 0);
    Report("prepared inserts per second", Rows / Seconds([&] { InsertPrepared(database); }), 0);
    Report("rows fetched per second", 2 * Rows / Seconds([&] { FetchAll(database); }), 0);
    Report("point queries per second", PointQueries / Seconds([&] { QueryPoints(database); }), 0);
    const Transaction transaction(database);
    Report("point queries per second in a transaction", PointQueries / Seconds([&] { QueryPoints(database); }), 0);
}

const Benchmark database("database", MeasureDatabase);

} // namespace
