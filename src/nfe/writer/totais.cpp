// The group `total`, copied from the note's totals.

#include "nfe/writer/escritor.h"

#include <cmath>

bool EscritorNFe::ZeraIpiTotal() const
{
    // An item under CST 99 charges no IPI; the total is only zero when no other item charges it either.
    const auto isento = [](const TProduto& p) { return *p.Imposto.IPI.CST == "99"; };
    const auto cobra = [&](const TProduto& p) { return !isento(p) && p.Imposto.IPI.vIPI > 0.001; };
    return std::ranges::any_of(m_nota.Produtos, isento) && std::ranges::none_of(m_nota.Produtos, cobra);
}

void EscritorNFe::Totais()
{
    const TTotalICMS& t = m_nota.TotalICMS;
    Abre("total");
    Abre("ICMSTot");
    Valor("vBC", t.vBC);
    Valor("vICMS", t.vICMS);
    if (!V200()) {
        Valor("vICMSDeson", t.vICMSDeson);
        // The FCP of an interstate sale to a consumer who pays no ICMS goes to the state of destination.
        const bool fcpNoDestino = V310() || !m_d.deveGerarFCP;
        if (NaoZero(t.vFCPUFDest))
            Valor("vFCPUFDest", fcpNoDestino ? t.vFCPUFDest : 0);
        if (NaoZero(t.vICMSUFDest))
            Valor("vICMSUFDest", t.vICMSUFDest);
        if (NaoZero(t.vICMSUFRemet))
            Valor("vICMSUFRemet", t.vICMSUFRemet);
        if (V400())
            Valor("vFCP", fcpNoDestino ? 0 : t.vFCP);
    }
    Valor("vBCST", t.vBCST);
    Valor("vST", t.vST);
    if (V400()) {
        Valor("vFCPST", t.vFCPST);
        Valor("vFCPSTRet", t.vFCPSTRet);
    }
    Valor("vProd", t.vProd);
    Valor("vFrete", t.vFrete);
    Valor("vSeg", t.vSeg);
    Valor("vDesc", t.vDesc);
    Valor("vII", t.vII);
    Valor("vIPI", ZeraIpiTotal() ? 0 : t.vIPI);
    if (V400())
        Valor("vIPIDevol", t.vIPIDevol);
    Valor("vPIS", t.vPIS);
    Valor("vCOFINS", t.vCOFINS);
    Valor("vOutro", t.vOutro);
    Valor("vNF", t.vNF);
    Fecha();

    // The schemas refuse zeros in the service and withholding totals: what rounds to zero is left out.
    const TTotalISSQN& s = m_nota.TotalISSQN;
    if (std::abs(s.vServ) >= 0.005) {
        Abre("ISSQNtot");
        Valor("vServ", s.vServ);
        ValorSeNaoZero("vBC", s.vBC);
        ValorSeNaoZero("vISS", s.vISS);
        ValorSeNaoZero("vPIS", s.vPIS);
        ValorSeNaoZero("vCOFINS", s.vCOFINS);
        if (!V200()) {
            Data("dCompet", m_nota.Identificacao.dhEmi.date());
            if (s.vDeducao > 0)
                ValorSeNaoZero("vDeducao", s.vDeducao);
        }
        if (V400() && NaoZero(s.vISSRet))
            ValorSeNaoZero("vISSRet", s.vISSRet);
        Fecha();
    }

    const TTotalRetencaoTributos& r = m_nota.TotalRetencaoTributos;
    const std::pair<const char*, double> retidos[] = {
        {"vRetPIS", r.vRetPIS}, {"vRetCOFINS", r.vRetCOFINS}, {"vRetCSLL", r.vRetCSLL}, {"vBCIRRF", r.vBCIRRF},
        {"vIRRF", r.vIRRF},     {"vBCRetPrev", r.vBCRetPrev}, {"vRetPrev", r.vRetPrev}};
    if (std::ranges::any_of(retidos, [](const auto& par) { return std::abs(par.second) >= 0.005; })) {
        Abre("retTrib");
        for (const auto& [nome, valor] : retidos)
            ValorSeNaoZero(nome, valor);
        Fecha();
    }
    if (V400())
        TotaisReforma();
    Fecha();
}
