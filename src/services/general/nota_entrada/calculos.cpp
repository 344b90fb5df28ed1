#include "services/general/nota_entrada/calculos.h"

#include "services/functions/taxes/icms.h"
#include "utils/rounding.h"

#include <cmath>

namespace NotaEntrada {

double ArredondaPar(double valor, int digitos)
{
    const double escala = std::pow(10.0, digitos);
    return std::nearbyint(valor * escala) / escala;
}

double ArredondaLonge(double valor, int digitos)
{
    const double escala = std::pow(10.0, digitos);
    return std::round(valor * escala) / escala;
}

double ValorPercentual(int digitos, double pctBase, double acrescimo, double pct, double valor)
{
    const double base = ArredondaPar(pctBase / 100 * valor, digitos) + acrescimo;
    return ArredondaPar(QELUtils::ArredondaDecimais(pct / 100 * base, -digitos), digitos);
}

double ValorPorDentro(int digitos, double valor, double pct)
{
    if (pct >= 100)
        return 0;
    return ArredondaPar(QELUtils::ArredondaDecimais(ArredondaPar(valor, digitos) / ((100 - pct) / 100), -digitos),
                        digitos);
}

TBaseEImposto CalculaBaseEImposto(const QString& arredonda, int digitos, double valor, double pctBase,
                                  double aliquota)
{
    const auto ajusta = [&](double v) {
        return arredonda == "N" ? QELUtils::TruncaValor(v, digitos) : QELUtils::ArredondaDecimais(v, -digitos);
    };
    TBaseEImposto resultado;
    resultado.Base = ajusta(valor * pctBase / 100);
    resultado.Imposto = ajusta(resultado.Base * aliquota / 100);
    return resultado;
}

double MaiorValor(double a, double b)
{
    return QELUtils::ArredondaDecimais(a - b, -2) > 0.01 ? a : b;
}

double AplicaMVA(const QString& arredICMS, double valor, double pctMVA)
{
    return Impostos::ArredondaUmValor(arredICMS, pctMVA > 0 ? valor * (1 + pctMVA / 100) : valor);
}

} // namespace NotaEntrada
