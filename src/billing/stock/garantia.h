#pragma once

// The maker's warranty orders of a Renault dealership ("new warranty" on): an order of type 'G' brings parts for a
// workshop request. The request decides how the line moves the stock: a request marked without stock books the part
// straight onto the work order (accounting and budgeted quantities together), order types 450, 480 and 490 are not
// refused for lack of stock, and type 480 moves the manufacturing quantity instead of the accounting one.

#include "billing/stock/execucao_estoque.h"

#include "platform/value.h"

struct TLinhaNota;

/// The workshop request behind a warranty order line; all empty and 0 when there is none.
struct TGarantiaRenault
{
    int tipoPedido = 0;
    bool semEstoque = false;
    int contato = 0;
    int solicitacao = 0;
    int lancamento = 0;
    int nroOs = 0;
    Value quantidade;
    Value valDesconto;
    Value perDesconto;
    Value valUnitario;
    Value tipoDesconto;
    int indtot = 1;
    /// The seller of the request's attendance and the request's service kind.
    int vendedor = 0;
    Value tipoServico;

    /// The order types that a lack of stock does not refuse.
    bool DispensaDisponibilidade() const { return tipoPedido == 450 || tipoPedido == 480 || tipoPedido == 490; }
};

/// Whether `pedido` (of the invoice company and `revendaPedido`) is a warranty order.
bool PedidoGarantia(const TExecucaoEstoque& execucao, int revendaPedido, int pedido);

/// The request of the warranty order line of `item`.
TGarantiaRenault LeGarantiaRenault(const TExecucaoEstoque& execucao, int revendaPedido, int pedido, int item);

/// An entry billed against a warranty order keeps the order type and the without-stock mark on its line.
void MarcaGarantiaNaLinha(TExecucaoEstoque& execucao, const TLinhaNota& linha, const TGarantiaRenault& garantia);

/// A line marked without stock: an entry allocates the request and puts a part line on the work order; its
/// reversal takes them back.
void MovimentaGarantiaSemEstoque(TExecucaoEstoque& execucao, const TGarantiaRenault& garantia, int item, double q);
