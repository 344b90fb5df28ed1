#include "utils/rounding.h"

#include "platform/decimal.h"

#include <cmath>

namespace QELUtils {
namespace {

/// `outroModo` serves the modes other than "A" and "P".
double EmCentavos(double valor, const QString& modo, Rounding outroModo)
{
    if (modo == u"A")
        return ArredondaABNT(valor, 2);
    if (modo == u"P")
        return ArredondaDecimais(valor, -2);
    return RoundDecimal(valor, 2, outroModo);
}

} // namespace

double ArredondaDecimais(double valor, int expoente)
{
    // The tolerance lifts a half that arithmetic has left a hair short.
    const double unidade = std::pow(10.0, expoente);
    return RoundDecimal(valor + unidade * unidade * 0.0001, -expoente, Rounding::HalfUp);
}

double ArredondaABNT(double valor, int decimais, double tolerancia)
{
    decimais = std::abs(decimais);
    const double limpo = RoundDecimal(valor, decimais + 9);
    const double ateOCinco = RoundDecimal(limpo, decimais + 1, Rounding::Cut);
    const double resto = RoundDecimal(std::abs(limpo - ateOCinco) * std::pow(10.0, decimais + 1), 8);
    return RoundDecimal(resto > tolerancia ? limpo : ateOCinco, decimais, Rounding::HalfEven);
}

double TruncaDecimais(double valor, int decimais)
{
    return Decimal(valor).Rounded(decimais + 1, Rounding::HalfAwayFromZero).Rounded(decimais, Rounding::Cut).ToDouble();
}

double TruncaValor(double valor, int decimais)
{
    return RoundDecimal(valor, decimais, Rounding::Cut);
}

double CalculaPercentual(const QString& modo, double valor, double percentual)
{
    return EmCentavos(valor * percentual / 100, modo, Rounding::Cut);
}

double CalculaDivisao(double valor, int parcelas, const QString& modo)
{
    return parcelas == 0 ? 0 : EmCentavos(valor / parcelas, modo, Rounding::Cut);
}

double CalculaDiferenca(double total, double valorParcela, int parcelas, const QString& modo)
{
    if (total == 0 || valorParcela == 0 || parcelas == 0)
        return 0;
    // In the third mode the remainder is first written with 12 significant digits, which clears the noise of the
    // subtraction: 0.105 less 0.1 is 0.00499999999999999, and 0.005 with 12 digits.
    const double diferenca = total - parcelas * valorParcela;
    const bool emDozeDigitos = modo != u"A" && modo != u"P";
    return EmCentavos(emDozeDigitos ? QString::number(diferenca, 'g', 12).toDouble() : diferenca, modo,
                      Rounding::HalfAwayFromZero);
}

} // namespace QELUtils
