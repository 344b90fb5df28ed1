#include "components/forms/theme.h"
#include "components/grids/grid_widget.h"
#include "components/grids/line_look.h"
#include "components/grids/print/pagination.h"
#include "components/grids/print/report_columns.h"
#include "components/grids/print/report_page.h"

namespace {

constexpr qreal LinePadding = 20;
constexpr qreal GroupIndent = 90;
constexpr qreal Hairline = 4;

bool IsPrinted(const GridLine& line, const GridReport& report)
{
    switch (line.kind) {
    case LineKind::Bands: return report.bands;
    case LineKind::Header: return report.headers;
    case LineKind::GroupFooter: return report.groupFooters;
    case LineKind::Footer: return report.footers;
    default: return true;
    }
}

class GridPrinter
{
public:
    GridPrinter(GridWidget& grid, const GridReport& report, QPrinter& printer)
        : m_grid(grid),
          m_report(report),
          m_page(report, printer),
          m_lines(grid.AllLines(report.expand)),
          m_columns(grid, m_lines, report, m_page.BodySize().width()),
          m_size(m_page.BodySize() / m_columns.Scale()),
          m_noteFont(ReportFont(false, int(ReportTextSize / m_columns.Scale())))
    {}

    void Print()
    {
        for (const std::vector<ReportBlock>& page : Paginate(Blocks(), m_size.height(), m_report.groupPerPage))
            for (int strip = 0; strip < m_columns.StripCount(); ++strip)
                PaintPage(page, strip);
    }

private:
    std::vector<ReportBlock> Blocks() const
    {
        std::vector<ReportBlock> blocks;
        for (const GridLine& line : m_lines) {
            const bool beginsTable = line.kind == (line.table->HasBands() ? LineKind::Bands : LineKind::Header);
            const QString& caption = line.table->View().Definition().caption;
            if (beginsTable && m_report.caption && !caption.isEmpty())
                blocks.push_back({.line = line, .text = caption, .height = m_lineHeight + LinePadding});
            if (IsPrinted(line, m_report))
                blocks.push_back({.line = line, .height = HeightOf(line)});
        }
        if (m_report.filterBar)
            AddNote(blocks, m_grid.RootView().FilterDescription());
        AddNote(blocks, m_report.footnote);
        return blocks;
    }

    /// After a blank line; each paragraph is a block, so that a long note can run over pages.
    void AddNote(std::vector<ReportBlock>& blocks, QString note) const
    {
        if (note.trimmed().isEmpty())
            return;
        const QFontMetricsF metrics(m_noteFont);
        for (const QString& paragraph : note.remove('\r').prepend('\n').split('\n')) {
            const qreal height = metrics.boundingRect(QRectF({}, m_size), Qt::TextWordWrap, paragraph).height();
            blocks.push_back({.text = paragraph, .height = std::max(height, metrics.height()) + LinePadding});
        }
    }

    qreal HeightOf(const GridLine& line) const
    {
        qreal height = m_lineHeight;
        const QFontMetricsF metrics(line.kind == LineKind::Row && !line.table->IsMaster() ? m_regular : m_bold);
        for (const GridCell& cell : CellsOf(line)) {
            if (cell.span == 0)
                continue;
            const PrintedColumn& first = m_columns.Of(line)[cell.column];
            if (line.kind == LineKind::Row && !first.wraps && !cell.text.contains('\n'))
                continue;
            const QRectF room = TextRoom(line, RectOf(line, cell, first.strip, 0, m_size.height()));
            height =
                std::max(height, metrics.boundingRect(room, FlagsOf(line, cell), cell.text).height() + 2 * LinePadding);
        }
        return std::min(height, m_size.height());
    }

    /// Null when none of the cell's columns is in that strip.
    QRectF RectOf(const GridLine& line, const GridCell& cell, int strip, qreal top, qreal height) const
    {
        QRectF rect;
        for (const PrintedColumn& column : std::span(m_columns.Of(line)).subspan(cell.column, cell.span))
            if (column.strip == strip)
                rect |= QRectF(column.left, top, column.width, height);
        return rect;
    }

    static QRectF TextRoom(const GridLine& line, const QRectF& rect)
    {
        const qreal indent = line.kind == LineKind::Group ? line.Group().level * GroupIndent : 0;
        return rect.adjusted(CellPadding + indent, 0, -CellPadding, 0);
    }

    int FlagsOf(const GridLine& line, const GridCell& cell) const
    {
        const bool anywhere = cell.span == 1 && m_columns.Of(line)[cell.column].breaksWords;
        return int(cell.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip
               | (anywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    }

    void PaintPage(const std::vector<ReportBlock>& blocks, int strip)
    {
        QPainter& painter = m_page.Next();
        painter.scale(m_columns.Scale(), m_columns.Scale());
        qreal top = 0;
        for (auto block = blocks.begin(); block != blocks.end(); top += block++->height) {
            painter.save();
            if (!block->text)
                PaintLine(painter, *block, std::next(block) != blocks.end() && Encloses(*block, block[1]), strip, top);
            else if (strip == 0)
                PaintText(painter, *block, top);
            painter.restore();
        }
    }

    void PaintText(QPainter& painter, const ReportBlock& block, qreal top) const
    {
        const bool caption = block.line.table;
        const qreal left = caption && !m_columns.Of(block.line).empty() ? m_columns.Of(block.line).front().left : 0;
        painter.setFont(caption ? m_bold : m_noteFont);
        painter.drawText(QRectF(left, top, m_size.width() - left, block.height), Qt::AlignVCenter | Qt::TextWordWrap,
                         *block.text);
    }

    void PaintLine(QPainter& painter, const ReportBlock& block, bool leadsOn, int strip, qreal top) const
    {
        const GridLine& line = block.line;
        const LineLook look = LookOf(line, m_grid.Colors());
        painter.setFont(look.bold || leadsOn ? m_bold : m_regular);
        // A master row that is only repeated must not read as a second amount.
        if (block.repeated && line.kind == LineKind::Row)
            painter.setPen(Theme::MutedText.lighter(125));
        else if (look.ink.isValid())
            painter.setPen(look.ink);

        std::vector<std::pair<GridCell, QRectF>> cells;
        QRectF whole;
        for (const GridCell& cell : CellsOf(line))
            if (const QRectF rect = RectOf(line, cell, strip, top, block.height); !rect.isNull())
                whole |= cells.emplace_back(cell, rect).second;
        if (cells.empty())
            return;

        if (look.fill.isValid())
            painter.fillRect(whole, look.fill);
        PaintRules(painter, line, whole);
        for (const auto& [cell, rect] : cells) {
            if (IsHeading(line) && rect.left() > whole.left())
                painter.fillRect(QRectF(rect.topLeft(), QSizeF(Hairline, rect.height())), Qt::white);
            painter.drawText(TextRoom(line, rect), FlagsOf(line, cell), cell.text);
        }
    }

    static void PaintRules(QPainter& painter, const GridLine& line, const QRectF& rect)
    {
        const auto rule = [&](qreal y, qreal thickness, const QColor& color) {
            painter.fillRect(QRectF(rect.left(), y, rect.width(), thickness), color);
        };
        if (line.kind == LineKind::Footer || line.kind == LineKind::GroupFooter)
            rule(rect.top(), line.depth == 0 ? 2 * Hairline : Hairline, Theme::MutedText);
        rule(rect.bottom() - Hairline, Hairline, line.kind == LineKind::Bands ? Qt::white : Theme::Border);
    }

    GridWidget& m_grid;
    const GridReport& m_report;
    ReportPage m_page;
    std::vector<GridLine> m_lines;
    ReportColumns m_columns;
    /// Of the page's body, before scaling.
    QSizeF m_size;
    /// Notes keep their size when the grid is scaled down.
    QFont m_noteFont;
    QFont m_regular = ReportFont();
    QFont m_bold = ReportFont(true);
    qreal m_lineHeight = QFontMetricsF(m_regular).height() + 2 * LinePadding;
};

} // namespace

void PrintGrid(GridWidget& grid, const GridReport& report, QPrinter& printer)
{
    GridPrinter(grid, report, printer).Print();
}
