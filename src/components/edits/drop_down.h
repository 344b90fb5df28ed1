#pragma once

// The calendar under a date picker, and what all the boxes that drop something down have in common.

#include <QDate>
#include <QFrame>

#include <functional>

class QCalendarWidget;
class QLabel;
class QLineEdit;

/// Closes on a double click on a day, on Enter or Esc, and on a click elsewhere.
class TDropDown : public QFrame
{
    Q_OBJECT

public:
    explicit TDropDown(QWidget* anchor);

    /// With no date, opens on today.
    void Mostra(QDate date);
    /// Shown above the month; none by default.
    void SetTitulo(const QString& titulo);

    /// Receives the calendar's date however it closes.
    std::function<void(QDate)> OnFechaPopup;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_titulo;
    QCalendarWidget* m_calendario;
};

/// A button at the right end of the box, also pressed by F4 and Alt+Down. It does nothing while the box is read-only.
QAction* AddDropDownButton(QLineEdit& edit, const QString& icon, const QString& hint, std::function<void()> open);
/// The width of a box that holds `sample` and its buttons.
int WidthFor(const QLineEdit& edit, const QString& sample);
/// Under its parent, or above it where the screen ends.
void PlaceDropDown(QWidget& popup);
