#pragma once

// What goes to payroll: one row per seller and rule. All three exporters (payroll_file.h, metadados.h, rorever.h) read
// this list. A paid formula's rows are reloaded from what paying stored, so only these columns export as they did
// before paying: `VERBA`, `TOTAL_VENDAS`, `TOTAL_LUCRO`, `TOTAL_DESCONTOS`, `PER_LUCRO`, `TOTAL_QTDE`, `PER_COMISSAO`,
// `TOTAL_COMISSAO` and `TOTAL_SALARIO`, beside the rule's code, type and description. Every other amount exports as 0
// after paying: `PER_DESCONTOS`, `QUANTIDADE`, `VAL_COMISSAO`, `TOTAL_EXTRA`, `TOTAL_PECAS`, `TOTAL_SERVICOS`,
// `TOTAL_DSR`, `TOTAL_PAGAMENTO` and the other per-line totals. The seller's CPF, registration and name are those of
// the user register at the time of the export.

#include "commissions/calculation/result.h"
#include "platform/error.h"

#include <span>

/// Rule rows without their documents.
using TLinhasFolha = std::vector<TRegraComissao>;

/// The warning for an export that has nothing to read.
inline constexpr auto CalculoNaoExecutado = "Cálculo não executado.\nPara continuar execute o cálculo das comissões.";

/// The rows of the marked formulas, those with nothing to pay included, in the order of the results.
TLinhasFolha LinhasFolha(std::span<const TResultadoFormula> resultados, std::span<const TChaveFormula> marcadas);

/// The rule's payroll code as a number: no payroll system may receive anything else. Throws naming the rule.
int VerbaNumerica(const TRegraComissao& linha);

/// A value that its payroll column could hold only cut, which would pay another code or another person.
Error ValorNaoCabe(const TRegraComissao& linha, const QString& coluna, const QString& valor, int tamanho);
/// A number or code in `tamanho` characters, filled on the left with "0". Leading zeros beyond the width go; any other
/// character beyond it throws `ValorNaoCabe`.
QString NumeroNoCampo(const TRegraComissao& linha, const QString& coluna, const QString& texto, int tamanho);
