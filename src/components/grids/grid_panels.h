#pragma once

// The strips above and below a grid's lines.

#include "components/grids/grid_view.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTimer;

/// A strip in the window's colour, with a rule on the side of the lines.
class GridPanel : public QWidget
{
protected:
    GridPanel(Qt::Edge ruled, QWidget* parent);

    QHBoxLayout& Row() const { return *m_row; }
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edge m_ruled;
    QHBoxLayout* m_row;
};

/// Applies its text half a second after the last key, or at once on Enter and on the arrow down. Esc empties it.
class FindPanel : public GridPanel
{
    Q_OBJECT

public:
    explicit FindPanel(QWidget* parent);

    void Bind(GridView& view);
    QLineEdit& Edit() const { return *m_edit; }
    /// Applies a text that is still waiting.
    void Flush();

signals:
    void Applied();
    /// The user moves on to the rows.
    void Left();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Apply();

    GridView* m_view = nullptr;
    QLineEdit* m_edit;
    QTimer* m_delay;
};

/// The grouped columns of the views that the user may group: a click on one reverses it, and its cross ungroups it.
class GroupByBox : public GridPanel
{
public:
    explicit GroupByBox(QWidget* parent);

    void Show(const std::vector<GridView*>& views);

private:
    struct Chip
    {
        GridView* view;
        SortKey key;
        QString caption;

        bool operator==(const Chip&) const = default;
    };

    QWidget* NewChip(const Chip& chip);

    std::vector<Chip> m_chips;
    std::vector<QWidget*> m_chipWidgets;
    QLabel* m_hint;
};

/// Says what the filter row hides, also when the filtered column is out of sight, and clears it.
class FilterBar : public GridPanel
{
public:
    explicit FilterBar(QWidget* parent);

    void Show(GridView& view);

private:
    GridView* m_view = nullptr;
    QLabel* m_description;
};
