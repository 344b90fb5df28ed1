#pragma once

// Draws one page of a grid. Each level has its own accent, which tints its header, its groups and its totals and runs
// down its left side. Selection only tints a row, so that a text colour with a meaning stays readable.

#include "components/grids/find_query.h"
#include "components/grids/grid_colors.h"
#include "components/grids/grid_geometry.h"

#include <QPainter>

/// What the mouse and the keyboard add to the picture.
struct GridMarks
{
    bool hasFocus = false;
    int focusColumn = 0;
    /// Where the mouse is, while it is inside.
    std::optional<QPoint> mouse;
    /// What the incremental search has matched, folded.
    QString searched;
    /// Where the column being dragged would land.
    QRect dropMark;
};

class GridPainter
{
public:
    GridPainter(QWidget& viewport, GridOutline& outline, GridGeometry& geometry, const GridColors& colors,
                const GridMarks& marks);

    void Paint();
    /// In the middle of the body.
    void PaintNotice(const QString& text);

    /// What a cell has for its text, beside an icon or a sort mark.
    static QRect TextRect(const GridLine& line, int column, QRect cell);

private:
    QColor AccentOf(const GridTable& table) const;
    QColor BackgroundOf(const PlacedLine& place) const;
    bool IsSelected(const PlacedLine& place) const;

    void PaintLine(const PlacedLine& place);
    void PaintMargins(const PlacedLine& place);
    void PaintBands(const PlacedLine& place, const std::vector<int>& edges);
    void PaintGroup(const PlacedLine& place, int right);
    void PaintHeaderCell(const PlacedLine& place, int column, const QRect& rect);
    void PaintRowCell(const PlacedLine& place, int column, const QRect& rect);
    void PaintIndicator(const PlacedLine& place);
    void PaintFilterRow();

    void PaintText(const QRect& rect, const QString& text, Qt::Alignment alignment, const QStringList& marked = {});
    void PaintCheckBox(const QRect& rect, bool checked, bool editable);
    /// Pointing right, turned clockwise by `degrees`.
    void PaintChevron(QPointF centre, int degrees, const QColor& color);
    void PaintRules(const QRect& rect, const QColor& color, Qt::Edges sides);

    QWidget& m_viewport;
    GridOutline& m_outline;
    GridGeometry& m_geometry;
    const GridColors& m_colors;
    const GridMarks& m_marks;
    QPainter m_painter;
    const QPalette m_palette;
    const QFont m_strongFont;
    const QColor m_base;
    const QColor m_rule;
    const QColor m_border;
    const QColor m_muted;

    int m_focus = -1;
    std::pair<int, int> m_selection;
    GridHit m_hover;
    std::optional<FindQuery> m_found;
    /// The colour of texts on the line being painted.
    QColor m_ink;
};
