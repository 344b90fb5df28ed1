#include "nfe/reader/secoes.h"

namespace {

void LeIPI(const ElementoXml& grupos, TIPI& ipi)
{
    if (const ElementoXml& tributado = grupos["IPITrib"]; tributado.Preenchido("CST")) {
        ipi.CST = tributado.Texto("CST");
        ipi.vBC = tributado.Decimal("vBC");
        ipi.pIPI = tributado.Decimal("pIPI");
        ipi.vIPI = tributado.Decimal("vIPI");
    }
    if (const ElementoXml& naoTributado = grupos["IPINT"]; naoTributado.Preenchido("CST"))
        ipi.CST = naoTributado.Texto("CST");
}

template <typename Pis>
void LeValoresDoPIS(const ElementoXml& grupo, Pis& pis)
{
    pis.vBC = grupo.Decimal("vBC");
    pis.pPIS = grupo.Decimal("pPIS");
    pis.vPIS = grupo.Decimal("vPIS");
}

template <typename Cofins>
void LeValoresDaCOFINS(const ElementoXml& grupo, Cofins& cofins)
{
    cofins.vBC = grupo.Decimal("vBC");
    cofins.pCOFINS = grupo.Decimal("pCOFINS");
    cofins.vCOFINS = grupo.Decimal("vCOFINS");
}

/// The variant of PIS or COFINS that an item has. The one taxed by quantity is never asked for.
const ElementoXml* Variante(const ElementoXml& grupos, std::initializer_list<const char*> nomes)
{
    const ElementoXml* presente = nullptr;
    for (const char* nome : nomes) {
        if (grupos[nome].Preenchido("CST"))
            presente = &grupos[nome];
    }
    return presente;
}

void LeContribuicoes(const ElementoXml& grupos, TImposto& imposto)
{
    if (const ElementoXml* pis = Variante(grupos["PIS"], {"PISAliq", "PISNT", "PISOutr"})) {
        imposto.Pis.CST = pis->Texto("CST");
        LeValoresDoPIS(*pis, imposto.Pis);
    }
    LeValoresDoPIS(grupos["PISST"], imposto.PisST);

    if (const ElementoXml* cofins = Variante(grupos["COFINS"], {"COFINSAliq", "COFINSNT", "COFINSOutr"})) {
        imposto.Cofins.CST = cofins->Texto("CST");
        LeValoresDaCOFINS(*cofins, imposto.Cofins);
    }
    LeValoresDaCOFINS(grupos["COFINSST"], imposto.CofinsST);
}

void LeISSQN(const ElementoXml& grupo, TISSQN& issqn)
{
    issqn.vBC = grupo.Decimal("vBC");
    issqn.vAliq = grupo.Decimal("vAliq");
    issqn.vISSQN = grupo.Decimal("vISSQN");
    issqn.cMunFG = grupo.Inteiro("cMunFG");
    issqn.cListServ = grupo.Texto("cListServ");
    issqn.cSitTrib = grupo.Texto("cSitTrib");
    issqn.vISSRet = grupo.Decimal("vISSRet");
}

} // namespace

void LeOutrosImpostos(const ElementoXml& grupos, TImposto& imposto)
{
    imposto.II.vII = grupos["II"].Decimal("vII");
    imposto.II.vDespAdu = grupos["II"].Decimal("vDespAdu");
    LeIPI(grupos["IPI"], imposto.IPI);
    LeContribuicoes(grupos, imposto);
    LeISSQN(grupos["ISSQN"], imposto.ISSQN);
}
