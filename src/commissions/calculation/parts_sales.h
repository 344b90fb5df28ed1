#pragma once

// The billed parts sales of the period, put together in memory. The notes, their sellers and their items are read
// once per run for all parts rules, the small tables of codes and names whole, and each rule joins, filters and groups
// them here as a query would: a row for every seller and note, or item, with the sums of its items.

#include "commissions/calculation/parts_documents.h"

struct TVendasPecas
{
    /// The note's transaction is one of these.
    TChaves transacoes;
    /// When set, an item counts only if a promotion of these keys (company, dealership, department, promotion) in
    /// force on the note's date covers it, or only if none does.
    std::optional<TChaves> promocoes;
    bool somentePromocao = false;
    bool porItem = false;
    bool comCodigoDoItem = false;
    /// The notes are returns: credited to the sellers of the sale that each undoes, unless that note restated a till
    /// coupon or carried services, whenever it was billed.
    bool devolucoes = false;
};

/// For the rule's sellers, in the order of seller, date, note and item; `regra` gives the rest of the selection.
/// A sale is "VP", a return "DP".
std::vector<TDocumentoPecas> JuntaVendasPecas(const TSelecao& selecao, const TRegraPecas& regra,
                                              const TVendasPecas& vendas);
