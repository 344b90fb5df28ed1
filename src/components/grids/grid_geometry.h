#pragma once

// Where the lines and the cells lie in the viewport. All lines are equally high, so finding those in sight takes no
// search. From the top: the root's head, the filter row, the lines that scroll and the root's footer. Across: the
// indicator, which stays, then each table, indented under its master, with a gutter for its arrows before its columns.

#include "components/grids/column_fitter.h"
#include "components/grids/grid_outline.h"

#include <QRect>

struct PlacedLine
{
    GridLine line;
    /// Among the lines that scroll; -1 for those that stay.
    int index = -1;
    int top = 0;
};

struct GridHit
{
    enum Part { Nothing, Indicator, Margin, Expander, Cell, ColumnEdge };

    Part part = Nothing;
    PlacedLine place;
    /// Of a `Cell`, or the column whose right edge it is.
    int column = -1;

    bool IsOn(LineKind kind) const { return part != Nothing && place.line.kind == kind; }
    const TableColumn& Column() const { return place.line.table->Columns()[column]; }
};

class GridGeometry
{
public:
    explicit GridGeometry(GridOutline& outline) : m_outline(outline) {}

    void SetFont(const QFont& font);
    /// `scroll` is in pixels across and in lines down.
    void SetWindow(QSize size, QPoint scroll);
    ColumnFitter& Widths() { return m_widths; }

    int LineHeight() const { return m_lineHeight; }
    int IndicatorWidth() const;
    /// Empty when there is none.
    QRect FilterRowRect() const;
    QRect BodyRect() const;
    /// How many lines fit whole in the body.
    int PageLines() const;
    /// Of the widest table, the indicator included.
    int ContentWidth();

    /// The lines in sight, those that stay last. A detail whose header has scrolled away keeps it on the first line.
    std::vector<PlacedLine> Page();
    int TopOf(int line) const;
    int LeftOf(const GridTable& table) const;
    /// The left edge of each column, and the right edge of the last.
    std::vector<int> Edges(GridTable& table);
    QRect CellRect(const PlacedLine& place, int column);
    /// Where the arrow of a group or a master row goes.
    QRect ExpanderRect(const PlacedLine& place) const;
    GridHit HitAt(QPoint point);

private:
    int FirstLine() const;
    int GutterOf(const GridTable& table) const;
    /// Fits the columns to the tables in sight, once for each generation of lines.
    void FitColumns();

    GridOutline& m_outline;
    ColumnFitter m_widths;
    qint64 m_fittedGeneration = -1;
    int m_lineHeight = 1;
    int m_indent = 1;
    QSize m_size;
    QPoint m_scroll;
};
