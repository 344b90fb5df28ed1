#pragma once

#include <QMap>
#include <QWidget>

class GridCanvas;
class QLineEdit;

/// An edit under each of the root's columns, which filters as the user types. Tab goes from one to the next, Enter and
/// the arrow down return to the rows, and Esc empties it.
class FilterRow : public QWidget
{
public:
    explicit FilterRow(GridCanvas& canvas);

    /// Follows the columns and the view's filters.
    void Arrange();
    /// Null when there is none.
    QLineEdit* EditOf(const QString& field) const;
    /// False when there is no such cell.
    bool FocusColumn(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& NewEdit(const QString& field);
    bool HandleKey(QLineEdit& edit, int key);

    GridCanvas& m_canvas;
    /// By upper-case field.
    QMap<QString, QLineEdit*> m_edits;
};
