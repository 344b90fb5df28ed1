#include "components/grids/column_fitter.h"

#include <QFontMetrics>

#include <numeric>

namespace {

/// So many rows from the top are measured, and as many again spread over the rest.
constexpr size_t SampleRows = 30;
constexpr int LongestText = 48;

int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text.left(LongestText)) + 2 * CellPadding + 2;
}

} // namespace

QFont StrongFont(QFont font)
{
    font.setWeight(QFont::DemiBold);
    return font;
}

void ColumnFitter::SetFont(const QFont& font)
{
    m_font = font;
    Reset();
}

void ColumnFitter::Reset()
{
    m_fitted.clear();
    m_measured.clear();
}

ColumnFitter::Key ColumnFitter::KeyOf(const GridTable& table, const TableColumn& column)
{
    return {&table.View(), column.definition->field};
}

void ColumnFitter::Fit(GridTable& table)
{
    if (m_measured.value(&table, -1) == table.View().Revision())
        return;
    m_measured[&table] = table.View().Revision();
    for (int at = 0; at < int(table.Columns().size()); ++at) {
        int& fitted = m_fitted[KeyOf(table, table.Columns()[at])];
        fitted = std::max(fitted, BestWidth(table, at));
    }
    if (table.HasBands())
        FitBands(table);
}

void ColumnFitter::FitBands(GridTable& table)
{
    const QFontMetrics metrics(StrongFont(m_font));
    const std::vector<int> widths = Of(table);
    for (const GridCell& band : CellsOf({.table = &table, .kind = LineKind::Bands})) {
        const auto first = widths.begin() + band.column;
        const int missing = TextWidth(metrics, band.text) - std::accumulate(first, first + band.span, 0);
        for (int at = band.column; missing > 0 && at < band.column + band.span; ++at)
            if (const TableColumn& column = table.Columns()[at]; column.definition->width == 0)
                m_fitted[KeyOf(table, column)] += (missing + band.span - 1) / band.span;
    }
}

std::vector<int> ColumnFitter::Of(GridTable& table)
{
    std::vector<int> widths;
    for (const TableColumn& column : table.Columns()) {
        if (!m_fitted.contains(KeyOf(table, column))) {
            m_measured.remove(&table);
            Fit(table);
        }
        widths.push_back(column.definition->width > 0 ? column.definition->width : m_fitted[KeyOf(table, column)]);
    }
    return widths;
}

int ColumnFitter::BestWidth(GridTable& table, int at) const
{
    const TableColumn& column = table.Columns()[at];
    const QFontMetrics strong(StrongFont(m_font));
    int width = std::max(TextWidth(strong, column.caption) + MarkWidth, WidestCell(table, column));
    const auto fitTotal = [&](LineKind kind, int group) {
        width = std::max(width, TextWidth(strong, CellAt({&table, group, kind}, at).text));
    };
    if (table.View().Options().footer)
        fitTotal(LineKind::Footer, -1);
    for (size_t group = 0; group < std::min(table.Groups().size(), SampleRows); ++group)
        fitTotal(LineKind::GroupFooter, int(group));
    return width;
}

int ColumnFitter::WidestCell(GridTable& table, const TableColumn& column) const
{
    if (column.checkBox)
        return 0;
    const QFontMetrics metrics(m_font);
    const std::vector<int>& rows = table.Rows();
    const size_t stride = rows.size() / SampleRows + 1;
    int width = 0;
    for (size_t position = 0; position < rows.size(); position += position < SampleRows ? 1 : stride)
        width = std::max(width, TextWidth(metrics, column.TextAt(rows[position])));
    // Room for a number longer than any in the sample: a cut one cannot be read.
    if (IsNumber(column.type))
        width += metrics.horizontalAdvance("0.");
    return column.icon ? width + CellIconSize + CellPadding : width;
}
