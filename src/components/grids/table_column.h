#pragma once

#include "components/grids/grid_view.h"

/// A column of a view, tied to a field of one source. Void once the view changes.
struct TableColumn
{
    const GridColumn* definition = nullptr;
    const RowSource* source = nullptr;
    /// -1 when the source has no such field: the cells are then empty.
    int field = -1;
    /// That of `ValueAt`.
    ValueType type = ValueType::Text;
    QString caption;
    /// The column's pattern, or else the field's.
    QString format;
    Qt::Alignment alignment;
    bool checkBox = false;
    bool editable = false;
    /// Whether the cells are what the source stores in the field.
    bool stored = false;
    GridView::RowHook<QString> text;
    GridView::RowHook<QIcon> icon;

    /// What the cell stands for: a Boolean in a check box, and the text where a hook gives one.
    Value ValueAt(int row) const;
    QString TextAt(int row) const { return Format(ValueAt(row)); }
    QString Format(const Value& value) const;
};

TableColumn BindColumn(const GridView& view, const RowSource& source, const GridColumn& column);
