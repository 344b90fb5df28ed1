#pragma once

// Pieces that the report statements share. Lists are parsed into numbers or quoted codes; one that is neither throws
// `ConversionError`.

#include <QString>

namespace SqlRelatorios {

/// " and " and the condition on the list, or nothing for an empty list. `bloco` cuts long lists.
QString Em(const QString& coluna, const QString& lista, bool codigos, int bloco = 0);
QString ForaDe(const QString& coluna, const QString& lista, bool codigos);
/// The dealerships as a condition on `coluna`; at least one is needed.
QString Revendas(const QString& coluna, const QString& lista);
/// The six key columns of a note, equal between two aliases.
QString ChaveNota(const QString& a, const QString& b);

} // namespace SqlRelatorios
