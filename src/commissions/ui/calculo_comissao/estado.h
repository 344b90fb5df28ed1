#pragma once

// What the calculation window works on, apart from its widgets: the period's formulas as its list shows them, the
// results of the last run and whether a long action is going on.

#include "commissions/calculation/result.h"
#include "platform/data/dataset.h"

class Database;

struct TEstadoCalculo
{
    explicit TEstadoCalculo(Database& banco);

    /// The formulas of the period in `lista`, none marked; none at all when `limpa`.
    void CarregaFormulas(bool limpa = false);
    void MarcaTodas(bool marca);
    std::vector<TChaveFormula> FormulasMarcadas() const;

    Database& banco;
    TListaFormulas lista;
    /// In the order of the list.
    std::vector<TResultadoFormula> resultados;
    /// A run, a payment or an export: nothing else starts and the window does not close.
    bool ocupado = false;
    /// The user's saved options are put back once, on the first show.
    bool restaurado = false;
    /// The list as the grid shows it, "EXECUTA" "S" for a marked formula.
    Dataset cdsFormula;
};
