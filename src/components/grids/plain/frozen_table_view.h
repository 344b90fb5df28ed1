#pragma once

// A table whose leftmost columns can stay put while the others scroll. A second view of the same model and selection
// lies over them, and takes the mouse there.

#include <QTableView>

class FrozenTableView : public QTableView
{
public:
    explicit FrozenTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    /// Keeps the cell out from under the frozen columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    /// This view and the one over it, whose columns are to be arranged alike.
    std::array<QTableView*, 2> Panes() { return {this, m_overlay}; }
    /// In pixels; 0 for none.
    void SetFrozenWidth(int width);
    void updateGeometries() override;

private:
    QTableView* m_overlay;
    int m_frozenWidth = 0;
};
