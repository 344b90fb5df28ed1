#include "components/edits/drop_down.h"

#include "components/forms/icons.h"
#include "components/forms/theme.h"
#include "platform/clock.h"
#include "platform/prompts.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextCharFormat>
#include <QVBoxLayout>

TDropDown::TDropDown(QWidget* anchor)
    : QFrame(anchor, Qt::Popup), m_titulo(new QLabel(this)), m_calendario(new QCalendarWidget(this))
{
    setFrameStyle(QFrame::StyledPanel);
    // The click on the picker's button that closes it must not open it again.
    setAttribute(Qt::WA_NoMouseReplay);

    m_calendario->setObjectName("Calendario");
    m_calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QTextCharFormat weekend;
    weekend.setForeground(Theme::Danger);
    for (const auto day : {Qt::Saturday, Qt::Sunday})
        m_calendario->setWeekdayTextFormat(day, weekend);
    connect(m_calendario, &QCalendarWidget::activated, this, &QWidget::close);

    m_titulo->setObjectName("Titulo");
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setContentsMargins(4, 3, 4, 3);
    QFont negrito = m_titulo->font();
    negrito.setBold(true);
    m_titulo->setFont(negrito);
    SetTitulo({});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_titulo);
    layout->addWidget(m_calendario);
}

void TDropDown::SetTitulo(const QString& titulo)
{
    m_titulo->setText(titulo);
    m_titulo->setVisible(!titulo.isEmpty());
    setWindowTitle(titulo.isEmpty() ? "Selecione uma data" : titulo);
}

void TDropDown::Mostra(QDate date)
{
    QTextCharFormat today;
    today.setFontWeight(QFont::Bold);
    today.setBackground(Theme::AccentTint);
    m_calendario->setDateTextFormat({}, {});
    m_calendario->setDateTextFormat(Clock::Today(), today);

    m_calendario->setSelectedDate(date.isValid() ? date : Clock::Today());
    m_calendario->showSelectedDate();
    PlaceDropDown(*this);
    show();
    m_calendario->setFocus();
}

void TDropDown::closeEvent(QCloseEvent*)
{
    if (isVisible() && OnFechaPopup)
        Guarded([this] { OnFechaPopup(m_calendario->selectedDate()); });
}

QAction* AddDropDownButton(QLineEdit& edit, const QString& icon, const QString& hint, std::function<void()> open)
{
    QAction* button = edit.addAction(Icon(icon), QLineEdit::TrailingPosition);
    button->setObjectName("dropDown");
    button->setToolTip(hint + " (F4)");
    button->setShortcuts({Qt::Key_F4, Qt::ALT | Qt::Key_Down});
    button->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(button, &QAction::triggered, &edit, [&edit, open = std::move(open)] {
        if (!edit.isReadOnly())
            Guarded(open);
    });
    return button;
}

int WidthFor(const QLineEdit& edit, const QString& sample)
{
    constexpr int Padding = 18;
    constexpr int ButtonWidth = 26;
    const auto buttons = std::ranges::count_if(edit.actions(), &QAction::isVisible);
    return edit.fontMetrics().horizontalAdvance(sample) + Padding + int(buttons) * ButtonWidth;
}

void PlaceDropDown(QWidget& popup)
{
    const QWidget& anchor = *popup.parentWidget();
    const QRect box(anchor.mapToGlobal(QPoint()), anchor.size());
    const QRect screen = anchor.screen()->availableGeometry();
    popup.adjustSize();
    const bool fitsBelow = box.bottom() + popup.height() < screen.bottom();
    popup.move(std::min(box.left(), screen.right() - popup.width()),
               fitsBelow ? box.bottom() + 1 : box.top() - popup.height());
}
