#include "nfe/reader/secoes.h"

// An item has one of many ICMS groups, each a combination of a few blocks of elements.

namespace {

using Bloco = void (*)(const ElementoXml& grupo, TIcms& icms);

void OperacaoPropria(const ElementoXml& grupo, TIcms& icms)
{
    icms.modBC = DoCodigoXml(grupo.Texto("modBC"), TModDetBaseCalculoICMS::miValorOperacao);
    icms.vBC = grupo.Decimal("vBC");
    icms.pICMS = grupo.Decimal("pICMS");
    icms.vICMS = grupo.Decimal("vICMS");
}

void ReducaoDaBase(const ElementoXml& grupo, TIcms& icms)
{
    icms.pRedBC = grupo.Decimal("pRedBC");
}

void FundoDePobreza(const ElementoXml& grupo, TIcms& icms)
{
    icms.pFCP = grupo.Decimal("pFCP");
    icms.vFCP = grupo.Decimal("vFCP");
}

void BaseDoFundoDePobreza(const ElementoXml& grupo, TIcms& icms)
{
    icms.vBCFCP = grupo.Decimal("vBCFCP");
}

/// `SemCodigo` stands for a `modBCST` that is absent or unknown.
template <TModDetBaseCalculoICMSST SemCodigo>
void Substituicao(const ElementoXml& grupo, TIcms& icms)
{
    icms.modBCST = DoCodigoXml(grupo.Texto("modBCST"), SemCodigo);
    icms.vBCST = grupo.Decimal("vBCST");
    icms.pICMSST = grupo.Decimal("pICMSST");
    icms.vICMSST = grupo.Decimal("vICMSST");
    icms.vBCFCPST = grupo.Decimal("vBCFCPST");
    icms.pFCPST = grupo.Decimal("pFCPST");
    icms.vFCPST = grupo.Decimal("vFCPST");
}

void MargemDaSubstituicao(const ElementoXml& grupo, TIcms& icms)
{
    icms.pMVAST = grupo.Decimal("pMVAST");
    icms.pRedBCST = grupo.Decimal("pRedBCST");
}

void Partilha(const ElementoXml& grupo, TIcms& icms)
{
    icms.pBCOp = grupo.Decimal("pBCOp");
    icms.UFST = grupo.Texto("UFST");
}

void LeDesoneracao(const ElementoXml& grupo, const char* elemento, TIcms& icms)
{
    if (const double valor = grupo.Decimal(elemento); valor > 0) {
        icms.vICMSDeson = valor;
        icms.motDesICMS = grupo.Texto("motDesICMS");
    }
}

void Desoneracao(const ElementoXml& grupo, TIcms& icms)
{
    LeDesoneracao(grupo, "vICMSDeson", icms);
}

/// An exempt item without relief has none, whatever came before it.
void DesoneracaoDoIsento(const ElementoXml& grupo, TIcms& icms)
{
    if (grupo.Decimal("vICMSDeson") <= 0)
        icms.vICMSDeson = 0;
    Desoneracao(grupo, icms);
}

void Diferimento(const ElementoXml& grupo, TIcms& icms)
{
    icms.pDif = grupo.Decimal("pDif");
    icms.vICMSDif = grupo.Decimal("vICMSDif");
}

void Retido(const ElementoXml& grupo, TIcms& icms)
{
    icms.vBCSTRet = grupo.Decimal("vBCSTRet");
    icms.vICMSSTRet = grupo.Decimal("vICMSSTRet");
}

void AliquotaSuportada(const ElementoXml& grupo, TIcms& icms)
{
    icms.pST = grupo.Decimal("pST");
}

void Efetivo(const ElementoXml& grupo, TIcms& icms)
{
    icms.pRedBCEfet = grupo.Decimal("pRedBCEfet");
    icms.vBCEfet = grupo.Decimal("vBCEfet");
    icms.pICMSEfet = grupo.Decimal("pICMSEfet");
    icms.vICMSEfet = grupo.Decimal("vICMSEfet");
    icms.vICMSSubstituto = grupo.Decimal("vICMSSubstituto");
}

void CreditoDoSimples(const ElementoXml& grupo, TIcms& icms)
{
    icms.pCredSN = grupo.Decimal("pCredSN");
    icms.vCredICMSSN = grupo.Decimal("vCredICMSSN");
}

constexpr Bloco ST = Substituicao<TModDetBaseCalculoICMSST::msValorOperacao>;
constexpr Bloco STOuPauta = Substituicao<TModDetBaseCalculoICMSST::msPauta>;

struct Grupo
{
    const char* nome;
    const char* codigo;
    std::vector<Bloco> blocos;
};

/// The single-phase fuel groups (02, 15, 53, 61) are missing on purpose: the model has no place for their values.
const Grupo Grupos[] = {
    {"ICMS00", "CST", {OperacaoPropria, FundoDePobreza}},
    {"ICMS10", "CST", {OperacaoPropria, ST, MargemDaSubstituicao, BaseDoFundoDePobreza, FundoDePobreza}},
    {"ICMSPart", "CST", {OperacaoPropria, ReducaoDaBase, ST, MargemDaSubstituicao, Partilha}},
    {"ICMS20", "CST", {OperacaoPropria, ReducaoDaBase, FundoDePobreza, Desoneracao}},
    {"ICMS30", "CST", {ST, MargemDaSubstituicao, Desoneracao}},
    {"ICMS40", "CST", {DesoneracaoDoIsento}},
    {"ICMS51", "CST", {OperacaoPropria, ReducaoDaBase, Diferimento}},
    {"ICMS60", "CST", {Retido, AliquotaSuportada, Efetivo}},
    {"ICMS70", "CST", {OperacaoPropria, ReducaoDaBase, STOuPauta, MargemDaSubstituicao, Desoneracao}},
    {"ICMS90", "CST", {OperacaoPropria, ReducaoDaBase, STOuPauta, MargemDaSubstituicao}},
    {"ICMSSN101", "CSOSN", {CreditoDoSimples}},
    {"ICMSSN102", "CSOSN", {}},
    {"ICMSSN201", "CSOSN", {ST, CreditoDoSimples}},
    {"ICMSSN202", "CSOSN", {ST}},
    {"ICMSSN500", "CSOSN", {Retido}},
    {"ICMSSN900", "CSOSN", {OperacaoPropria, ST, CreditoDoSimples}},
    {"ICMSST", "CST", {Retido, AliquotaSuportada}},
};

} // namespace

void LeICMS(const ElementoXml& grupos, TVersao versao, TIcms& icms)
{
    for (const auto& [nome, codigo, blocos] : Grupos) {
        const ElementoXml& grupo = grupos[nome];
        if (!grupo.Preenchido(codigo))
            continue;
        icms.CST = grupo.Texto(codigo);
        icms.orig = grupo.Texto("orig");
        for (const Bloco le : blocos)
            le(grupo, icms);
    }
    // Before layout 3.10 an exempt item's relief was called `vICMS`.
    if (versao < TVersao::tv310)
        LeDesoneracao(grupos["ICMS40"], "vICMS", icms);
}
