#pragma once

// A month of a dealership in a database, calculated and paid the way the window does it: period 1, every formula, no
// user and no option ticked. Shared by `./dev scenario`, the benchmark and the tests.

#include "commissions/calculation/result.h"
#include "platform/sql/database.h"

#include <QTemporaryDir>

/// A database with the tables of db/schema and no rows, removed with the object.
class ScratchDatabase
{
public:
    ScratchDatabase();

    const ConnectionSettings& Settings() const { return m_settings; }

private:
    QTemporaryDir m_folder;
    ConnectionSettings m_settings;
};

/// Runs the folder's `data.sql`.
void LoadScenario(Database& database, const QString& folder);

/// Fills an empty database with that many billing notes (100 at least) over all business lines, the same ones each
/// time.
void GenerateMonth(Database& database, int documents);

TListaFormulas FormulasOfMonth(Database& database);
/// Throws when the run ends early.
std::vector<TResultadoFormula> CalculateMonth(Database& database, const TListaFormulas& formulas);
void PayMonth(Database& database, const std::vector<TResultadoFormula>& results);

/// The stored totals, sorted bytewise:
///   R;EMPRESA;REVENDA;COD_COMISSAO;VENDEDOR;COD_REGRA;TOTAL_VENDAS;TOTAL_QTDE;TOTAL_COMISSAO
///   S;EMPRESA;REVENDA;COD_COMISSAO;VENDEDOR;TOTAL_COMISSAO;TOTAL_SALARIO
QStringList PaidTotals(Database& database);
