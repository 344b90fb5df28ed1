#include "components/grids/export/flat_rows.h"

#include <ranges>

FlatRows::FlatRows(const std::vector<GridView*>& views)
{
    const GridView& root = *views.front();
    for (int row = 0; row < root.Source()->RowCount(); ++row) {
        const GridRow master{root.Source().get(), row};
        DetailsByView details;
        GatherDetails(root, master, details);
        if (details.isEmpty())
            m_rows.push_back({master});
        // A detail record's row holds the root record's fields and its own, whatever level lies between.
        for (const GridView* view : views)
            for (const GridRow& detail : details.value(view))
                m_rows.push_back({master, detail});
    }
    for (const GridView* view : views)
        AddFields(*view);
}

std::vector<GridColumn> FlatRows::Columns() const
{
    std::vector<GridColumn> columns;
    for (const SourceField& field : m_fields)
        columns.push_back({.field = QString::number(columns.size()), .caption = field.label});
    return columns;
}

Value FlatRows::Cell(int row, int field) const
{
    const QString& name = m_fields[field].name;
    for (const GridRow& level : m_rows[row] | std::views::reverse)
        if (level.source->FindField(name) >= 0)
            return level[name];
    return {};
}

void FlatRows::GatherDetails(const GridView& view, const GridRow& row, DetailsByView& details)
{
    const GridDetail detail = view.RowHooks().details ? view.RowHooks().details(row) : GridDetail();
    if (!detail.view || !detail.rows)
        return;
    m_sources[detail.view].push_back(detail.rows);
    for (int index = 0; index < detail.rows->RowCount(); ++index) {
        const GridRow found{detail.rows.get(), index};
        details[detail.view].push_back(found);
        GatherDetails(*detail.view, found, details);
    }
}

void FlatRows::AddFields(const GridView& view)
{
    const RowSource& source = m_sources.contains(&view) ? *m_sources[&view].front() : *view.Source();
    for (const GridColumn& column : view.Definition().columns) {
        if (!column.visible)
            continue;
        const int field = source.FindField(column.field);
        m_fields.push_back({.name = column.field,
                            .type = field < 0 ? ValueType::Text : source.Describe(field).type,
                            .label = view.CaptionOf(column)});
    }
}
