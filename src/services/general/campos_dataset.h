#pragma once

// Fields of one dataset copied into another, and the lists of field names that the report export builds.
//
// Calculated and lookup fields need no persistent copy of the query's fields here: `Dataset::AddCalculatedField` and
// `Dataset::AddLookupField` put them beside the fields that a query brings.

#include "platform/data/field.h"

#include <QString>

class Dataset;
class TdmConexao;

// A field added after the dataset's last, named `Nome` and labelled `Rotulo`, its value given by `calculo`.

Field& IncluiCampoInteiroCalculado(Dataset& MDataSet, const QString& Nome, const QString& Rotulo,
                                   Field::Calculation calculo);
/// The platform's integers are 64 bits wide.
Field& IncluiCampoLargeIntCalculado(Dataset& MDataSet, const QString& Nome, const QString& Rotulo,
                                    Field::Calculation calculo);
Field& IncluiCampoDataCalculado(Dataset& MDataSet, const QString& Nome, const QString& Rotulo,
                                Field::Calculation calculo);
/// Shown with `Mascara`, a number pattern such as "#,##0.00"; without one, with `Precisao` significant digits.
Field& IncluiCampoFloatCalculado(Dataset& MDataSet, const QString& Nome, const QString& Mascara, const QString& Rotulo,
                                 int Precisao, Field::Calculation calculo);
Field& IncluiCampoStringCalculado(Dataset& MDataSet, const QString& Nome, const QString& Rotulo, int Tamanho,
                                  Field::Calculation calculo);
/// `LkCampoResultado` of the row of `LkMDataSet` whose `LkCampoChave` equal this row's `CampoChave` (lists
/// separated by ";").
Field& IncluiCampoStringLookUp(Dataset& MDataSet, const Dataset& LkMDataSet, const QString& Nome, const QString& Rotulo,
                               const QString& CampoChave, const QString& LkCampoChave, const QString& LkCampoResultado,
                               int Tamanho);

/// A data field that holds a child dataset (`Field::NestedDataset`).
Field& IncluiCampoDataSet(Dataset& MDataSet, const QString& Nome, const QString& Rotulo);

/// Gives `destino` one field, of the same type and size, per field of `origem`, in order. A type that the suite's
/// report datasets do not hold (time of day, Boolean) is reported and stops the copy there; the fields before it stay.
/// False when the copy stopped.
bool PreparaCamposSds(const Dataset& origem, Dataset& destino);
/// The same over the fields of a query.
bool PreparaCamposSds(TdmConexao& conexao, const QString& comando, Dataset& destino);

/// Whether `campo` is an item of a list such as "'NOME','CIDADE'" or "NOME, CIDADE": items are cut at commas,
/// trimmed and freed of their single quotes, then compared with case.
bool EncontrouCampo(const QString& lista, const QString& campo);
