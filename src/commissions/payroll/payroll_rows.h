#pragma once

// What goes to payroll: one row per seller and rule. All three exporters (payroll_file.h, metadados.h, rorever.h) read
// this list. Its amounts are those that paying stores, so a formula exports alike before and after it is paid.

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
