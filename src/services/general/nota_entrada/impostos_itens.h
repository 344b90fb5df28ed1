#pragma once

// The item-tax stage of the consolidation, one class over the run whose steps lie in two files: the pass over the
// items with each item's own ICMS, its reduced base and anticipated ICMS (impostos_itens.cpp), and the freight
// group, the ICMS base, the retained ICMS, the PIS/COFINS and the ICMS on imports (impostos_frete_retido.cpp).

#include "services/functions/taxes/icms.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/nota_entrada/etapa_itens.h"

#include <vector>

namespace NotaEntrada {

/// The greatest of a member so far; the first item wins a tie.
template <typename Membro>
inline void Designa(int& designado, const std::vector<RItemLista>& itens, int indice, Membro membro)
{
    if (designado < 0 || membro(itens[indice]) > membro(itens[designado]))
        designado = indice;
}

/// A freight-group part: its member, tax code, rate and base percentage, and the sum of its ICMS.
struct TParteFrete
{
    Centavos RItemLista::*membro;
    int codigo = 0;
    double aliquota = 0;
    double pctBase = 0;
    Centavos TSomasNotaEntrada::*soma;
    /// Freight and packaging round their ICMS half away from zero, insurance and charges half-even.
    bool arredondaLonge = false;
};

class TCalculoImpostos : TEtapaItens
{
public:
    TCalculoImpostos(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);

    void Calcula();

private:
    // --- The nested routines of the item being calculated.

    double ValorLiquido(const RItemLista& it) const { return it.Vlr_Total - it.Vlr_Desc.EmReais(); }
    double ValorBase(const RItemLista& it) const { return brutoRena ? it.Vlr_Total : ValorLiquido(it); }
    static Centavos GrupoFrete(const RItemLista& it);

    double BaseICMSRetidoItem(const RItemLista& it, bool somaFretePF) const;

    double ValorICMSRetidoItem(const RItemLista& it, bool descontaFretePF, bool descontaFCP, double base,
                               double aliquota) const;

    void CalculaFCPItem(RItemLista& it, double base, double pctFCP) const;

    bool SubtipoDT() const { return n.SubtipoTransacao == "D" || n.SubtipoTransacao == "T"; }

    double PctBaseCodTributacao(int codigo) const;

    Impostos::TICMSFSEE ICMSFSEE(const RItemLista& it, double valor, double aliquota, int codigo) const;

    // --- The steps, for one item.

    void CalculaItem(int i, bool ultimo);

    /// Step 2's own ICMS of an operation-kind-1 item, in currency, from `icms` as step 1 left it.
    double ICMSProprio(RItemLista& it, double icms, bool ultimo);

    /// Step 2's reduced-base split, with `Vlr_ICMS` in cents; answers the full value, which step 11 may take as the
    /// base.
    double BaseReduzida(RItemLista& it);

    /// Step 3.
    void ICMSAntecipado(RItemLista& it) const;

    /// Step 6: freight, insurance, charges and packaging, in the order of the note's fields.
    std::vector<TParteFrete> PartesFrete(const RItemLista& it) const;

    /// Step 7.
    void GrupoFreteInteiro(RItemLista& it, const TParteFrete& frete);

    /// Step 8; answers the part's base (0 when it is under substitution or has no member).
    double ParteFrete(RItemLista& it, const TParteFrete& parte);

    /// Step 11.
    void BaseICMS(RItemLista& it, double valorCheio) const;

    /// Step 16.
    void PisCofinsFrete(RItemLista& it);

    /// Step 17.
    void ICMSRetido(RItemLista& it, int i);

    /// Step 18.
    void ICMSRetidoARecolher(RItemLista& it);

    /// Step 21, for PIS or COFINS.
    void PisCofinsItem(RItemLista& it, double baseValor, double RItemLista::*base, Centavos RItemLista::*valor,
                       double lido, double pctBase, double pct, double importado, bool pis);

    /// Step 21's value in currency outside the XML-values-only mode and a return; `v` when no rule sets it.
    double PisCofinsCalculado(RItemLista& it, double baseValor, double RItemLista::*base, double v, double pctBase,
                              double pct, double importado, bool pis);

    /// Step 22.
    void ICMSImportacao(RItemLista& it);

    const bool xml;
    /// The items' own ICMS before the last item, which takes what the note declares beyond it.
    double m_somaICMS = 0;
    double m_retidoRepartido = 0;
};

} // namespace NotaEntrada
