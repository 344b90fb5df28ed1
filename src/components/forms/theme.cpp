#include "components/forms/theme.h"

#include "components/forms/flat_style.h"
#include "components/forms/icons.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QPalette LightPalette()
{
    const QColor window(0xF5, 0xF7, 0xFA);
    const QColor text(0x1E, 0x27, 0x35);
    const QColor disabledText(0x98, 0xA1, 0xAE);

    QPalette palette(Qt::white, window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Midlight, Theme::GridLine);
    palette.setColor(QPalette::Mid, Theme::Border);
    palette.setColor(QPalette::Dark, Theme::Border.darker(115));
    palette.setColor(QPalette::Highlight, Theme::Accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, Theme::Accent);
    palette.setColor(QPalette::Disabled, QPalette::Text, Theme::MutedText);
    palette.setColor(QPalette::Disabled, QPalette::Base, Theme::Header);
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, disabledText);
    return palette;
}

QFont InterfaceFont()
{
    QFont font;
    font.setFamilies({"Inter", "Segoe UI", "Noto Sans", "DejaVu Sans"});
    font.setPointSize(9);
    return font;
}

void TranslateQt()
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto* translator = new QTranslator(qApp);
    if (translator->load(brazil, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

void ApplyTheme()
{
    if (dynamic_cast<FlatStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FlatStyle);
    QApplication::setPalette(LightPalette());
    QApplication::setFont(InterfaceFont());
    QApplication::setWindowIcon(Icon("app"));
    TranslateQt();
}
