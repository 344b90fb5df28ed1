#pragma once

// Where the columns of a grid's tables fall on paper. They start from their widths on screen, give up their blank room
// when the page is short of it, and then either the whole report is scaled down or they go on in further strips, each a
// page wide. Tables of one view with the same columns are laid out alike.

#include "components/grids/print/grid_report.h"

#include <QFontMetricsF>

inline constexpr qreal CellPadding = 32;

struct PrintedColumn
{
    int strip = 0;
    qreal left = 0;
    qreal width = 0;
    /// Some text in it takes more than one line.
    bool wraps = false;
    /// Some word in it is wider than it is.
    bool breaksWords = false;
};

class ReportColumns
{
public:
    ReportColumns(const GridWidget& grid, const std::vector<GridLine>& lines, const GridReport& report,
                  qreal pageWidth);

    /// At most 1. The columns are measured before it is applied.
    qreal Scale() const { return m_scale; }
    int StripCount() const { return m_stripCount; }
    const std::vector<PrintedColumn>& Of(const GridLine& line) const { return m_kinds[m_kindOf[line.table]].printed; }

private:
    struct Measure
    {
        qreal onScreen = 0;
        qreal widestCell = 0;
        /// What cannot wrap: a word, a number or a date.
        qreal widestPiece = 0;

        qreal Wanted() const;
        qreal Least() const;
    };

    struct Kind
    {
        const GridTable* sample = nullptr;
        qreal indent = 0;
        std::vector<Measure> measures;
        std::vector<PrintedColumn> printed;

        qreal Total(qreal (Measure::*width)() const) const;
    };

    Kind& KindOf(GridTable& table, const GridWidget& grid);
    static void MeasureLine(const GridLine& line, Kind& kind, const QFontMetricsF& metrics);
    void Place(Kind& kind, qreal pageWidth, bool stretch);

    std::vector<Kind> m_kinds;
    QHash<const GridTable*, size_t> m_kindOf;
    qreal m_scale = 1;
    int m_stripCount = 1;
};
