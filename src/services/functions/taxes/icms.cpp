#include "services/functions/taxes/icms.h"

#include "platform/decimal.h"
#include "utils/rounding.h"

#include <cmath>

namespace Impostos {
namespace {

constexpr auto& Centavos = QELUtils::ArredondaCentavos;

/// A rate of 100 % leaves nothing to gross up: the relief is then 0.
double Divide(double valor, double divisor)
{
    return divisor <= 0 ? 0 : valor / divisor;
}

} // namespace

double CalculaDiferICMSReduzido(const TDiferICMSReduzido& item)
{
    const double inter = item.AliqICMSInterItem;
    const double destino = item.AliqICMSDiferRev;
    if (inter <= 0 || destino <= 0 || item.ValorItem <= 0 || destino <= inter)
        return 0;

    const double base = item.ValorItem + item.VlrFSEE;
    const double diferenca = std::abs(destino - inter);
    if (item.DiferMGSP)
        return std::abs(Centavos(base * destino / 100) - Centavos(base * inter / 100));

    const QString& uf = item.UFRevenda;
    if (uf == u"PR")
        return Centavos(diferenca / 100 * Centavos(Divide(base, 1 - inter / 100)));
    // RS, BA and MG gross the value up by (1 - D/100): a destination rate of 100 % or more leaves no divisor, and
    // the difference is then 0.
    if ((uf == u"RS" || uf == u"BA" || uf == u"MG") && destino >= 100)
        return 0;
    if (uf == u"RS" || uf == u"BA") {
        const double icmsOrigem = Centavos(base * inter / 100);
        return Centavos(destino / 100 * Centavos(Divide(base - icmsOrigem, 1 - destino / 100)) - icmsOrigem);
    }
    if (uf == u"MG") {
        const double icmsOrigem = Centavos(base * inter / 100);
        const double resultado =
            Centavos(destino / 100 * Centavos(Divide(base - icmsOrigem, (100 - destino) / 100))) - icmsOrigem;
        return std::max(resultado, 0.0);
    }
    if (item.ValICMSRetido > 0) {
        const double valor = Centavos((base - item.ValICMSRetido) * diferenca / 100);
        return valor > item.ValICMSRetido ? valor - item.ValICMSRetido : valor;
    }
    return Centavos(base * diferenca / 100);
}

TICMSFSEE CalculaICMSFSEE(const TCodigoTributacaoICMS& codigo, bool arredonda, bool bcReduz, double valor,
                          double aliquotaICMS)
{
    const auto r = [arredonda](double x) {
        return arredonda ? RoundDecimal(x, 2, Rounding::HalfEven) : QELUtils::TruncaDecimais2(x, 2);
    };
    const auto r2 = [arredonda](double x) {
        return arredonda ? RoundDecimal(x, 2, Rounding::HalfAwayFromZero) : QELUtils::TruncaDecimais2(x, 2);
    };

    TICMSFSEE icms{.Substituicao = codigo.Substituicao};
    if (codigo.OperacaoFiscal != u"1") {
        (codigo.OperacaoFiscal == u"3" ? icms.ValOutros : icms.ValIsento) = valor;
        return icms;
    }

    const double base = codigo.BaseICM;
    icms.ICMS = r(valor * base / 100 * aliquotaICMS / 100);
    icms.ValBase = base < 100 && bcReduz ? valor : r(valor * base / 100);
    // What the reduction gave up: the ICMS of the whole base less the ICMS charged, both in currency.
    icms.ICMS_Reduzido = bcReduz ? r2(r2(aliquotaICMS / 100 * icms.ValBase) - icms.ICMS) : 0;
    const double resto = valor - icms.ValBase;
    (bcReduz && base < 100 && codigo.BCRedIsenOut == u"O" ? icms.ValOutros : icms.ValIsento) = resto;
    return icms;
}

double ArredondamentoISSQN(const QString& modo, double base, double aliquota)
{
    const double valor = base * aliquota / 100;
    if (modo == u"S")
        return Centavos(valor);
    if (modo == u"C")
        return QELUtils::ArredondaABNT(valor, 2, 0.00001);
    return QELUtils::TruncaValor(valor, 2);
}

double ArredondaUmValor(const QString& modo, double valor)
{
    return modo == u"S" ? Centavos(valor) : QELUtils::TruncaDecimais2(valor, 2);
}

TCreditoPresumido CalculaValorCredPresumido(double baseICMS, double aliqICMS, double valICMS, double aliqEfetiva)
{
    if (baseICMS <= 0 || aliqICMS <= 0 || valICMS <= 0 || aliqEfetiva <= 0)
        return {};
    return {.AliqICMSEfetiva = aliqEfetiva, .ValCredPresumido = valICMS - Centavos(baseICMS * aliqEfetiva / 100)};
}

double ICMSDesoneradoPelaBase(double valor, double aliquotaICMS, double baseICM)
{
    return Centavos(Centavos(aliquotaICMS / 100 * Centavos(valor * baseICM) / 100));
}

double ICMSDesoneradoPorCST(const QString& cst, double valor, double aliquotaICMS, double aliquotaFCP,
                            double percRedBaseICM, double baseICM)
{
    static const QStringList Integral{"030", "30", "040", "40", "041", "41", "050", "50", "090", "90"};
    static const QStringList Reduzida{"020", "20", "070", "70"};
    const QString codigo = cst.trimmed();
    const double aliquota = (aliquotaICMS + aliquotaFCP) / 100;
    if (Integral.contains(codigo))
        return Centavos(Centavos(Divide(valor, 1 - aliquota) * aliquota));
    if (Reduzida.contains(codigo)) {
        const double p = percRedBaseICM > 0 ? percRedBaseICM : baseICM;
        if (aliquota >= 1)
            return 0;
        return Centavos(Centavos(valor * (1 - (1 - p / 100) * aliquota) / (1 - aliquota) - valor));
    }
    return 0;
}

} // namespace Impostos
