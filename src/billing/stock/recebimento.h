#pragma once

// The entry side of a stock line: goods that arrive against a purchase order lower what is on order, close the
// order's lines, serve the customers' requests that wait for them (oldest first) and tell those who asked; a normal
// purchase also prices the item from its cost and records the last purchase.

#include "billing/stock/execucao_estoque.h"

struct TLinhaNota;

/// What a line's values give the purchase side.
struct TValoresCompra
{
    double custoUnitario = 0;
    double precoUnitario = 0;
    double custoUltimaAquisicao = 0;
};

/// The ordered quantity of the item goes down by the line's quantity, not below 0.
void BaixaQuantidadePedida(TExecucaoEstoque& execucao, const TLinhaNota& linha, int item);

/// Sale prices from the purchase cost where the item's group asks for it, and the last purchase.
void PrecoAutomatico(TExecucaoEstoque& execucao, const TLinhaNota& linha, int item, const TValoresCompra& valores);

/// The receipt of an entry line: price divergences, the order's lines, and, unless `repeteAnterior` (the previous
/// line had the same item and order), the requests served and the arrival notices.
void RecebePedido(TExecucaoEstoque& execucao, const TLinhaNota& linha, int item, bool repeteAnterior);

/// Puts a notice in the recipient's internal mail at the run's notice moment, which goes back a second at a time
/// until the sender has sent that recipient nothing at that moment.
void GravaAviso(TExecucaoEstoque& execucao, int origem, int destino, const QString& assunto, const QString& texto);
