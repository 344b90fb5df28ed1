#pragma once

// The statement that lists, item by item, the invoice movements of a parts fulfilment operation: sales of stock kept
// for the partner, kind "X" (stock items and free-description items), and the fulfilment transfers, kind "S". Three
// selects of the same 39 columns joined by "union all".

#include <QString>

struct TQtdFulfillment
{
    int pEmpresa = 0;
    /// Dealerships, separated by commas; only whole numbers are taken.
    QString pRevenda;
    /// Above 0: that item alone, and the range is left out.
    int pItemEstoque = 0;
    /// Sets no lower bound; the upper one needs both dates.
    QString pDataInicial;
    /// A date literal of the database's dialect.
    QString pDataFinal;
    QString pTipoFulfillment;
    /// The table expression of the item's dealership data, as alias PIR; empty for `PEC_ITEM_REVENDA`, and then
    /// `pAnoMesTabela` is left out.
    QString pTabela;
    /// Item codes, separated by commas; only whole numbers are taken.
    QString sPfPecas;
    /// An extra condition on the stock items' part, after the status.
    QString pAnoMesTabela;
    /// The first and last items of a range; 0 leaves that bound open.
    int PPItem = 0;
    int PUItem = 0;
};

/// `tipoTransacaoFulfill` is the transaction type of the dealership's fulfilment transfers. Throws `ConversionError`
/// for a list that holds anything but whole numbers.
QString MontaSQLQtdFulfillment(const TQtdFulfillment& consulta, const QString& tipoTransacaoFulfill);
