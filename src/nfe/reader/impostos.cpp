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

/// Reads the variants present in the order of the layout: one not taxed carries only its code, and the one taxed by
/// quantity is never asked for. The layout allows one; a later one would override what an earlier one gave.
template <typename Contribuicao>
void LeVariantes(const ElementoXml& grupo, const QByteArray& nome, Contribuicao& contribuicao,
                 void (*leValores)(const ElementoXml&, Contribuicao&))
{
    for (const char* variante : {"Aliq", "NT", "Outr"}) {
        const ElementoXml& presente = grupo[(nome + variante).constData()];
        if (!presente.Preenchido("CST"))
            continue;
        contribuicao.CST = presente.Texto("CST");
        if (qstrcmp(variante, "NT") != 0)
            leValores(presente, contribuicao);
    }
}

void LeContribuicoes(const ElementoXml& grupos, TImposto& imposto)
{
    LeVariantes(grupos["PIS"], "PIS", imposto.Pis, LeValoresDoPIS<TPIS>);
    LeValoresDoPIS(grupos["PISST"], imposto.PisST);
    LeVariantes(grupos["COFINS"], "COFINS", imposto.Cofins, LeValoresDaCOFINS<TCOFINS>);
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
