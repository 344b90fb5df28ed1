#include "components/grids/grid_geometry.h"

#include <QFontMetrics>

namespace {

constexpr int LineLeading = 9;
/// How near to a header's edge the mouse can take hold of it.
constexpr int EdgeGrip = 4;

bool IsHead(const GridLine& line)
{
    return line.kind == LineKind::Bands || line.kind == LineKind::Header;
}

} // namespace

void GridGeometry::SetFont(const QFont& font)
{
    const int textHeight = QFontMetrics(font).height();
    m_lineHeight = textHeight + LineLeading;
    m_indent = textHeight + 4;
    m_widths.SetFont(font);
    m_fittedGeneration = -1;
}

void GridGeometry::SetWindow(QSize size, QPoint scroll)
{
    m_size = size;
    m_scroll = scroll;
}

int GridGeometry::IndicatorWidth() const
{
    const GridTable* root = m_outline.Root();
    return root && (root->View().Options().indicator || root->View().Options().quickColumns) ? m_indent : 0;
}

QRect GridGeometry::FilterRowRect() const
{
    const GridTable* root = m_outline.Root();
    const bool shown = root && root->View().Options().filterRow;
    return {0, int(m_outline.Head().size()) * m_lineHeight, m_size.width(), shown ? m_lineHeight + 1 : 0};
}

QRect GridGeometry::BodyRect() const
{
    const int top = FilterRowRect().bottom() + 1;
    return {0, top, m_size.width(), std::max(0, m_size.height() - top - (m_outline.Foot() ? m_lineHeight : 0))};
}

int GridGeometry::PageLines() const
{
    return std::max(1, BodyRect().height() / m_lineHeight);
}

int GridGeometry::ContentWidth()
{
    int width = 0;
    for (const GridLine& header : m_outline.TableKinds())
        width = std::max(width, Edges(*header.table).back() + m_scroll.x());
    return width;
}

int GridGeometry::FirstLine() const
{
    return std::clamp(m_scroll.y(), 0, std::max(0, m_outline.Count() - PageLines()));
}

int GridGeometry::TopOf(int line) const
{
    return BodyRect().top() + (line - FirstLine()) * m_lineHeight;
}

std::vector<PlacedLine> GridGeometry::Page()
{
    const std::vector<GridLine>& lines = m_outline.Lines();
    const QRect body = BodyRect();
    std::vector<PlacedLine> page;
    for (int at = FirstLine(), top = body.top(); at < int(lines.size()) && top <= body.bottom(); top += m_lineHeight) {
        page.push_back({lines[at], at, top});
        ++at;
    }
    if (page.size() > 1 && page[1].line.table->Master() && !IsHead(page[1].line))
        page[0] = {{.table = page[1].line.table, .kind = LineKind::Header}, -1, body.top()};

    for (int top = 0; const GridLine& line : m_outline.Head())
        page.push_back({line, -1, std::exchange(top, top + m_lineHeight)});
    if (const auto& foot = m_outline.Foot())
        page.push_back({*foot, -1, body.bottom() + 1});
    return page;
}

void GridGeometry::FitColumns()
{
    if (std::exchange(m_fittedGeneration, m_outline.Generation()) == m_outline.Generation())
        return;
    for (const GridLine& header : m_outline.TableKinds())
        m_widths.Fit(*header.table);
    for (const PlacedLine& place : Page())
        m_widths.Fit(*place.line.table);
}

int GridGeometry::GutterOf(const GridTable& table) const
{
    return (table.GroupLevels() + (table.IsMaster() ? 1 : 0)) * m_indent;
}

int GridGeometry::LeftOf(const GridTable& table) const
{
    const GridTable* master = table.Master();
    return master ? LeftOf(*master) + GutterOf(*master) : IndicatorWidth() - m_scroll.x();
}

std::vector<int> GridGeometry::Edges(GridTable& table)
{
    FitColumns();
    std::vector<int> edges{LeftOf(table) + GutterOf(table)};
    for (const int width : m_widths.Of(table))
        edges.push_back(edges.back() + width);
    if (!table.Master() && table.View().Options().stretchLastColumn && edges.size() > 1)
        edges.back() = std::max(edges.back(), m_size.width() - m_scroll.x());
    return edges;
}

QRect GridGeometry::CellRect(const PlacedLine& place, int column)
{
    const std::vector<int> edges = Edges(*place.line.table);
    return {edges[column], place.top, edges[column + 1] - edges[column], m_lineHeight};
}

QRect GridGeometry::ExpanderRect(const PlacedLine& place) const
{
    const GridLine& line = place.line;
    const int level = line.kind == LineKind::Row ? line.table->GroupLevels() : line.Group().level;
    return {LeftOf(*line.table) + level * m_indent, place.top, m_indent, m_lineHeight};
}

GridHit GridGeometry::HitAt(QPoint point)
{
    const std::vector<PlacedLine> page = Page();
    const auto place = std::find_if(page.rbegin(), page.rend(), [&](const PlacedLine& it) {
        return point.y() >= it.top && point.y() < it.top + m_lineHeight;
    });
    if (place == page.rend())
        return {};
    if (point.x() < IndicatorWidth())
        return {GridHit::Indicator, *place};
    if (place->line.IsExpandable() && ExpanderRect(*place).contains(point))
        return {GridHit::Expander, *place};

    const std::vector<int> edges = Edges(*place->line.table);
    const int columns = int(edges.size()) - 1;
    for (int column = 0; place->line.kind == LineKind::Header && column < columns; ++column)
        if (std::abs(point.x() - edges[column + 1]) <= EdgeGrip)
            return {GridHit::ColumnEdge, *place, column};
    const int column = int(std::ranges::upper_bound(edges, point.x()) - edges.begin()) - 1;
    const bool hasCells = place->line.kind != LineKind::Group && place->line.kind != LineKind::Bands;
    if (!hasCells || column < 0 || column == columns)
        return {GridHit::Margin, *place};
    return {GridHit::Cell, *place, column};
}
