#pragma once

// The arithmetic routines that the consolidation's stages share. Their roundings differ on purpose, and the declared
// totals are reconciled against them: half-even (`ArredondaPar`), half away from zero (`ArredondaLonge`) and the
// general rounding of `QELUtils::ArredondaDecimais` (halves towards plus infinity). Digits are decimals (2 for cents).

#include <QString>

namespace NotaEntrada {

/// To `digitos` decimals, halves to the even neighbour.
double ArredondaPar(double valor, int digitos);
/// To `digitos` decimals, halves away from zero.
double ArredondaLonge(double valor, int digitos);

/// `pct` % of (`pctBase` % of `valor`, half-even, plus `acrescimo`), to `digitos` decimals.
double ValorPercentual(int digitos, double pctBase, double acrescimo, double pct, double valor);
/// The base that holds its own tax of `pct` %: `valor` / (1 − `pct` / 100), to `digitos` decimals. A rate of 100 % or
/// more has no such base and gives 0.
double ValorPorDentro(int digitos, double valor, double pct);

struct TBaseEImposto
{
    double Base = 0;
    double Imposto = 0;
};
/// Base := `valor` × `pctBase` / 100 and tax := base × `aliquota` / 100, each rounded at `digitos` decimals (the
/// general rounding) unless `arredonda` is "N", which cuts them.
TBaseEImposto CalculaBaseEImposto(const QString& arredonda, int digitos, double valor, double pctBase,
                                  double aliquota);
/// `a` when it exceeds `b` by more than a cent, else `b`.
double MaiorValor(double a, double b);
/// `valor` with a margin of `pctMVA` % when that is positive, rounded or cut at the cent by `arredICMS`.
double AplicaMVA(const QString& arredICMS, double valor, double pctMVA);

} // namespace NotaEntrada
