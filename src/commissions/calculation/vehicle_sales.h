#pragma once

// The vehicle sales of the period's notes, put together in memory from the notes read once per run, their vehicle
// lines, and the vehicles, proposals and payments read whole, as the query would: a row for every vehicle line,
// seller and proposal of the note's contact, in the order in which the query would give them.

#include "commissions/calculation/vehicle_documents.h"

struct TVendasVeiculos
{
    /// The note's transaction is one of these.
    TChaves transacoes;
    /// The payment conditions that count for commission, by company and condition.
    TChaves condicoes;
    /// On paid value: a row for each payment within the period of a title of the note's operation.
    bool comPagamentos = false;
};

/// The rule's sales by the date of their notes, in the order of the query, for the rule's sellers.
std::vector<TDocumentoVeiculo> JuntaVendasVeiculos(const TSelecao& selecao, const TRegraVeiculo& regra,
                                                   const TVendasVeiculos& vendas);

/// A costing line as its formula's line FL describes it, but for the vehicle's value.
TLinhaCusteio LinhaDaFormula(const TRegistro& linha);

using TCusteio = QHash<std::pair<int, QString>, QList<TLinhaCusteio>>;

/// For a rule that does not go by the delivery date: the costing lines of every vehicle of the period's notes and of
/// the direct sales of the period, by the company and vehicle of the costing, each vehicle's in the table's order.
TCusteio JuntaCusteio(const TSelecao& selecao, const TRegraVeiculo& regra);

/// The same for the history of the costing lines on which the rule pays.
void JuntaFormulaCusteio(const TSelecao& selecao, const TRegraVeiculo& regra,
                         QHash<QString, QList<TLinhaFormulaCusteio>>& formulaCusteio);
