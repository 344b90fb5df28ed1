#include "components/grids/grid_line.h"

namespace {

class Flattener
{
public:
    explicit Flattener(LineScope scope) : m_scope(scope) {}

    /// `place` carries the table, the depth and whether that is on screen.
    void AddTable(const GridLine& place)
    {
        GridTable& table = *place.table;
        if (table.HasBands())
            Add(place, LineKind::Bands);
        Add(place, LineKind::Header);
        if (table.Groups().empty())
            AddRows(place, 0, int(table.Rows().size()));
        for (int group = 0; group < int(table.Groups().size());)
            group = AddGroup(place, group);
        if (table.View().Options().footer)
            Add(place, LineKind::Footer);
    }

    std::vector<GridLine> TakeLines() { return std::move(m_lines); }

private:
    static GridLine Inside(GridLine place, bool open)
    {
        ++place.depth;
        place.onScreen = place.onScreen && open;
        return place;
    }

    GridLine& Add(GridLine line, LineKind kind, int index = -1)
    {
        line.kind = kind;
        line.index = index;
        return m_lines.emplace_back(line);
    }

    /// Answers the first group that is not inside this one.
    int AddGroup(const GridLine& place, int index)
    {
        const std::vector<RowGroup>& groups = place.table->Groups();
        const RowGroup& group = groups[index];
        const bool open = place.table->IsGroupOpen(group);
        const bool entered = open || m_scope.closedGroups;
        Add(place, LineKind::Group, index).open = open;

        int next = index + 1;
        while (next < int(groups.size()) && groups[next].level > group.level)
            next = entered ? AddGroup(Inside(place, open), next) : next + 1;
        if (entered && next == index + 1)
            AddRows(Inside(place, open), group.begin, group.end);

        const GroupFooters footers = place.table->View().Options().groupFooters;
        if (footers == GroupFooters::Always)
            Add(place, LineKind::GroupFooter, index);
        else if (footers == GroupFooters::WhenExpanded && entered)
            Add(Inside(place, open), LineKind::GroupFooter, index);
        return next;
    }

    void AddRows(const GridLine& place, int begin, int end)
    {
        GridTable& table = *place.table;
        const std::vector<int>& rows = table.Rows();
        const bool master = table.IsMaster();
        for (int position = begin; position < end; ++position) {
            const int row = rows[position];
            const bool open = master && table.IsDetailOpen(row);
            GridLine detail = Inside(place, open);
            detail.table = open || m_scope.closedDetails ? table.DetailOf(row) : nullptr;

            GridLine& line = Add(place, LineKind::Row, row);
            line.open = open && detail.table;
            line.odd = (position - begin) % 2 == 1;
            if (detail.table)
                AddTable(detail);
        }
    }

    LineScope m_scope;
    std::vector<GridLine> m_lines;
};

GridCell TextCell(int column, int span, const QString& text, Qt::Alignment alignment)
{
    return {.column = column, .span = span, .text = text, .value = text, .alignment = alignment};
}

GridCell SummaryCell(const GridLine& line, int at)
{
    GridTable& table = *line.table;
    const TableColumn& column = table.Columns()[at];
    const bool ofGroup = line.kind == LineKind::GroupFooter;
    const GridSummary& summary = ofGroup ? column.definition->groupFooter : column.definition->footer;

    GridCell cell{.column = at, .format = summary.format, .alignment = column.alignment};
    switch (summary.kind) {
    case SummaryKind::None: break;
    case SummaryKind::Sum:
        cell.value = table.Sum(column, line.index);
        if (cell.format.isEmpty())
            cell.format = column.format;
        break;
    case SummaryKind::Count:
        cell.value = ofGroup ? line.Group().end - line.Group().begin : int(table.Rows().size());
        break;
    case SummaryKind::Text: cell.value = summary.text; break;
    case SummaryKind::GroupValue: cell.value = ofGroup ? summary.text + line.Group().text : summary.text; break;
    }
    cell.text = FormatValue(cell.value, cell.format);
    return cell;
}

std::vector<GridCell> BandCells(const std::vector<TableColumn>& columns)
{
    std::vector<GridCell> cells;
    for (int at = 0; at < int(columns.size()); ++at) {
        const QString& band = columns[at].definition->band;
        if (!cells.empty() && cells.back().text == band)
            ++cells.back().span;
        else
            cells.push_back(TextCell(at, 1, band, Qt::AlignHCenter));
    }
    return cells;
}

} // namespace

std::vector<GridLine> FlattenLines(GridTable& root, LineScope scope)
{
    root.Refresh();
    Flattener flattener(scope);
    flattener.AddTable({.table = &root});
    return flattener.TakeLines();
}

GridCell CellAt(const GridLine& line, int at)
{
    const TableColumn& column = line.table->Columns()[at];
    if (line.kind == LineKind::Header)
        return TextCell(at, 1, column.caption, column.alignment);
    if (line.kind != LineKind::Row)
        return SummaryCell(line, at);

    const Value value = column.ValueAt(line.index);
    return {.column = at,
            .text = column.Format(value),
            .value = value,
            .format = column.format,
            .alignment = column.alignment,
            .checkBox = column.checkBox};
}

std::vector<GridCell> CellsOf(const GridLine& line)
{
    const std::vector<TableColumn>& columns = line.table->Columns();
    const int count = int(columns.size());
    if (line.kind == LineKind::Bands)
        return BandCells(columns);
    if (line.kind == LineKind::Group)
        return {TextCell(0, count, line.Group().caption + ": " + line.Group().text, Qt::AlignLeft)};

    std::vector<GridCell> cells;
    for (int at = 0; at < count; ++at)
        cells.push_back(CellAt(line, at));
    return cells;
}

QStringList TextsOf(const GridLine& line)
{
    QStringList texts;
    for (const GridCell& cell : CellsOf(line))
        texts.append(cell.text);
    return texts;
}

QColor TextColorOf(const GridLine& line)
{
    const auto& color = line.table->View().RowHooks().textColor;
    return color && line.kind == LineKind::Row ? color(line.table->RowAt(line.index)) : QColor();
}
