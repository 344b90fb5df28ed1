#pragma once

// A dealership may sell parts from price tables of its own: PEC_PARAMETRO names, for each of the item's four price
// columns, the table of PEC_TABELA_PRECO_ITEM to use. Queries are written against the item's columns and rewritten
// here.

#include <QString>

namespace QELUtils {

/// The table's price, or the item's own when the table has none, under the column's name. An empty `alias` stands for
/// PEC_ITEM_ESTOQUE.
QString MontaPrecoTabelaSQL(const QString& coluna, const QString& alias, int revenda);

/// Replaces the price columns that a text reads, up to its last GROUP BY. Left as it is: a text that does not name
/// " PEC_ITEM_ESTOQUE" in upper case, one that already reads the price table as PTP or ZZY and, unless
/// `comParametros`, one with a ":name" marker. Bind with "?" wherever the dealership's prices must apply.
QString AjustaPrecoTabelaSQL(const QString& sql, int revenda, bool comParametros);

} // namespace QELUtils
