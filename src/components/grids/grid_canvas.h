#pragma once

// The scrolling surface of a grid. It paints, scrolls and offers the operations that the mouse and the keyboard share;
// what each gesture means is up to `GridMouse` and `GridKeyboard`.

#include "components/grids/grid_keyboard.h"
#include "components/grids/grid_mouse.h"
#include "components/grids/grid_painter.h"

#include <QAbstractScrollArea>

class CellEditor;
class FilterRow;

class GridCanvas : public QAbstractScrollArea
{
    Q_OBJECT

public:
    /// A header dropped on `groupTarget` groups by its column.
    GridCanvas(GridOutline& outline, QWidget& groupTarget, QWidget* parent);

    GridOutline& Outline() { return m_outline; }
    GridGeometry& Geometry();
    GridMarks& Marks() { return m_marks; }
    CellEditor& Editor() { return *m_editor; }
    FilterRow& Filters() { return *m_filterRow; }
    const GridColors& Colors() const { return m_colors; }
    void SetColors(const GridColors& colors);

    /// Brings the scroll bars and the editors in line with the lines and the columns.
    void Relayout();
    /// At the next `Relayout`.
    void RevealFocusSoon() { m_revealPending = true; }
    void RevealLine(int line);
    void RevealColumn(GridTable& table, int column);
    PlacedLine Place(int line);

    /// Within the focused line's table; -1 when no row has the focus.
    int FocusedColumn();
    /// -1 keeps the column. False when what was being edited cannot be posted; the user has then been told.
    bool MoveFocus(int line, int column = -1, bool extend = false);
    /// Opening brings what was opened into sight, as far as the line itself stays there.
    void Expand(int line, bool open);
    /// In the focused row.
    void ToggleCheckBox(int column);
    /// The focused cell; or the selected rows under their captions, separated by tabs.
    void Copy();

    QSize sizeHint() const override { return {420, 240}; }

signals:
    void RowDoubleClicked();
    /// The user wants the find panel, perhaps having typed the start of a text.
    void FindRequested(const QString& typed);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int across, int down) override;

private:
    void UpdateScrollBars();
    void PlaceEditors();

    GridOutline& m_outline;
    GridGeometry m_geometry;
    GridColors m_colors;
    GridMarks m_marks;
    GridMouse m_mouse;
    GridKeyboard m_keyboard;
    CellEditor* m_editor;
    FilterRow* m_filterRow;
    bool m_revealPending = false;
};
