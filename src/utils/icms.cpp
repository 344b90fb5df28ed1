#include "utils/icms.h"

#include "platform/decimal.h"
#include "utils/rounding.h"

#include <cmath>

namespace QELUtils {
namespace {

double Percentual(double taxa, double valor)
{
    return RoundDecimal(valor * taxa / 100, 2);
}

double ComMargem(const ItemICMSRetido& item, double base)
{
    return item.Pct_Margem_Lucro > 0 ? Percentual(100 + item.Pct_Margem_Lucro, base) : base;
}

double ParteDoIPI(const ItemICMSRetido& item)
{
    return item.PctBaseICMSRetido > 0 ? Percentual(item.PctBaseICMSRetido, item.Valor_IPI) : item.Valor_IPI;
}

double ValorNormal(const ItemICMSRetido& item)
{
    return item.ValTotItemICMSNormal != 0 ? item.ValTotItemICMSNormal : item.Valor_Total_Item;
}

double ICMSProprio(const ItemICMSRetido& item, double base)
{
    return item.ValICMSComoDesconto > 0 ? item.ValICMSComoDesconto
                                        : Percentual(std::max(0.0, item.Aliquota_ICMS), base);
}

ICMSRetido Deduzindo(double proprio, double aliquota, double base)
{
    return {.BaseF_ICMS_Retido = base,
            .Valor_ICMS_Retido = Percentual(aliquota, base) - proprio,
            .Valor_ICMS_Operacao_Propria = proprio};
}

ICMSRetido PorCargaMedia(const ItemICMSRetido& item)
{
    const double proprio = ICMSProprio(item, item.ValTotItemICMSNormal);
    const double retido = Percentual(item.PctCargaTribMedia, item.Valor_Total_Item + item.Valor_IPI);
    return {.BaseF_ICMS_Retido = RoundDecimal((proprio + retido) / item.ICMS_Interestadual * 100, 2),
            .Valor_ICMS_Retido = retido,
            .Valor_ICMS_Operacao_Propria = proprio};
}

bool TemMargemSobreValor(const ItemICMSRetido& item)
{
    return item.Para_ICMS_Retido == u"V" && item.Aliq_ICMS_Retido > 0;
}

bool EhZonaFranca(const ItemICMSRetido& item)
{
    return TemMargemSobreValor(item) && !item.Suframa.isEmpty()
           && (item.UFRevenda == u"PR" || item.UtilizaSuframaNordeste);
}

ICMSRetido NaZonaFranca(const ItemICMSRetido& item)
{
    const double proprio = ICMSProprio(item, ValorNormal(item) + item.Valor_IPI);
    const double valor = item.Valor_Total_Item + ParteDoIPI(item);
    const bool deduzAntesDaMargem = item.UFRevenda == u"PR" || item.ValICMSComoDesconto > 0;
    if (!deduzAntesDaMargem)
        return Deduzindo(proprio, item.Aliq_ICMS_Retido, ComMargem(item, valor) - proprio);

    const double liquido = valor - proprio;
    const double margem = Percentual(std::max(0.0, item.Pct_Margem_Lucro), liquido);
    return Deduzindo(proprio, item.Aliq_ICMS_Retido, liquido + margem);
}

ICMSRetido PorBaseDupla(const ItemICMSRetido& item)
{
    const double proprio =
        ICMSProprio(item, item.Valor_Total_Item > 0 ? item.Valor_Total_Item : item.ValTotItemICMSNormal);
    const double liquido = ArredondaDecimais(item.Valor_Total_Item - proprio, -2);
    const double aliquota = item.Aliq_ICMS_Retido + (item.FCPCompoeICMSSTDIFAL ? item.AliqFCPST : 0);
    return Deduzindo(proprio, item.Aliq_ICMS_Retido, ArredondaDecimais(liquido / (1 - aliquota / 100), -2));
}

/// The own operation's ICMS is deducted, but not reported.
ICMSRetido PorMargemSobreValor(const ItemICMSRetido& item)
{
    const double base = ComMargem(item, item.Valor_Total_Item + ParteDoIPI(item));
    const double basePropria = ValorNormal(item) + (item.SomaIPIICMSCalcST ? item.Valor_IPI : 0);
    const double proprio = item.Aliquota_ICMS > 0 ? ICMSProprio(item, basePropria) : 0;
    return {.BaseF_ICMS_Retido = base, .Valor_ICMS_Retido = Percentual(item.Aliq_ICMS_Retido, base) - proprio};
}

ICMSRetido PorBaseInformada(const ItemICMSRetido& item)
{
    const double base = item.Base_ICMS_Retido * item.Quantidade;
    double retido = 0;
    if (item.Para_ICMS_Retido == u"P" && item.Aliquota_ICMS > 0 && item.ICMS_Interestadual > 0)
        retido = ICMSProprio(item, base) - Percentual(item.ICMS_Interestadual, ValorNormal(item));
    else if (item.Para_ICMS_Retido == u"B" && item.Aliq_ICMS_Retido > 0)
        retido = Percentual(item.Aliq_ICMS_Retido, base);
    return {.BaseF_ICMS_Retido = base, .Valor_ICMS_Retido = retido};
}

} // namespace

ICMSRetido CalculaICMSRetido(const ItemICMSRetido& item)
{
    if (item.PctCargaTribMedia > 0)
        return PorCargaMedia(item);
    if (EhZonaFranca(item))
        return NaZonaFranca(item);
    if (!item.UFCliente.isEmpty() && std::abs(item.Pct_Margem_Lucro) <= 0.001)
        return PorBaseDupla(item);

    ICMSRetido resultado = TemMargemSobreValor(item) ? PorMargemSobreValor(item) : PorBaseInformada(item);
    if (item.PctFECP > 0) {
        resultado.ValFCP = Percentual(item.PctFECP, resultado.BaseF_ICMS_Retido);
        resultado.Valor_ICMS_Retido -= *resultado.ValFCP;
    }
    return resultado;
}

ICMSRetido CalculaICMSRetidoOP(const ItemOperacaoPropria& item)
{
    const double base = Percentual(100 + item.Pct_Margem_Lucro, item.Base_ICMS_Operacao_Propria * item.Quantidade);
    return Deduzindo(Percentual(item.Aliquota_ICMS_Ret, item.Valor_Total_Item), item.Aliquota_ICMS_Ret, base);
}

} // namespace QELUtils
