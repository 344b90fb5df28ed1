#pragma once

// The mouse in a grid. On a header: a click sorts (Shift adds a key, Ctrl removes it), dragging moves the column or,
// onto the group-by box, groups by it, and its edge resizes it or, clicked twice, fits it. On a row: a click focuses,
// ticks or opens, and dragging or Shift selects.

#include "components/grids/grid_geometry.h"

class GridCanvas;
class QContextMenuEvent;
class QHelpEvent;
class QLabel;
class QMouseEvent;

class GridMouse
{
public:
    GridMouse(GridCanvas& canvas, QWidget& groupTarget);

    /// Any event of the viewport; false for those that are not the mouse's.
    bool Handle(QEvent& event);

private:
    /// A header being held. The table is weak because its rows may change meanwhile.
    struct Grip
    {
        enum Purpose { Sort, Move, Resize };

        Purpose purpose = Sort;
        std::weak_ptr<GridTable> table;
        QString field;
        QPoint start;
        QRect header;
    };

    struct Landing
    {
        QString neighbour;
        bool after = false;
        int x = 0;
    };

    void Press(const QMouseEvent& event);
    void PressRow(const GridHit& hit, bool extend);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);
    void DoubleClick(const QMouseEvent& event);
    void ShowMenu(const QContextMenuEvent& event);
    void ShowToolTip(const QHelpEvent& event);

    void DragHeader(GridTable& table, QPoint point);
    void DropHeader(GridTable& table, const Grip& grip, QPoint point);
    /// Nothing when the point is too far from the header.
    std::optional<Landing> LandingAt(GridTable& table, const Grip& grip, QPoint point) const;
    bool IsOverGroupTarget(const GridTable& table, QPoint point) const;
    void SelectTo(QPoint point);

    GridCanvas& m_canvas;
    QWidget& m_groupTarget;
    /// Follows the mouse with the caption of the column being dragged.
    QLabel* m_ghost;
    std::optional<Grip> m_grip;
    bool m_selecting = false;
};
