#pragma once

// The lines on screen and the focus among them, without widgets. Changes only mark the lines as stale: they are worked
// out when next read, so a loop over a dataset costs the grid nothing.
//
// The focus is kept as a row or a group, not as a line, and so survives sorting and filtering. Focusing a row makes it
// and its masters the current records; moving the root's current record moves the focus.

#include "components/grids/grid_line.h"

class GridOutline : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The first view is the root.
    void AddView(GridView& view);
    /// Null until there is a view.
    GridTable* Root();

    /// Those that scroll.
    const std::vector<GridLine>& Lines();
    int Count() { return int(Lines().size()); }
    /// The root's bands and header, and its footer if it has one.
    const std::vector<GridLine>& Head();
    const std::optional<GridLine>& Foot();
    /// The header of the first table of each kind: tables of a kind have the same view and the same columns.
    const std::vector<GridLine>& TableKinds();
    /// Grows each time the lines are worked out.
    qint64 Generation();

    void Expand(int line, bool open);
    /// After groups or details were opened or closed in the tables themselves.
    void Invalidate();
    /// The group or master row that the line lies in; -1 at the top.
    int ParentOf(int line);
    /// The first line that can be focused from `line` on in that direction (1 or -1), or else in the other; or -1.
    int FocusableNear(int line, int direction);

    /// -1 when there is none.
    int Focus();
    /// Throws what leaving the current record throws. With `extend`, selects the lines from where the focus was.
    void SetFocus(int line, bool extend = false);
    /// The first and the last selected line; both the focused one unless it was extended.
    std::pair<int, int> Selection();
    void SelectAll();
    /// When a change has hidden the focused row, focuses the nearest one.
    void Settle();

signals:
    void Changed();
    void FocusChanged();

private:
    struct Spot
    {
        std::weak_ptr<GridTable> table;
        /// Of the row; of the group's first row when there is a path.
        int key = -1;
        QString groupPath;
        /// Of the root row that it lies under, for when its table is dropped.
        int rootKey = -1;
    };

    void Rebuild();
    void FollowCurrentRecord();
    /// The spot's line, or else that of the closed group or master row that hides it; or -1.
    int Locate(const Spot& spot) const;
    int LocateRow(GridTable& table, int row) const;
    static Spot SpotOf(const GridLine& line);
    void MakeCurrent(const Spot& spot);

    std::shared_ptr<GridTable> m_root;
    bool m_stale = true;
    qint64 m_generation = 0;
    std::vector<GridLine> m_lines;
    std::vector<GridLine> m_head;
    std::optional<GridLine> m_foot;
    std::vector<GridLine> m_tableKinds;

    Spot m_spot;
    /// Unset while it has to be looked for.
    std::optional<int> m_focus;
    /// Where to settle when the focused row goes.
    int m_lastFocus = 0;
    /// The other end of the selection; -1 when only the focused line is selected.
    int m_anchor = -1;
    /// The key of the root's current record when last seen.
    int m_currentKey = -1;
    bool m_unsettled = true;
};
