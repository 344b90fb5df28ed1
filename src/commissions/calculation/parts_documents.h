#pragma once

// What a parts rule reads: the billed sales and returns of the period, and how their operations were paid.

#include "commissions/calculation/parts_taxes.h"

#include <set>

/// A note, or one item of it, for one of its sellers. The values of a return are still positive here.
struct TDocumentoPecas
{
    /// Everything that describes the document; the calculator adds the amounts.
    TAnaliticoPecas analitico;
    int numeroNota = 0;
    /// With freight, less the discount.
    double valorVenda = 0;
    double desconto = 0;
    double custo = 0;
    double frete = 0;
    double quantidade = 0;
    TValoresImpostosPecas impostos;
};

struct TDocumentosPecas
{
    std::vector<TDocumentoPecas> vendas;
    std::vector<TDocumentoPecas> devolucoes;
    /// The billing operations paid under one of the rule's cash conditions, and under one of its term conditions.
    std::set<TNumeroNaRevenda> operacoesAVista;
    std::set<TNumeroNaRevenda> operacoesAPrazo;
};

TDocumentosPecas BuscaDocumentos(const TSelecao& selecao, const TRegraPecas& regra);
