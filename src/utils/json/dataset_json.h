#pragma once

// Datasets as JSON arrays of row objects, and the request to write rows to a table.
//
// A row has one member per field, in the fields' order and named in lower case; boolean and time fields are left out.
// Saved screens hold two oddities: an empty dataset is one all-null row, and an empty memo is one blank.

#include "platform/data/dataset.h"
#include "utils/json/json.h"

/// Adds the current record's fields and answers how many are not null.
int FieldsToJsonObject(const Dataset& dataset, TJsonNameTable& target, bool includeNulls);
/// The array of the visible rows or, with a `key`, an object that holds it under that name. The dataset does not move.
IJsonNode DataSetToJsonObject(const Dataset& dataset, const QString& key = {}, bool onlyCurrent = false);
/// The same as standard JSON text.
QString DataSetToJsonString(const Dataset& dataset, const QString& key = {}, bool onlyCurrent = false);

/// Replaces the records by `rows`, an array or its text, and drops the filter. Members without a field are skipped, and
/// so are all-null rows. Throws when it is no array or a value does not suit its field; the records before it stay.
void DataSetFromJson(Dataset& dataset, const IJsonNode& rows);

namespace QELUtils {

/// `{"tabela": "T", "where": "A,B", "acao": "E", "dataset": [{"A": 1, "B": "x"}]}`
struct PedidoTabela
{
    QString tabela;
    /// The key columns, separated by commas; empty for the table's primary key.
    QString where;
    /// "E" deletes the rows; anything else writes them.
    QString acao;
    /// One text field per member name. Values keep their JSON text, so numbers have a decimal point; null is null.
    std::unique_ptr<Dataset> dataset;
};

/// Throws unless the text is an object with "tabela" and an array "dataset".
PedidoTabela LeJSONTabela(const QString& texto);

/// Gives the dataset those fields (by default, a text field per member name) and a record per element of the array.
/// An empty text does nothing.
void PreencheDataSetJSON(Dataset& dataset, const QString& texto, const std::vector<FieldDef>& campos = {});

} // namespace QELUtils
