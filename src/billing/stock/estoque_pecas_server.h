#pragma once

// The stock of the parts department. `AtualizaEstoqueNotaFiscal` applies one invoice to the items' stock: billing
// ("N") moves it, cancelling ("C") and excluding ("E") move it back with every sign swapped, so that billing and
// then cancelling gives back every quantity, cost and counter exactly.
//
// Whole or nothing: a movement runs inside the caller's transaction (opening one when there is none) behind a
// savepoint, and any answer other than 0 leaves the stock as it was. The module keeps no state between calls but
// the last refusal's text.

#include "billing/stock/execucao_estoque.h"

#include <QString>

class Database;

namespace Impostos {
class TMediaImpostos;
}

class TdmEstoquePecasServer
{
public:
    /// `media` rebuilds the items' moving-average taxes after a stock adjustment.
    TdmEstoquePecasServer(TContextoEstoque contexto, const Impostos::TMediaImpostos& media)
        : m_contexto(std::move(contexto)), m_media(media)
    {}

    /// 0 success; 1 the stock of an item does not allow the reversal; 2 an item has a negative quantity; 3 an
    /// error. On 1, 2 and 3 the message is in `UltimoErro`.
    int AtualizaEstoqueNotaFiscal(Database& conexao, const TArgumentosEstoque& argumentos);

    const QString& UltimoErro() const { return m_ultimoErro; }

    /// Has the second parts library adjust the item's stock as of `data`, then rebuilds the item's moving-average
    /// taxes of that day. `flag` is passed on to the library.
    void AcertaEstoqueItem(Database& conexao, int empresa, int revenda, int item, const QDate& data,
                           bool flag = false) const;

private:
    void Executa(TExecucaoEstoque& execucao);

    TContextoEstoque m_contexto;
    const Impostos::TMediaImpostos& m_media;
    QString m_ultimoErro;
};
