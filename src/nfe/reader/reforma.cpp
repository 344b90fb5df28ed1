#include "nfe/reader/secoes.h"

#include <cmath>

namespace {

void LeSeletivo(const ElementoXml& grupo, bool temIBSCBS, TIS& seletivo)
{
    const bool classificado = !grupo.Texto("cClassTribIS").isEmpty();
    if (classificado || temIBSCBS) {
        seletivo.CSTIS = grupo.Texto("CSTIS");
        seletivo.CClassTribIS = grupo.Texto("cClassTribIS");
        seletivo.vBCIS = grupo.Decimal("vBCIS");
        seletivo.pIS = grupo.Decimal("pIS");
        seletivo.vIS = grupo.Decimal("vIS");
    }
    if (classificado) {
        seletivo.uTrib = grupo.Texto("uTrib");
        seletivo.qTrib = grupo.Decimal("qTrib");
    }
}

TIBSUF LeIBSEstadual(const ElementoXml& grupo)
{
    TIBSUF ibs;
    ibs.pIBSUF = grupo.Decimal("pIBSUF");
    ibs.vIBSUF = grupo.Decimal("vIBSUF");
    ibs.Red.pRedAliqUF = grupo["gRed"].Decimal("pRedAliq");
    ibs.Red.pAliqEfetUF = grupo["gRed"].Decimal("pAliqEfet");
    ibs.Dif.PDifIBSUF = grupo["gDif"].Decimal("pDif");
    ibs.Dif.VDifIBSUF = grupo["gDif"].Decimal("vDif");
    return ibs;
}

TIBSMun LeIBSMunicipal(const ElementoXml& grupo)
{
    TIBSMun ibs;
    ibs.pIBSMun = grupo.Decimal("pIBSMun");
    ibs.vIBSMun = grupo.Decimal("vIBSMun");
    ibs.Red.pRedAliqMun = grupo["gRed"].Decimal("pRedAliq");
    ibs.Red.pAliqEfetMun = grupo["gRed"].Decimal("pAliqEfet");
    ibs.Dif.pDifIBSMun = grupo["gDif"].Decimal("pDif");
    ibs.Dif.vDifIBSMun = grupo["gDif"].Decimal("vDif");
    return ibs;
}

TCBS LeCBS(const ElementoXml& grupo)
{
    TCBS cbs;
    cbs.pCBS = grupo.Decimal("pCBS");
    cbs.vCBS = grupo.Decimal("vCBS");
    cbs.Red.PRedAliqCBS = grupo["gRed"].Decimal("pRedAliq");
    cbs.Red.PAliqEfetCBS = grupo["gRed"].Decimal("pAliqEfet");
    cbs.Dif.PDifCBS = grupo["gDif"].Decimal("pDif");
    cbs.Dif.VDifCBS = grupo["gDif"].Decimal("vDif");
    return cbs;
}

TTribRegular LeTributacaoRegular(const ElementoXml& grupo)
{
    TTribRegular regular;
    regular.CSTReg = grupo.Texto("CSTReg");
    regular.cClassTribReg = grupo.Texto("cClassTribReg");
    regular.pAliqEfetRegIBSUF = grupo.Decimal("pAliqEfetRegIBSUF");
    regular.vTribRegIBSUF = grupo.Decimal("vTribRegIBSUF");
    regular.pAliqEfetRegIBSMun = grupo.Decimal("pAliqEfetRegIBSMun");
    regular.vTribRegIBSMun = grupo.Decimal("vTribRegIBSMun");
    regular.pAliqEfetRegCBS = grupo.Decimal("pAliqEfetRegCBS");
    regular.vTribRegCBS = grupo.Decimal("vTribRegCBS");
    return regular;
}

TTribCompraGov LeCompraGovernamental(const ElementoXml& grupo)
{
    TTribCompraGov compra;
    compra.pAliqIBSUF = grupo.Decimal("pAliqIBSUF");
    compra.vTribIBSUF = grupo.Decimal("vTribIBSUF");
    compra.pAliqIBSMun = grupo.Decimal("pAliqIBSMun");
    compra.vTribIBSMun = grupo.Decimal("vTribIBSMun");
    compra.pAliqCBS = grupo.Decimal("pAliqCBS");
    compra.vTribCBS = grupo.Decimal("vTribCBS");
    return compra;
}

void LeIBSCBS(const ElementoXml& grupo, TProduto& produto)
{
    const ElementoXml& valores = grupo["gIBSCBS"];
    TImposto& imposto = produto.Imposto;
    imposto.IBSCBS.vBC = valores.Decimal("vBC");
    imposto.IBSCBS.vIBS = valores.Decimal("vIBS");
    imposto.TribRegular = LeTributacaoRegular(valores["gTribRegular"]);
    imposto.TribCompraGov = LeCompraGovernamental(valores["gTribCompraGov"]);

    TTribNFe& tributacao = imposto.TribNFe;
    tributacao.CST = grupo.Texto("CST");
    tributacao.cClassTrib = grupo.Texto("cClassTrib");
    tributacao.IndDoacao = grupo.Texto("indDoacao");
    tributacao.vIBS = imposto.IBSCBS.vIBS;
    // An item without a base is exempt for its whole value.
    tributacao.vIsento = std::abs(imposto.IBSCBS.vBC) > 0.001 ? 0 : produto.vProd;
    tributacao.GIBSCBS.IBSUF = LeIBSEstadual(valores["gIBSUF"]);
    tributacao.GIBSCBS.IBSMun = LeIBSMunicipal(valores["gIBSMun"]);
    tributacao.GIBSCBS.CBS = LeCBS(valores["gCBS"]);
}

} // namespace

void LeImpostosDaReforma(const ElementoXml& grupos, TProduto& produto)
{
    const bool temIBSCBS = grupos["IBSCBS"].Preenchido("CST");
    LeSeletivo(grupos["IS"], temIBSCBS, produto.Imposto.ISel);
    if (temIBSCBS)
        LeIBSCBS(grupos["IBSCBS"], produto);
}
