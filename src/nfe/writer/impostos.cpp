// The item's IPI, II, PIS and COFINS, the service tax ISSQN and the destination state's ICMS.

#include "nfe/nfe_util.h"
#include "nfe/writer/escritor.h"

#include <QStringList>

#include <cmath>

namespace {

/// The PIS and COFINS codes of "other operations".
constexpr char OutrasOperacoes[] = "49,50,51,52,53,54,55,56,60,61,62,63,64,65,66,67,70,71,72,73,74,75,98,99";

bool EntradaDoExterior(const TProduto& produto)
{
    return produto.CFOP.startsWith(u'3');
}

enum class Variante { Aliquota, NaoTributado, Outras };

/// The variant of PIS or COFINS for the code, and the code it is written with.
std::pair<Variante, QString> VarianteDe(const QString& cst, double base)
{
    const bool aliquota = cst == "01" || cst == "02";
    if (aliquota && base > 0)
        return {Variante::Aliquota, cst};
    if (QStringList{"04", "05", "06", "07", "08", "09"}.contains(cst))
        return {Variante::NaoTributado, cst};
    if (QString(OutrasOperacoes).contains(cst))
        return {Variante::Outras, cst};
    if (aliquota)
        return {Variante::Aliquota, cst};
    return {Variante::NaoTributado, "04"};
}

} // namespace

bool EscritorNFe::ItemDeServico(const TProduto& produto) const
{
    const TISSQN& issqn = produto.Imposto.ISSQN;
    return NaoZero(issqn.vBC) || NaoZero(issqn.vISSQN) || !issqn.cListServ.isEmpty() || !issqn.cSitTrib.isEmpty();
}

void EscritorNFe::Ipi(const TProduto& produto)
{
    const TIPI& ipi = produto.Imposto.IPI;
    const QString cst = ipi.CST;
    static const QStringList tributados{"00", "49", "50", "99"};
    static const QStringList naoTributados{"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"};
    // The schemas want the IPI taxed or not taxed: a code that is neither writes no IPI.
    if (!tributados.contains(cst) && !naoTributados.contains(cst))
        return;
    const bool escreve = ipi.vIPI != 0 || EntradaDoExterior(produto) || cst == "50" || naoTributados.contains(cst);
    if (!escreve)
        return;

    Abre("IPI");
    if (!V400())
        TextoSePreenchido("clEnq", ipi.clEnq);
    TextoSePreenchido("CNPJProd", ipi.CNPJProd);
    TextoSePreenchido("cSelo", ipi.cSelo);
    if (ipi.qSelo > 0)
        Valor("qSelo", ipi.qSelo, 0);
    Texto("cEnq", ipi.cEnq.isEmpty() ? QString("999") : ipi.cEnq);
    if (tributados.contains(cst)) {
        Abre("IPITrib");
        Sempre("CST", cst);
        Valor("vBC", ipi.vBC);
        Valor("pIPI", ipi.pIPI);
        // Under CST 99 the IPI is not charged.
        Valor("vIPI", cst == "99" ? 0 : ipi.vIPI);
        Fecha();
    } else {
        Abre("IPINT");
        Sempre("CST", cst);
        Fecha();
    }
    Fecha();
}

void EscritorNFe::ImpostoImportacao(const TProduto& produto)
{
    const TII& ii = produto.Imposto.II;
    if (ii.vII == 0 && !EntradaDoExterior(produto))
        return;
    Abre("II");
    Valor("vBC", ii.vBC);
    Valor("vDespAdu", ii.vDespAdu);
    Valor("vII", ii.vII);
    Valor("vIOF", ii.vIOF);
    Fecha();
}

void EscritorNFe::PisCofins(const TProduto& produto)
{
    const TImposto& imposto = produto.Imposto;
    const bool somaST = V400() && m_nota.GeraIndSomaPISCOFINSST;
    struct Contribuicao
    {
        const char* grupo;
        const char* aliquota;
        const char* valor;
        QString cst;
        double vBC, p, v;
        double vBCST, pST, vST;
        QString indSomaST;
        const char* nomeIndSomaST;
    };
    const Contribuicao pis{"PIS",
                           "pPIS",
                           "vPIS",
                           imposto.Pis.CST,
                           imposto.Pis.vBC,
                           imposto.Pis.pPIS,
                           imposto.Pis.vPIS,
                           imposto.PisST.vBC,
                           imposto.PisST.pPIS,
                           imposto.PisST.vPIS,
                           imposto.PisST.indSomaPISST,
                           "indSomaPISST"};
    const Contribuicao cofins{"COFINS",
                              "pCOFINS",
                              "vCOFINS",
                              imposto.Cofins.CST,
                              imposto.Cofins.vBC,
                              imposto.Cofins.pCOFINS,
                              imposto.Cofins.vCOFINS,
                              imposto.CofinsST.vBC,
                              imposto.CofinsST.pCOFINS,
                              imposto.CofinsST.vCOFINS,
                              imposto.CofinsST.indSomaCOFINSST,
                              "indSomaCOFINSST"};

    for (const Contribuicao& c : {pis, cofins}) {
        const QString nome = QLatin1String(c.grupo);
        // A code of blanks and control characters is none.
        if (!NFeUtil::SemBrancosNasPontas(c.cst).isEmpty()) {
            const auto [variante, cst] = VarianteDe(c.cst, c.vBC);
            m_xml.writeStartElement(nome);
            const QString sufixo = variante == Variante::Aliquota       ? "Aliq"
                                   : variante == Variante::NaoTributado ? "NT"
                                                                        : "Outr";
            m_xml.writeStartElement(nome + sufixo);
            Sempre("CST", cst);
            if (variante != Variante::NaoTributado) {
                Valor("vBC", c.vBC);
                Valor(c.aliquota, c.p);
                Valor(c.valor, c.v);
            }
            Fecha();
            Fecha();
        }
        if (NaoZero(c.vBCST) || NaoZero(c.pST) || NaoZero(c.vST)) {
            m_xml.writeStartElement(nome + "ST");
            Valor("vBC", c.vBCST);
            Valor(c.aliquota, c.pST);
            Valor(c.valor, c.vST);
            // An unset indicator is no "0" or "1": it is left out.
            if (somaST)
                TextoSePreenchido(c.nomeIndSomaST, c.indSomaST);
            Fecha();
        }
    }
}

void EscritorNFe::Issqn(const TProduto& produto)
{
    const TISSQN& issqn = produto.Imposto.ISSQN;
    Abre("ISSQN");
    Valor("vBC", issqn.vBC);
    Valor("vAliq", issqn.vAliq);
    Valor("vISSQN", issqn.vISSQN);
    Inteiro("cMunFG", issqn.cMunFG, 7);
    Texto("cListServ", issqn.cListServ);
    const bool tributado = NaoZero(issqn.vBC) || NaoZero(issqn.vISSQN);
    if (V200()) {
        Texto("cSitTrib", tributado ? QString(issqn.vISSQN != 0 ? "N" : "I") : issqn.cSitTrib);
        Fecha();
        return;
    }
    if (tributado)
        ValorSePositivo("vDeducao", issqn.vDeducao);
    if (V400() && NaoZero(issqn.vISSRet))
        Valor("vISSRet", issqn.vISSRet);
    // A model without the indicators: the Simples Nacional's own code, else a service that is due.
    const int indISS = issqn.indISS != 0 ? issqn.indISS : m_nota.Emitente.CRT == "1" ? 3 : 1;
    Inteiro("indISS", indISS);
    Inteiro("indIncentivo", issqn.indIncentivo == 1 || issqn.indIncentivo == 2 ? issqn.indIncentivo : 2);
    Fecha();
}

void EscritorNFe::IcmsUFDestino(const TProduto& produto)
{
    if (V200())
        return;
    const TICMSUFDest& uf = produto.Imposto.ICMSUFDest;
    const TIde& ide = m_nota.Identificacao;
    const bool devolucaoInterestadual =
        ide.tpNF == TTipoNota::tnEntrada && ide.finNFe == TFinalidade::fnDevolucaoRetorno
        && m_nota.Destinatario.enderDest.UF != *m_nota.Emitente.enderEmit.UF && NaoZero(uf.vICMSUFRemet);
    if (!NaoZero(uf.pICMSUFDest) && !NaoZero(uf.vFCPUFDest) && !(V400() && devolucaoInterestadual))
        return;
    Abre("ICMSUFDest");
    Valor("vBCUFDest", uf.vBCUFDest);
    if (V400())
        ValorSePositivo("vBCFCPUFDest", uf.vBCFCPUFDest);
    Valor("pFCPUFDest", uf.pFCPUFDest);
    Valor("pICMSUFDest", uf.pICMSUFDest);
    Valor("pICMSInter", uf.pICMSInter);
    Valor("pICMSInterPart", uf.pICMSInterPart);
    Valor("vFCPUFDest", uf.vFCPUFDest);
    Valor("vICMSUFDest", uf.vICMSUFDest);
    Valor("vICMSUFRemet", uf.vICMSUFRemet);
    Fecha();
}
