#pragma once

// A master-detail grid as one flat table: a row for each detail record, at any level, which repeats the fields of the
// root record and leaves those of the levels between empty, and one for each root row without details. A field that
// both have is the detail record's. The filters of the views do not apply.

#include "components/grids/grid_view.h"

class FlatRows : public RowSource
{
public:
    /// The first view is the root. The records must stay as they are for as long as this lives.
    explicit FlatRows(const std::vector<GridView*>& views);

    /// The visible ones of all the views, in order.
    std::vector<GridColumn> Columns() const;

    int RowCount() const override { return int(m_rows.size()); }
    /// Views may repeat a field, so here a field is named by its number.
    int FindField(const QString& name) const override { return name.toInt(); }
    SourceField Describe(int field) const override { return m_fields[field]; }
    Value Cell(int row, int field) const override;

private:
    /// The root record's row, then the detail record's when there is one.
    using FlatRow = std::vector<GridRow>;
    /// The detail records below one root row, at any depth.
    using DetailsByView = QHash<const GridView*, std::vector<GridRow>>;

    void GatherDetails(const GridView& view, const GridRow& row, DetailsByView& details);
    void AddFields(const GridView& view);

    std::vector<FlatRow> m_rows;
    std::vector<SourceField> m_fields;
    /// Keeps the rows alive that a view makes for each master.
    QHash<const GridView*, std::vector<std::shared_ptr<RowSource>>> m_sources;
};
