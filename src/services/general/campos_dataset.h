#pragma once

// Fields of one dataset copied into another, and the lists of field names that the report export builds.
//
// Calculated and lookup fields need no persistent copy of the query's fields here: `Dataset::AddCalculatedField` and
// `Dataset::AddLookupField` put them beside the fields that a query brings.

#include <QString>

class Dataset;
class TdmConexao;

/// Gives `destino` one field, of the same type and size, per field of `origem`, in order. A type that the suite's
/// report datasets do not hold (time of day, Boolean) is reported and stops the copy there; the fields before it stay.
/// False when the copy stopped.
bool PreparaCamposSds(const Dataset& origem, Dataset& destino);
/// The same over the fields of a query.
bool PreparaCamposSds(TdmConexao& conexao, const QString& comando, Dataset& destino);

/// Whether `campo` is an item of a list such as "'NOME','CIDADE'" or "NOME, CIDADE": items are cut at commas,
/// trimmed and freed of their single quotes, then compared with case.
bool EncontrouCampo(const QString& lista, const QString& campo);
