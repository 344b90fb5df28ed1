#pragma once

// The keys of a grid.
//
//     arrows, Page Up/Down, Ctrl+Home/End   move; with Shift they select       Home, End   first and last column
//     + and -, right and left               open and close groups and details  *           opens all under a row
//     Space                                 ticks the row's check box          F2, Enter   edit the cell
//     Ctrl+A, Ctrl+C                        select all, copy                   Ctrl+F      the find panel
//     any text                              edits the cell, or else searches its column; Ctrl+Down and Up go on

#include <QString>

class GridCanvas;
class QKeyEvent;

class GridKeyboard
{
public:
    explicit GridKeyboard(GridCanvas& canvas) : m_canvas(canvas) {}

    /// False for a key that is the window's.
    bool Handle(const QKeyEvent& event);

private:
    bool HandleShortcut(const QKeyEvent& event);
    bool HandleSearchKey(const QKeyEvent& event);
    bool HandleTreeKey(int key);
    bool HandleMove(const QKeyEvent& event);
    bool HandleEditKey(int key);
    bool HandleText(const QString& text);

    void MoveDown(int distance, bool extend);
    void MoveAcross(int distance);
    bool ToggleCheckBox();
    /// Among the rows of the focused table, starting `skip` lines from the focused one in that direction (1 or -1).
    void Search(const QString& prefix, int direction, int skip);

    GridCanvas& m_canvas;
};
