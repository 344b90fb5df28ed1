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
/// the quantity of all those lines. The item is the one that stands for the line's (its substitute), whose requests
/// the receipt marked as arrived.
struct TRecebimentoPedido
{
    int revendaPedido = 0;
    int pedido = 0;
    int item = 0;
    double quantidade = 0;
};
std::vector<TRecebimentoPedido> RecebimentosDePedido(const TExecucaoEstoque& execucao,
                                                     const std::vector<TLinhaNota>& linhas);

/// Excluding an entry: the requests it served wait again, and what it gave them (as its allocation recorded it)
/// comes off the work orders and counter attendances; what other entries gave stays.
void DesfazAlocacao(TExecucaoEstoque& execucao);

/// The contact's work order is closed, or the part of it that the request's kind of service stands for is.
/// `chave` holds EMPRESA, REVENDA, CONTATO and SOLICITACAO.
bool OrdemFechada(const TExecucaoEstoque& execucao, const class Parameters& chave);

/// What a counter line shows as available: the parts library's available quantity of the item.
double DisponivelBalcao(const TExecucaoEstoque& execucao, int empresa, int revenda, int item);
