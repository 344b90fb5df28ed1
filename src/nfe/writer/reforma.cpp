// The groups of the consumption-tax reform (layout 4.00): the item's IS and IBSCBS, and their totals.

#include "nfe/writer/escritor.h"

#include "platform/formats.h"

namespace {

/// A code that the schemas want as a fixed number of digits; a text that is no number counts as 0.
QString CodigoNumerico(const QString& texto, int digitos)
{
    return ComDigitos(TryParseLargeInt(texto.trimmed()).value_or(0), digitos);
}

} // namespace

void EscritorNFe::Reforma(const TProduto& produto)
{
    const TImposto& imposto = produto.Imposto;
    if (const TIS& is = imposto.ISel; !is.CClassTribIS.isEmpty()) {
        Abre("IS");
        Sempre("CSTIS", CodigoNumerico(is.CSTIS, 3));
        Sempre("cClassTribIS", CodigoNumerico(is.CClassTribIS, 6));
        Valor("vBCIS", is.vBCIS);
        Valor("pIS", is.pIS, 4);
        if (!is.uTrib.isEmpty()) {
            Sempre("uTrib", is.uTrib);
            Valor("qTrib", is.qTrib, 4);
        }
        Valor("vIS", is.vIS);
        Fecha();
    }

    const TTribNFe& trib = imposto.TribNFe;
    if (trib.CST.isEmpty())
        return;
    const TIBSCBS& ibscbs = imposto.IBSCBS;
    const bool diferimento = imposto.IND_GDIF == 1;
    const bool reducao = imposto.IND_GRED == 1 || m_nota.EhOrgaoPublico;
    const auto esfera = [&](const char* grupo, const char* aliquota, double p, double pDif, double vDif,
                            double pRedAliq, double pAliqEfet, const char* valor, double v) {
        Abre(grupo);
        Valor(aliquota, p, 4);
        if (diferimento) {
            Abre("gDif");
            Valor("pDif", pDif, 4);
            Valor("vDif", vDif);
            Fecha();
        }
        if (reducao) {
            Abre("gRed");
            Valor("pRedAliq", pRedAliq, 4);
            Valor("pAliqEfet", pAliqEfet, 4);
            Fecha();
        }
        Valor(valor, v);
        Fecha();
    };

    Abre("IBSCBS");
    Sempre("CST", trib.CST);
    Sempre("cClassTrib", trib.cClassTrib);
    if (trib.IndDoacao == "1")
        Sempre("indDoacao", "1");
    if (imposto.IND_GIBSCBS == 1) {
        const TIBSUF& uf = ibscbs.IBSUF;
        const TIBSMun& mun = ibscbs.IBSMun;
        const TCBS& cbs = ibscbs.CBS;
        Abre("gIBSCBS");
        Valor("vBC", trib.GIBSCBS.vBC);
        esfera("gIBSUF", "pIBSUF", uf.pIBSUF, uf.Dif.PDifIBSUF, uf.Dif.VDifIBSUF, uf.Red.pRedAliqUF, uf.Red.pAliqEfetUF,
               "vIBSUF", uf.vIBSUF);
        esfera("gIBSMun", "pIBSMun", mun.pIBSMun, mun.Dif.pDifIBSMun, mun.Dif.vDifIBSMun, mun.Red.pRedAliqMun,
               mun.Red.pAliqEfetMun, "vIBSMun", mun.vIBSMun);
        Valor("vIBS", ibscbs.vIBS);
        esfera("gCBS", "pCBS", cbs.pCBS, cbs.Dif.PDifCBS, cbs.Dif.VDifCBS, cbs.Red.PRedAliqCBS, cbs.Red.PAliqEfetCBS,
               "vCBS", cbs.vCBS);
        if (imposto.IND_G_TRIB_REGULAR == 1) {
            const TTribRegular& regular = imposto.TribRegular;
            Abre("gTribRegular");
            Sempre("CSTReg", CodigoNumerico(regular.CSTReg, 3));
            Sempre("cClassTribReg", CodigoNumerico(regular.cClassTribReg, 6));
            Valor("pAliqEfetRegIBSUF", regular.pAliqEfetRegIBSUF, 4);
            Valor("vTribRegIBSUF", regular.vTribRegIBSUF);
            Valor("pAliqEfetRegIBSMun", regular.pAliqEfetRegIBSMun, 4);
            Valor("vTribRegIBSMun", regular.vTribRegIBSMun);
            Valor("pAliqEfetRegCBS", regular.pAliqEfetRegCBS, 4);
            Valor("vTribRegCBS", regular.vTribRegCBS);
            Fecha();
        }
        if (m_nota.EhOrgaoPublico) {
            const TTribCompraGov& gov = imposto.TribCompraGov;
            Abre("gTribCompraGov");
            Valor("pAliqIBSUF", gov.pAliqIBSUF, 4);
            Valor("vTribIBSUF", gov.vTribIBSUF);
            Valor("pAliqIBSMun", gov.pAliqIBSMun, 4);
            Valor("vTribIBSMun", gov.vTribIBSMun);
            Valor("pAliqCBS", gov.pAliqCBS, 4);
            Valor("vTribCBS", gov.vTribCBS);
            Fecha();
        }
        Fecha();
    }

    const double vIBS = ibscbs.IBSMun.vIBSMun + ibscbs.IBSUF.vIBSUF;
    if (imposto.IND_GTRANSFCRED == 1) {
        Abre("gTransfCred");
        Valor("vIBS", vIBS);
        Valor("vCBS", ibscbs.CBS.vCBS);
        Fecha();
    }
    if (imposto.IND_GAJUSTECOMPET == 1) {
        Abre("gAjusteCompet");
        Sempre("competApur", imposto.competApur);
        Valor("vIBS", vIBS);
        Valor("vCBS", ibscbs.CBS.vCBS);
        Fecha();
    }
    if (imposto.IND_GESTORNOCRED == 1) {
        Abre("gEstornoCred");
        Valor("vIBSEstCred", ibscbs.vIBSEstCred);
        Valor("vCBSEstCred", ibscbs.vCBSEstCred);
        Fecha();
    }
    if (const TCredPresOper& cred = imposto.CredPresOper; cred.cCredPres > 0) {
        Abre("gCredPresOper");
        Valor("vBCCredPres", cred.vBCCredPres);
        Inteiro("cCredPres", cred.cCredPres, 2);
        for (const auto& [grupo, valores] :
             {std::pair{"gIBSCredPres", cred.IBSCredPres}, std::pair{"gCBSCredPres", cred.CBSCredPres}}) {
            Abre(grupo);
            Valor("pCredPres", valores.pCredPres);
            Valor("vCredPres", valores.vCredPres);
            Fecha();
        }
        Fecha();
    }
    Fecha();
}

void EscritorNFe::TotaisReforma()
{
    if (!m_nota.GeraTagsReforma)
        return;
    if (m_nota.DeveGerarTotaisIS) {
        Abre("ISTot");
        Valor("vIS", m_nota.TotalISeletivo.vIS);
        Fecha();
    }
    const TTotalIBSCBSTot& t = m_nota.TotalIBSCBSTot;
    if (m_nota.DeveGerarTotaisCBSIBS || m_nota.DeveGerarTotaisEstCred) {
        Abre("IBSCBSTot");
        Valor("vBCIBSCBS", t.vBCIBSCBS);
        if (m_nota.DeveGerarTotaisCBSIBS && m_nota.DeveGerarIBSeCBSNosTotais) {
            Abre("gIBS");
            for (const auto& [grupo, vDif, vDevTrib, nome, valor] :
                 {std::tuple{"gIBSUF", t.vDif_IBSUF, t.vDevTrib_IBSUF, "vIBSUF", t.vIBSUF},
                  std::tuple{"gIBSMun", t.vDif_IBSMun, t.vDevTrib_IBSMun, "vIBSMun", t.vIBSMun}}) {
                Abre(grupo);
                Valor("vDif", vDif);
                Valor("vDevTrib", vDevTrib);
                Valor(nome, valor);
                Fecha();
            }
            Valor("vIBS", t.vIBS);
            Valor("vCredPres", t.vCredPresIBS);
            Valor("vCredPresCondSus", t.vCredPresCondSusIBS);
            Fecha();
            Abre("gCBS");
            Valor("vDif", t.vDif_CBS);
            Valor("vDevTrib", t.vDevTrib_CBS);
            Valor("vCBS", t.vCBS);
            Valor("vCredPres", t.vCredPresCBS);
            Valor("vCredPresCondSus", t.vCredPresCondSusCBS);
            Fecha();
        }
        if (m_nota.DeveGerarTotaisEstCred) {
            Abre("gEstornoCred");
            Valor("vIBSEstCred", t.vIBSEstCred);
            Valor("vCBSEstCred", t.vCBSEstCred);
            Fecha();
        }
        Fecha();
    }
    if (t.vNFTot > 0)
        Valor("vNFTot", t.vNFTot);
}
