// A month calculated and paid, each against the bare database work that it cannot avoid.

#include "bench.h"

#include "commissions/calculation/selection.h"
#include "month/month.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <fstream>

namespace {

constexpr int generatedDocuments = 100'000;

struct Figures
{
    qint64 documents = 0;
    qint64 rows = 0;
    qint64 statements = 0;
    double fetch = 0;
    qint64 inputColumns = 0;
    double inputRead = 0;
    double calculate = 0;
    double pay = 0;
    double bareInsert = 0;
    double peakMib = 0;
};

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMib()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (double kib = 0; word == "VmHWM:" && status >> kib)
            return kib / 1024;
    }
    return 0;
}

qint64 CountRows(const std::vector<TResultadoFormula>& results)
{
    size_t rows = 0;
    for (const TResultadoFormula& result : results) {
        rows += result.resumos.size() + result.regras.size();
        for (const TRegraComissao& rule : result.regras)
            rows += std::visit([](const auto& documents) { return documents.size(); }, rule.analiticos);
    }
    return qint64(rows);
}

std::vector<Value> ReadRow(const Cursor& cursor)
{
    std::vector<Value> row;
    row.reserve(size_t(cursor.Columns().size()));
    for (int column = 0; column < cursor.Columns().size(); ++column)
        row.push_back(cursor[column]);
    return row;
}

/// Runs the reading statements again; the run's own commit is no statement to repeat.
void Fetch(Database& database, const QStringList& queries, const TPeriodo& period)
{
    Transaction transaction(database);
    for (const QString& sql : queries) {
        if (!sql.trimmed().startsWith(u"select", Qt::CaseInsensitive))
            continue;
        for (Cursor cursor = database.Query(sql, ParametrosDoPeriodo(period)); cursor.Next();)
            ReadRow(cursor);
    }
}

/// A table that the statements name, with the columns of it that they name.
struct NamedTable
{
    QString table;
    QStringList columns;
};

QStringList ColumnsOf(Database& database, const QString& table)
{
    QStringList columns;
    const Cursor empty = database.Query("select * from " + table + " where 1 = 0");
    for (const Column& column : empty.Columns())
        columns.append(column.name);
    return columns;
}

/// A column is named when a statement that names its table qualifies it by one of the table's aliases there, or
/// says it bare while naming the table without an alias. `A.*` names them all.
QSet<QString> NamedIn(const QString& sql, const QString& table, const QStringList& columns)
{
    static const QRegularExpression keyword("^(where|on|group|order|left|inner|join|union|having|plan|rows)$",
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression mention("\\b" + QRegularExpression::escape(table) + "\\b(?:\\s+(\\w+))?");
    QSet<QString> named;
    bool bare = false;
    for (const QRegularExpressionMatch& match : mention.globalMatch(sql)) {
        const QString alias = match.captured(1);
        if (alias.isEmpty() || keyword.match(alias).hasMatch()) {
            bare = true;
            continue;
        }
        const QRegularExpression qualified("\\b" + QRegularExpression::escape(alias) + "\\.(\\w+|\\*)");
        for (const QRegularExpressionMatch& column : qualified.globalMatch(sql)) {
            if (column.captured(1) == u'*')
                return {columns.begin(), columns.end()};
            named.insert(column.captured(1));
        }
    }
    for (const QString& column : columns) {
        if (bare && sql.contains(QRegularExpression("\\b" + QRegularExpression::escape(column) + "\\b")))
            named.insert(column);
    }
    return named;
}

/// The tables that the statements name, each once, with the columns that they name as the tables are now.
std::vector<NamedTable> TablesNamed(Database& database, const QStringList& queries)
{
    std::vector<NamedTable> named;
    for (const QString& table : database.Tables()) {
        const QRegularExpression word("\\b" + QRegularExpression::escape(table) + "\\b");
        QStringList naming;
        std::ranges::copy_if(queries, std::back_inserter(naming),
                             [&](const QString& sql) { return sql.contains(word); });
        if (naming.isEmpty())
            continue;
        const QStringList columns = ColumnsOf(database, table);
        QSet<QString> used;
        for (const QString& sql : naming)
            used.unite(NamedIn(sql, table, columns));
        QStringList read;
        std::ranges::copy_if(columns, std::back_inserter(read),
                             [&](const QString& column) { return used.contains(column); });
        if (!read.isEmpty())
            named.push_back({table, read});
    }
    return named;
}

/// The least that any way of calculating must do: read every row of the tables that it needs, with the columns that
/// it needs.
void ReadTables(Database& database, const std::vector<NamedTable>& tables)
{
    Transaction transaction(database);
    for (const NamedTable& named : tables) {
        for (Cursor cursor = database.Query("select " + named.columns.join(", ") + " from " + named.table);
             cursor.Next();)
            ReadRow(cursor);
    }
}

/// Seconds to insert as many rows as the table holds: copies of its first, which differ only in their key.
double BareInsert(Database& database, const QString& table)
{
    const int count = database.Scalar("select count(*) from " + table).AsInteger();
    Cursor first = database.Query(database.Sql().FirstRows("select * from " + table, 1));
    if (!first.Next())
        return 0;
    std::vector<Value> row = ReadRow(first);
    row[size_t(first.IndexOf("COD_PERIODO"))] = -1;
    Value& seller = row[size_t(first.IndexOf("VENDEDOR"))];

    return Seconds([&] {
        Transaction transaction(database);
        const QString markers = QStringList(qsizetype(row.size()), "?").join(u',');
        Statement insert = database.Prepare("insert into " + table + " values (" + markers + ")");
        for (int number = 0; number < count; ++number) {
            seller = number;
            insert.Execute(row);
        }
        transaction.Commit();
    });
}

Figures Measure(const std::function<void(Database&)>& fill)
{
    const ScratchDatabase scratch;
    Database database(scratch.Settings());
    fill(database);
    ResetPeakMemory();

    Figures figures;
    figures.documents = database.Scalar("select count(*) from FAT_MOVIMENTO_CAPA").AsLargeInt();
    const TListaFormulas formulas = FormulasOfMonth(database);

    QStringList queries;
    std::vector<TResultadoFormula> results;
    database.SetTrace([&](const QString& sql) { queries.append(sql); });
    figures.calculate = Seconds([&] { results = CalculateMonth(database, formulas); });
    database.SetTrace({});
    figures.statements = queries.size();
    figures.rows = CountRows(results);
    figures.fetch = Seconds([&] { Fetch(database, queries, formulas.periodo); });
    const std::vector<NamedTable> tables = TablesNamed(database, queries);
    for (const NamedTable& named : tables)
        figures.inputColumns += named.columns.size();
    figures.inputRead = Seconds([&] { ReadTables(database, tables); });

    figures.pay = Seconds([&] { PayMonth(database, results); });
    figures.peakMib = PeakMib();
    for (const char* table : {"MCC_RESUMO_PERIODO", "MCC_REGRA_COMISSAO_PERIODO", "MCC_VEICULOS_PERIODO",
                              "MCC_PECAS_PERIODO", "MCC_OFICINA_PERIODO", "MCC_BOQUETA_PERIODO"})
        figures.bareInsert += BareInsert(database, table);
    return figures;
}

Figures MeasureGenerated(int documents)
{
    return Measure([documents](Database& database) { GenerateMonth(database, documents); });
}

void ReportFigures(const Figures& figures)
{
    Report("documents", double(figures.documents), 0);
    Report("rows", double(figures.rows), 0);
    Report("statements", double(figures.statements), 0);
    Report("fetch_s", figures.fetch);
    Report("input_read_s", figures.inputRead);
    Report("input_columns", double(figures.inputColumns), 0);
    Report("calculate_s", figures.calculate);
    Report("pay_s", figures.pay);
    Report("bare_insert_s", figures.bareInsert);
    Report("peak_mib", figures.peakMib, 0);
}

void MeasureCalculation(const BenchOptions& options)
{
    if (!options.scenario.isEmpty())
        return ReportFigures(Measure([&](Database& database) { LoadScenario(database, options.scenario); }));

    const Figures tenth = MeasureGenerated(generatedDocuments / 10);
    const Figures whole = MeasureGenerated(generatedDocuments);
    ReportFigures(whole);
    Report("time_for_ten_times_the_documents", (whole.calculate + whole.pay) / (tenth.calculate + tenth.pay), 1);
}

const Benchmark benchmark("calculation", MeasureCalculation);

} // namespace
