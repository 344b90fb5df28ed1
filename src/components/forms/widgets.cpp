#include "components/forms/widgets.h"

#include "components/forms/theme.h"

#include <QPushButton>

void SetTextColor(QWidget& label, const QColor& colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
    label.setForegroundRole(QPalette::WindowText);
}

void Highlight(QPushButton& button)
{
    button.setMinimumSize(button.sizeHint());
    button.setStyleSheet(QString("QPushButton { background: %1; color: white; border: none; border-radius: 3px;"
                                 "              font-weight: 600; outline: none }"
                                 "QPushButton:hover, QPushButton:focus { background: %2 }"
                                 "QPushButton:pressed { background: %3 }"
                                 "QPushButton:disabled { background: %4 }")
                             .arg(Theme::Accent.name(), Theme::Accent.darker(118).name(),
                                  Theme::Accent.darker(140).name(), Theme::Accent.lighter(165).name()));
}
