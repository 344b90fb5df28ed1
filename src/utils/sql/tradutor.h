#pragma once

// The suite writes each SQL text once, in Oracle's dialect. Before it runs, a text gets the dealership's own parts
// prices and, for SQL Server only, a textual translation. The content of literals is never touched.

#include "utils/sql/tabela_preco.h"

namespace QELUtils {

/// `bancoDados` is the database kind as the configuration spells it. A text with ":name" markers gets the dealership's
/// prices only when `precoComParametros` is set; "?" markers never stand in the way and keep their order.
QString ConverteSQLBanco(const QString& sql, const QString& bancoDados, int revenda, bool precoComParametros);

} // namespace QELUtils

namespace ZavorUtilsComponentes {

using QELUtils::AjustaPrecoTabelaSQL;
using QELUtils::MontaPrecoTabelaSQL;

/// The record picker's translation. On SQL Server it removes every blank between an aggregate's name and its
/// parenthesis, and puts every join condition in parentheses, also one that no further join or WHERE follows.
QString ConverteSQLBanco(const QString& sql, const QString& bancoDados, int revenda, bool precoComParametros);

} // namespace ZavorUtilsComponentes
