#pragma once

// The parts that customers wait for. Once an entry has marked its requests as arrived (or partly arrived), the
// received quantity is handed to the waiting work orders and counter attendances, oldest request first and never
// more than arrived; excluding the entry takes the allocation back.

#include "billing/stock/execucao_estoque.h"

#include <vector>

struct TLinhaNota;

/// Allocates `quantidade` of `item` received against `pedido` to its arrived requests. False when there was none
/// to handle, or when a scheduled workshop visit stops the allocation.
bool AtualizaItemPendente(TExecucaoEstoque& execucao, int empresa, int revendaPedido, bool comprometimento,
                          double quantidade, int pedido, int item);

/// Ties the requests of the session's dealership for `item` that have no order to `pedido`, oldest first, as long
/// as `quantidade` lasts.
void VinculaPedidoPendencias(TExecucaoEstoque& execucao, int item, int pedido, double quantidade);

/// An entry's lines whose received quantity goes to requests: once per order dealership, order and item, with
/// the quantity of all those lines.
struct TRecebimentoPedido
{
    int revendaPedido = 0;
    int pedido = 0;
    int item = 0;
    double quantidade = 0;
};
std::vector<TRecebimentoPedido> RecebimentosDePedido(const std::vector<TLinhaNota>& linhas);

/// Excluding an entry: its requests wait again, and what they had been given comes off the work orders and
/// counter attendances.
void DesfazAlocacao(TExecucaoEstoque& execucao, const std::vector<TLinhaNota>& linhas);
