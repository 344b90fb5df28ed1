#include "components/grids/print/report_columns.h"

#include "components/grids/grid_widget.h"
#include "components/grids/print/report_page.h"

namespace {

constexpr qreal IndentPerLevel = 140;
/// A text wraps rather than make the print smaller, once it has this much room.
constexpr qreal RoomForText = 1100;
constexpr qreal WidestPiece = 2400;
/// Against rounding, when a cell is exactly as wide as its text.
constexpr qreal Slack = 4;

} // namespace

qreal ReportColumns::Measure::Wanted() const
{
    return std::max({onScreen, std::min(widestCell, RoomForText), std::min(widestPiece, WidestPiece)});
}

qreal ReportColumns::Measure::Least() const
{
    return std::max(std::min({onScreen, widestCell, RoomForText}), std::min(widestPiece, WidestPiece));
}

qreal ReportColumns::Kind::Total(qreal (Measure::*width)() const) const
{
    qreal total = 0;
    for (const Measure& measure : measures)
        total += (measure.*width)();
    return total;
}

ReportColumns::ReportColumns(const GridWidget& grid, const std::vector<GridLine>& lines, const GridReport& report,
                             qreal pageWidth)
{
    const QFontMetricsF regular(ReportFont());
    const QFontMetricsF bold(ReportFont(true));
    for (const GridLine& line : lines)
        MeasureLine(line, KindOf(*line.table, grid),
                    line.kind == LineKind::Row && !line.table->IsMaster() ? regular : bold);

    if (report.autoWidth || report.shrinkToWidth)
        for (const Kind& kind : m_kinds)
            m_scale = std::min(m_scale, pageWidth / (kind.indent + kind.Total(&Measure::Least) + Slack));
    for (Kind& kind : m_kinds)
        Place(kind, pageWidth / m_scale, report.autoWidth);
}

ReportColumns::Kind& ReportColumns::KindOf(GridTable& table, const GridWidget& grid)
{
    if (m_kindOf.contains(&table))
        return m_kinds[m_kindOf[&table]];

    const auto alike = std::ranges::find_if(m_kinds, [&](const Kind& kind) {
        return &kind.sample->View() == &table.View() && kind.sample->HiddenFields() == table.HiddenFields();
    });
    m_kindOf[&table] = alike - m_kinds.begin();
    if (alike != m_kinds.end())
        return *alike;

    Kind kind{.sample = &table, .indent = table.Level() * IndentPerLevel};
    const qreal unitsPerPixel = qreal(ReportTextSize) / grid.fontInfo().pixelSize();
    for (const int pixels : grid.ColumnWidths(table))
        kind.measures.push_back({.onScreen = pixels * unitsPerPixel});
    return m_kinds.emplace_back(std::move(kind));
}

void ReportColumns::MeasureLine(const GridLine& line, Kind& kind, const QFontMetricsF& metrics)
{
    if (line.kind == LineKind::Bands || line.kind == LineKind::Group)
        return;
    const auto widthOf = [&](const QString& text) { return metrics.horizontalAdvance(text) + 2 * CellPadding + Slack; };
    for (const GridCell& cell : CellsOf(line)) {
        Measure& measure = kind.measures[cell.column];
        const qreal width = widthOf(cell.text);
        if (line.kind != LineKind::Header)
            measure.widestCell = std::max(measure.widestCell, width);
        if (cell.value.Type() != ValueType::Text)
            measure.widestPiece = std::max(measure.widestPiece, width);
        else if (width > measure.widestPiece)
            for (const QString& word : cell.text.simplified().split(' '))
                measure.widestPiece = std::max(measure.widestPiece, widthOf(word));
    }
}

void ReportColumns::Place(Kind& kind, qreal pageWidth, bool stretch)
{
    const qreal room = pageWidth - kind.indent;
    const qreal wanted = kind.Total(&Measure::Wanted);
    const qreal least = kind.Total(&Measure::Least);
    const auto widthOf = [&](const Measure& measure) {
        if (wanted <= room)
            return measure.Wanted() * (stretch ? room / wanted : 1);
        const qreal share = least < room ? (room - least) / (wanted - least) : 0;
        return std::min(std::lerp(measure.Least(), measure.Wanted(), share), room);
    };

    int strip = 0;
    qreal left = kind.indent;
    for (const Measure& measure : kind.measures) {
        const qreal width = widthOf(measure);
        if (left + width > pageWidth + Slack) {
            ++strip;
            left = kind.indent;
        }
        kind.printed.push_back({strip, left, width, measure.widestCell > width, measure.widestPiece > width + 1});
        left += width;
    }
    m_stripCount = std::max(m_stripCount, strip + 1);
}
