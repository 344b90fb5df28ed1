#include "components/forms/modal.h"

#include <QApplication>
#include <QDialog>

QWidget* FrontWindow()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

namespace {

/// Room that a title bar takes besides its text: the icon, the buttons and their margins.
constexpr int TitleBarExtras = 150;

/// A window manager cuts a title that is wider than its window, so a small dialog is widened to show it whole.
void FitTitle(QDialog& dialog)
{
    QFont font = dialog.font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + TitleBarExtras;
    const QSize size = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    if (size.width() < needed)
        dialog.resize(std::min(needed, dialog.maximumWidth()), size.height());
}

} // namespace

int RunModal(QDialog& dialog)
{
    FitTitle(dialog);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    QApplication::restoreOverrideCursor();
    return result;
}
