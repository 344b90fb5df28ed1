// The item's ICMS: one group of the normal regime or of the Simples Nacional, built from shared blocks.

#include "nfe/nfe_util.h"
#include "nfe/writer/escritor.h"

#include "platform/error.h"
#include "platform/formats.h"

namespace {

/// The fuels whose tax substitution is passed on to the state of consumption (the group `ICMSST`).
constexpr char CombustiveisComRepasse[] =
    ",210203001,320101001,320101002,320102002,320102001,320102003,320102005,320201001,320103001,220102001,320301001,"
    "320103002,820101032,820101026,820101027,820101004,820101005,820101022,820101031,820101030,820101014,820101006,"
    "820101016,820101015,820101025,820101017,820101018,820101019,820101020,820101021,420105001,420101005,420101004,"
    "420102005,420102004,420104001,820101033,820101034,420106001,820101011,820101003,820101013,820101012,420106002,"
    "830101001,420301004,420202001,420301001,420301002,410103001,410101001,410102001,430101004,510101001,510101002,"
    "510102001,510102002,510201001,510201003,510301003,510103001,510301001,";

/// The group of the normal regime for the CST; empty for one that has none here.
const char* GrupoNormal(const QString& cst, bool partilha, bool repasse)
{
    if (cst == "00")
        return "ICMS00";
    if (cst == "10")
        return partilha ? "ICMSPart" : "ICMS10";
    if (cst == "20")
        return "ICMS20";
    if (cst == "30")
        return "ICMS30";
    if (cst == "40" || cst == "41" || cst == "50")
        return "ICMS40";
    if (cst == "51")
        return "ICMS51";
    if (cst == "60")
        return repasse ? "ICMSST" : "ICMS60";
    if (cst == "70")
        return "ICMS70";
    if (cst == "90")
        return partilha ? "ICMSPart" : "ICMS90";
    return nullptr;
}

const char* GrupoSimples(const QString& csosn)
{
    if (csosn == "101")
        return "ICMSSN101";
    if (csosn == "102" || csosn == "103" || csosn == "300" || csosn == "400")
        return "ICMSSN102";
    if (csosn == "201")
        return "ICMSSN201";
    if (csosn == "202" || csosn == "203")
        return "ICMSSN202";
    if (csosn == "500")
        return "ICMSSN500";
    if (csosn == "900")
        return "ICMSSN900";
    return nullptr;
}

bool Igual(const char* a, const char* b)
{
    return qstrcmp(a, b) == 0;
}

} // namespace

void EscritorNFe::Icms(const TProduto& produto)
{
    if (m_nota.Emitente.CRT == "3")
        IcmsNormal(produto);
    else
        IcmsSimples(produto.Imposto.ICMS);
}

void EscritorNFe::IcmsNormal(const TProduto& produto)
{
    const TIcms& icms = produto.Imposto.ICMS;
    const bool partilha = V400() && m_nota.GeraICMSPART;
    const bool repasse =
        V400()
        && QString(CombustiveisComRepasse).contains(u',' + NFeUtil::SemBrancosNasPontas(produto.cProdANP) + u',');
    const char* grupo = GrupoNormal(icms.CST, partilha, repasse);
    if (!grupo)
        return;

    Abre("ICMS");
    Abre(grupo);
    OrigemECst(icms);
    if (Igual(grupo, "ICMS00")) {
        OperacaoPropria(icms, false);
        FcpPropria(icms, false);
    } else if (Igual(grupo, "ICMSPart")) {
        IcmsPart(icms);
    } else if (Igual(grupo, "ICMS10")) {
        OperacaoPropria(icms, false);
        FcpPropria(icms);
        Substituicao(icms);
    } else if (Igual(grupo, "ICMS20")) {
        OperacaoPropria(icms, true);
        FcpPropria(icms);
        Desoneracao(icms, false);
    } else if (Igual(grupo, "ICMS30")) {
        Substituicao(icms);
        Desoneracao(icms, true);
    } else if (Igual(grupo, "ICMS40")) {
        // The layout takes a blank reason for none, and the desonerated value goes only with its reason.
        if (V200() && !icms.motDesICMS.trimmed().isEmpty() && icms.vICMSDeson > 0) {
            Valor("vICMS", icms.vICMSDeson);
            Sempre("motDesICMS", icms.motDesICMS);
        }
        Desoneracao(icms, true);
    } else if (Igual(grupo, "ICMS51")) {
        Sempre("modBC", CodigoXml(icms.modBC));
        if (V400()) {
            Valor("pRedBC", icms.pRedBC);
            TextoSePreenchido("cBenefRBC", produto.CodBenefFiscalRBC);
        } else {
            ValorSePositivo("pRedBC", icms.pRedBC);
        }
        ValorSePositivo("vBC", icms.vBC);
        ValorSePositivo("pICMS", icms.pICMS);
        if (V400()) {
            ValorSePositivo("vICMSOp", icms.vICMSOp);
            ValorSePositivo("pDif", icms.pDif);
            ValorSePositivo("vICMSDif", icms.vICMSDif);
            Valor("vICMS", icms.vICMS);
            FcpPropria(icms);
            if (icms.vFCP > 0 && m_d.deveGerarFCP && icms.pFCPDif > 0) {
                Valor("pFCPDif", icms.pFCPDif);
                Valor("vFCPDif", icms.vFCPDif);
                Valor("vFCPEfet", icms.vFCPEfet);
            }
        } else {
            ValorSePositivo("vICMS", icms.vICMS);
        }
    } else if (Igual(grupo, "ICMSST")) {
        IcmsST(produto);
    } else if (Igual(grupo, "ICMS60")) {
        Icms60(icms);
    } else if (Igual(grupo, "ICMS70")) {
        OperacaoPropria(icms, true);
        FcpPropria(icms);
        Substituicao(icms);
        Desoneracao(icms, true);
    } else if (Igual(grupo, "ICMS90")) {
        Sempre("modBC", CodigoXml(icms.modBC));
        Valor("vBC", icms.vBC);
        ValorSePositivo("pRedBC", icms.pRedBC);
        Valor("pICMS", icms.pICMS);
        Valor("vICMS", icms.vICMS);
        FcpPropria(icms);
        Substituicao(icms);
    }
    Fecha();
    Fecha();
}

void EscritorNFe::IcmsPart(const TIcms& icms)
{
    Sempre("modBC", CodigoXml(icms.modBC));
    Valor("vBC", icms.vBC);
    ValorSePositivo("pRedBC", icms.pRedBC);
    Valor("pICMS", icms.pICMS);
    Valor("vICMS", icms.vICMS);
    Substituicao(icms);
    Valor("pBCOp", icms.vBC > 0 && icms.vBCST > 0 ? icms.vBC / icms.vBCST * 100 : 0);
    Sempre("UFST", m_nota.Destinatario.enderDest.UF);
}

void EscritorNFe::IcmsST(const TProduto& produto)
{
    const TIcms& icms = produto.Imposto.ICMS;
    Retido(icms, false);
    if (icms.vFCP > 0)
        FcpRetido(icms.vBCFCP, icms.pFCP, icms.vFCP);
    Valor("vBCSTDest", produto.Imposto.ICMSUFDest.vBCUFDest);
    Valor("vICMSSTDest", produto.Imposto.ICMSUFDest.vICMSUFDest);
    Efetivos(icms);
}

void EscritorNFe::Icms60(const TIcms& icms)
{
    if (!V400()) {
        Retido(icms, false);
        return;
    }
    // For a final consumer the effective values take the place of the retained ones.
    if (!(icms.vICMSEfet > 0 && m_nota.Identificacao.indFinal == "1"))
        Retido(icms, false);
    // The FCP retained earlier, or failing it the one of the operation.
    if (icms.vFCPSTRet > 0)
        FcpRetido(icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet);
    else if (icms.vFCP > 0)
        FcpRetido(icms.vBCFCP, icms.pFCP, icms.vFCP);
    Efetivos(icms);
}

void EscritorNFe::IcmsSimples(const TIcms& icms)
{
    const char* grupo = GrupoSimples(icms.CST);
    if (!grupo)
        return;

    Abre("ICMS");
    Abre(grupo);
    OrigemECst(icms, "CSOSN");
    if (Igual(grupo, "ICMSSN101")) {
        Valor("pCredSN", icms.pICMS);
        Valor("vCredICMSSN", icms.vICMS);
    } else if (Igual(grupo, "ICMSSN201") || Igual(grupo, "ICMSSN202")) {
        ModalidadeST(icms);
        Valor("vBCST", icms.vBCST);
        Valor("pICMSST", icms.pICMSST);
        Valor("vICMSST", icms.vICMSST);
        FcpSubstituicao(icms);
        if (Igual(grupo, "ICMSSN201"))
            CreditoSimplesZero();
    } else if (Igual(grupo, "ICMSSN500")) {
        Retido(icms, true);
        if (V400() && icms.vFCPSTRet > 0)
            FcpRetido(icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet);
        if (V400())
            Efetivos(icms);
    } else if (Igual(grupo, "ICMSSN900")) {
        const bool operacaoPropria = icms.vBC > 0;
        if (operacaoPropria) {
            Sempre("modBC", CodigoXml(icms.modBC));
            Valor("vBC", icms.vBC);
            Valor("pICMS", icms.pICMS);
            Valor("vICMS", icms.vICMS);
        }
        if (!operacaoPropria || icms.vBCST > 0) {
            ModalidadeST(icms);
            Valor("vBCST", icms.vBCST);
            Valor("pICMSST", icms.pICMSST);
            Valor("vICMSST", icms.vICMSST);
            if (operacaoPropria)
                FcpSubstituicao(icms);
            CreditoSimplesZero();
        }
    }
    Fecha();
    Fecha();
}

void EscritorNFe::OrigemECst(const TIcms& icms, const char* nomeCst)
{
    Texto("orig", icms.orig);
    Sempre(nomeCst, icms.CST);
}

void EscritorNFe::OperacaoPropria(const TIcms& icms, bool reducaoSempre)
{
    Sempre("modBC", CodigoXml(icms.modBC));
    if (reducaoSempre)
        Valor("pRedBC", icms.pRedBC);
    Valor("vBC", icms.vBC);
    Valor("pICMS", icms.pICMS);
    Valor("vICMS", icms.vICMS);
}

void EscritorNFe::FcpPropria(const TIcms& icms, bool comBase)
{
    if (!V400() || icms.vFCP <= 0 || !m_d.deveGerarFCP)
        return;
    if (comBase)
        Valor("vBCFCP", icms.vBCFCP);
    Valor("pFCP", icms.pFCP);
    Valor("vFCP", icms.vFCP);
}

void EscritorNFe::Substituicao(const TIcms& icms)
{
    ModalidadeST(icms);
    // A margin that rounds to zero is no margin.
    if (icms.pMVAST > 0)
        ValorSeNaoZero("pMVAST", icms.pMVAST);
    ValorSePositivo("pRedBCST", icms.pRedBCST);
    Valor("vBCST", icms.vBCST);
    Valor("pICMSST", icms.pICMSST);
    Valor("vICMSST", icms.vICMSST);
    FcpSubstituicao(icms);
}

void EscritorNFe::FcpSubstituicao(const TIcms& icms)
{
    if (!V400() || icms.vFCPST <= 0)
        return;
    Valor("vBCFCPST", icms.vBCFCPST);
    Valor("pFCPST", icms.pFCPST);
    Valor("vFCPST", icms.vFCPST);
}

void EscritorNFe::Desoneracao(const TIcms& icms, bool comDeducao)
{
    if (V200() || icms.motDesICMS.isEmpty() || icms.vICMSDeson <= 0)
        return;
    Valor("vICMSDeson", icms.vICMSDeson);
    Sempre("motDesICMS", icms.motDesICMS);
    if (V400() && comDeducao)
        TextoSePreenchido("indDeduzDeson", icms.indDeduzDeson);
}

void EscritorNFe::Retido(const TIcms& icms, bool substitutoSempre)
{
    Valor("vBCSTRet", icms.vBCSTRet);
    if (V400()) {
        Valor("pST", icms.pST);
        // The value that the substitute paid, or failing it the effective one.
        const double substituto = icms.vICMSSubstituto > 0 || (substitutoSempre && icms.vICMSSubstituto != 0)
                                      ? icms.vICMSSubstituto
                                      : icms.vICMSEfet;
        if (substitutoSempre || substituto > 0)
            Valor("vICMSSubstituto", substituto);
    }
    Valor("vICMSSTRet", icms.vICMSSTRet);
}

void EscritorNFe::FcpRetido(double base, double aliquota, double valor)
{
    if (!m_d.deveGerarFCP)
        return;
    Valor("vBCFCPSTRet", base);
    Valor("pFCPSTRet", aliquota);
    Valor("vFCPSTRet", valor);
}

void EscritorNFe::Efetivos(const TIcms& icms)
{
    if (icms.vICMSEfet <= 0 || m_nota.Identificacao.indFinal != "1")
        return;
    Valor("pRedBCEfet", icms.pRedBCEfet);
    Valor("vBCEfet", icms.vBCEfet);
    Valor("pICMSEfet", icms.pICMSEfet);
    Valor("vICMSEfet", icms.vICMSEfet);
}

void EscritorNFe::ModalidadeST(const TIcms& icms)
{
    if (!V400() && icms.modBCST == TModDetBaseCalculoICMSST::msValorOperacao)
        throw Error(QString("O leiaute %1 não tem a modalidade 6 (valor da operação) da base do ICMS ST.")
                        .arg(CodigoXml(m_versao)));
    Sempre("modBCST", CodigoXml(icms.modBCST));
}

void EscritorNFe::CreditoSimplesZero()
{
    Sempre("pCredSN", "0.00");
    Sempre("vCredICMSSN", "0.00");
}
