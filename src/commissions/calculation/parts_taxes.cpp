#include "commissions/calculation/parts_taxes.h"

#include "commissions/amounts.h"

QString TValoresImpostosPecas::Colunas()
{
    return R"(
        sum(FMI.VAL_PIS) VAL_PIS, sum(FMI.VAL_COFINS) VAL_COFINS, sum(FMI.VAL_ICMS) VAL_ICMS, sum(FMI.VAL_IPI) VAL_IPI)";
}

TValoresImpostosPecas TValoresImpostosPecas::Le(const TRegistro& registro)
{
    return {registro.Valor("VAL_PIS"), registro.Valor("VAL_COFINS"), registro.Valor("VAL_ICMS"),
            registro.Valor("VAL_IPI")};
}

double TValoresImpostosPecas::Soma(const TImpostosPecas& escolhidos, double valorVenda) const
{
    return SemRuido((escolhidos.pis ? pis : 0) + (escolhidos.cofins ? cofins : 0) + (escolhidos.icms ? icms : 0)
                    + (escolhidos.ipi ? ipi : 0) + valorVenda * escolhidos.perOutros / 100);
}
