#include "nfe/reader/secoes.h"

namespace {

void LeTotalICMS(const ElementoXml& grupo, TTotalICMS& total)
{
    total.vBC = grupo.Decimal("vBC");
    total.vICMS = grupo.Decimal("vICMS");
    total.vICMSDeson = grupo.Decimal("vICMSDeson");
    total.vFCP = grupo.Decimal("vFCP");
    total.vBCST = grupo.Decimal("vBCST");
    total.vST = grupo.Decimal("vST");
    total.vFCPST = grupo.Decimal("vFCPST");
    total.vProd = grupo.Decimal("vProd");
    total.vFrete = grupo.Decimal("vFrete");
    total.vSeg = grupo.Decimal("vSeg");
    total.vDesc = grupo.Decimal("vDesc");
    total.vII = grupo.Decimal("vII");
    total.vIPI = grupo.Decimal("vIPI");
    total.vIPIDevol = grupo.Decimal("vIPIDevol");
    total.vPIS = grupo.Decimal("vPIS");
    total.vCOFINS = grupo.Decimal("vCOFINS");
    total.vOutro = grupo.Decimal("vOutro");
    total.vNF = grupo.Decimal("vNF");
}

void LeTotalISSQN(const ElementoXml& grupo, TTotalISSQN& total)
{
    total.vServ = grupo.Decimal("vServ");
    total.vBC = grupo.Decimal("vBC");
    total.vISS = grupo.Decimal("vISS");
    total.vPIS = grupo.Decimal("vPIS");
    total.vCOFINS = grupo.Decimal("vCOFINS");
    total.vISSRet = grupo.Decimal("vISSRet");
}

void LeRetencoes(const ElementoXml& grupo, TTotalRetencaoTributos& total)
{
    total.vRetPIS = grupo.Decimal("vRetPIS");
    total.vRetCOFINS = grupo.Decimal("vRetCOFINS");
    total.vRetCSLL = grupo.Decimal("vRetCSLL");
    total.vBCIRRF = grupo.Decimal("vBCIRRF");
    total.vIRRF = grupo.Decimal("vIRRF");
    total.vBCRetPrev = grupo.Decimal("vBCRetPrev");
    total.vRetPrev = grupo.Decimal("vRetPrev");
}

} // namespace

void LeTotais(const ElementoXml& total, TNotaFiscalEletronica& nota)
{
    LeTotalICMS(total["ICMSTot"], nota.TotalICMS);
    LeTotalISSQN(total["ISSQNtot"], nota.TotalISSQN);
    LeRetencoes(total["retTrib"], nota.TotalRetencaoTributos);
    nota.TotalISeletivo.vIS = total["ISTot"].Decimal("vIS");
}

void LeTotaisIBSCBS(const ElementoXml& total, TTotalIBSCBSTot& totais)
{
    const ElementoXml& grupo = total["IBSCBSTot"];
    totais.vBCIBSCBS = grupo.Decimal("vBCIBSCBS");
    totais.vIBS = grupo["gIBS"].Decimal("vIBS");
    totais.vNFTot = total.Decimal("vNFTot");

    const ElementoXml& estadual = grupo["gIBS"]["gIBSUF"];
    totais.vDif_IBSUF = estadual.Decimal("vDif");
    totais.vDevTrib_IBSUF = estadual.Decimal("vDevTrib");
    totais.vIBSUF = estadual.Decimal("vIBSUF");

    const ElementoXml& municipal = grupo["gIBS"]["gIBSMun"];
    totais.vDif_IBSMun = municipal.Decimal("vDif");
    totais.vDevTrib_IBSMun = municipal.Decimal("vDevTrib");
    totais.vIBSMun = municipal.Decimal("vIBSMun");

    const ElementoXml& federal = grupo["gCBS"];
    totais.vDif_CBS = federal.Decimal("vDif");
    totais.vDevTrib_CBS = federal.Decimal("vDevTrib");
    totais.vCBS = federal.Decimal("vCBS");
}
