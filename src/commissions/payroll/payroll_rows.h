#pragma once

// What goes to payroll: one row per seller and rule. All three exporters (payroll_file.h, metadados.h, rorever.h) read
// this list. A paid formula's rows are reloaded from what paying stored: the rule's verba, sales, profit, discounts,
// quantity, percentage, `TOTAL_COMISSAO` and `TOTAL_SALARIO` export as they did before paying, while the columns that
// paying does not keep (`TOTAL_EXTRA`, `VAL_COMISSAO`, `TOTAL_PECAS`, `TOTAL_DSR` and the other per-line totals) export
// as 0, and the seller's CPF, registration and name are those of the user register at the time of the export.

#include "commissions/calculation/result.h"

#include <span>

/// Rule rows without their documents.
using TLinhasFolha = std::vector<TRegraComissao>;

/// The warning for an export that has nothing to read.
inline constexpr auto CalculoNaoExecutado = "Cálculo não executado.\nPara continuar execute o cálculo das comissões.";

/// The rows of the marked formulas, those with nothing to pay included, in the order of the results.
TLinhasFolha LinhasFolha(std::span<const TResultadoFormula> resultados, std::span<const TChaveFormula> marcadas);

/// The rule's payroll code as a number: no payroll system may receive anything else. Throws naming the rule.
int VerbaNumerica(const TRegraComissao& linha);
