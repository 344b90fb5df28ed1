#include "month/month.h"

#include "commissions/calculation/run.h"
#include "commissions/periods/paid_period.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "platform/sql/script.h"

namespace {

constexpr int periodCode = 1;

void AppendLines(Database& database, const QString& tag, const QString& sql, QStringList& lines)
{
    for (Cursor row = database.Query(sql); row.Next();) {
        QStringList cells{tag};
        for (int column = 0; column < row.Columns().size(); ++column) {
            const Value cell = row[column];
            cells << (cell.Type() == ValueType::Float ? FormatFloat(u"0.00", cell.AsFloat(), Notation::Invariant)
                                                      : cell.AsString());
        }
        lines << cells.join(u';');
    }
}

} // namespace

ScratchDatabase::ScratchDatabase() : m_settings{.database = m_folder.filePath("month.fdb"), .user = "SYSDBA"}
{
    CreateFirebirdDatabase(m_settings, Durability::Disposable);
    Database database(m_settings);
    RunScriptFolder(database, SOURCE_DIR "/db/schema");
}

void LoadScenario(Database& database, const QString& folder)
{
    RunScriptFile(database, folder + "/data.sql");
}

void GenerateMonth(Database& database, int documents)
{
    database.Execute("create table NUMEROS (N integer not null primary key)");
    Transaction transaction(database);
    Statement insert = database.Prepare("insert into NUMEROS values (?)");
    for (int number = 1; number <= documents; ++number)
        insert.Execute({number});
    transaction.Commit();
    RunScriptFile(database, SOURCE_DIR "/tools/month/generated.sql");
}

TListaFormulas FormulasOfMonth(Database& database)
{
    const std::optional<TPeriodo> period = BuscaDatasPeriodo(database, periodCode);
    if (!period)
        throw Error(QString("There is no period %1.").arg(periodCode));
    return CarregaFormulas(database, *period, 0);
}

std::vector<TResultadoFormula> CalculateMonth(Database& database, const TListaFormulas& formulas)
{
    TExecucaoCalculo run = TCalculoComissao(database, {}).Executa(formulas);
    if (!run.erro.isEmpty())
        throw Error(run.erro);
    return std::move(run.resultados);
}

void PayMonth(Database& database, const std::vector<TResultadoFormula>& results)
{
    for (const TResultadoFormula& result : results)
        TPeriodoPago(database).Paga(result, Clock::Today());
}

QStringList PaidTotals(Database& database)
{
    const QString select = "select EMPRESA, REVENDA, COD_COMISSAO, VENDEDOR, ";
    QStringList lines;
    AppendLines(database, "R",
                select + "COD_REGRA, TOTAL_VENDAS, TOTAL_QTDE, TOTAL_COMISSAO from MCC_REGRA_COMISSAO_PERIODO", lines);
    AppendLines(database, "S", select + "TOTAL_COMISSAO, TOTAL_SALARIO from MCC_RESUMO_PERIODO", lines);
    lines.sort();
    return lines;
}
