#pragma once

#include "platform/value.h"

#include <vector>

class Dataset;
class Field;

/// Names one record for as long as its dataset stays loaded, whatever the order and the filter: a bookmark.
using RowId = int;
inline constexpr RowId NoRow = -1;

/// One value per field, by the field's index. Those missing at the end are null.
using Cells = std::vector<Value>;

inline Value CellAt(const Cells& cells, int index)
{
    return index < std::ssize(cells) ? cells[index] : Value();
}

/// A cheap view of one record's cells, calculated ones included. Valid until its dataset's rows change.
class Row
{
public:
    Row(const Dataset& dataset, RowId id, const Cells& cells) : m_dataset(&dataset), m_id(id), m_cells(&cells) {}

    RowId Id() const { return m_id; }

    Value operator[](const Field& field) const;
    Value operator[](int field) const;
    /// Throws when there is no such field.
    Value operator[](const QString& name) const;

private:
    const Dataset* m_dataset;
    RowId m_id;
    const Cells* m_cells;
};
