#pragma once

#include "components/grids/grid_line.h"

#include <QLineEdit>

class GridCanvas;

/// A cell to write to, which stays the same while rows come and go.
class CellTarget
{
public:
    CellTarget(const GridLine& line, const TableColumn& column);

    bool IsIn(const GridLine& line) const;
    const QString& FieldName() const { return m_field; }
    /// Posts the value, or throws.
    void Write(const Value& value) const;

private:
    GridView* m_view;
    std::shared_ptr<RowSource> m_source;
    int m_key;
    QString m_field;
};

/// Types over the focused cell. Enter, Tab, the arrows up and down and leaving it post the text; Esc drops it.
class CellEditor : public QLineEdit
{
public:
    explicit CellEditor(GridCanvas& canvas);

    /// With the cell's text, or with `typed` in its place. False when the focused cell takes no typing.
    bool Open(const QString& typed = {});
    /// True when there is nothing left to post. A refusal is shown, and leaves the editor open.
    bool Post();
    /// Follows its cell, and closes when the focus is no longer on that row.
    void Arrange();

protected:
    bool event(QEvent* event) override;

private:
    bool HandleKey(const QKeyEvent& event);
    void Close();

    GridCanvas& m_canvas;
    std::optional<CellTarget> m_target;
    QString m_original;
    bool m_posting = false;
};
