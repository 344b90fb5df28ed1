#pragma once

// The named ways of bringing an amount to a number of decimals. Stored amounts come from them, so their differences
// are deliberate. A rounding mode is a stored text: "A" for ABNT, "P" for plain rounding, anything else to cut.

#include <QString>

#include <cmath>

namespace QELUtils {

/// To a power of ten (-2 for cents). Halves go towards plus infinity: -2.135 gives -2.13.
double ArredondaDecimais(double valor, int expoente);
/// To cents, halves towards plus infinity.
inline double ArredondaCentavos(double valor)
{
    return ArredondaDecimais(valor, -2);
}
/// To cents, halves away from zero: -2.135 gives -2.14.
inline double ArredondaCentavosSimetrico(double valor)
{
    return std::copysign(ArredondaDecimais(std::abs(valor), -2), valor);
}
/// ABNT NBR 5891: a half goes to the even digit, unless what follows the "5" exceeds the tolerance.
double ArredondaABNT(double valor, int decimais, double tolerancia = 0.00001);
/// Rounds at one more decimal, then cuts: 1.239 gives 1.23, but 1.2399 gives 1.24.
double TruncaDecimais(double valor, int decimais);
inline constexpr auto& TruncaDecimais2 = TruncaDecimais;
double TruncaValor(double valor, int decimais);

double CalculaPercentual(const QString& modo, double valor, double percentual);
/// The value of one instalment; 0 without instalments.
double CalculaDivisao(double valor, int parcelas, const QString& modo);
/// What one instalment must take on for the instalments to add up to the total.
double CalculaDiferenca(double total, double valorParcela, int parcelas, const QString& modo);

} // namespace QELUtils
