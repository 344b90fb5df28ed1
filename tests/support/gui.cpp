#include "support/gui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QWidget& Focus(QWidget& widget)
{
    if (widget.isVisible() && !widget.isActiveWindow() && !QApplication::activePopupWidget())
        ShowActive(*widget.window());
    if (!widget.isAncestorOf(QApplication::focusWidget()))
        widget.setFocus();
    return widget.focusWidget() ? *widget.focusWidget() : widget;
}

QWidget* TopDialog()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

} // namespace

void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        throw std::runtime_error("The window did not become active");
}

void Type(QWidget& widget, const QString& text)
{
    QWidget& target = Focus(widget);
    for (const QChar character : text) {
        // QTest knows the keys of ASCII only.
        if (character.unicode() < 0x80)
            QTest::keyClick(&target, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, &target, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void Retype(QWidget& widget, const QString& text)
{
    Press(widget, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        Press(widget, Qt::Key_Delete);
    Type(widget, text);
}

void Paste(QWidget& widget, const QString& text)
{
    QApplication::clipboard()->setText(text);
    Press(widget, Qt::Key_V, Qt::ControlModifier);
}

void Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&Focus(widget), key, modifiers);
}

void Click(QWidget& widget)
{
    const bool hasMark = qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget);
    const QPoint middle = widget.rect().center();
    QTest::mouseClick(&widget, Qt::LeftButton, {}, hasMark ? QPoint(6, middle.y()) : middle);
}

NextDialog::NextDialog(std::function<void(QWidget&)> action) : m_action(std::move(action)), m_outer(TopDialog())
{
    m_timer.callOnTimeout([this] { Poll(); });
    m_timer.start(1);
}

NextDialog::~NextDialog()
{
    if (m_timer.isActive())
        ADD_FAILURE() << "The expected dialog never opened";
}

void NextDialog::Poll()
{
    const QPointer<QWidget> dialog = TopDialog();
    if (!dialog || dialog == m_outer)
        return;
    m_timer.stop();
    try {
        m_action(*dialog);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    if (dialog && dialog->isVisible() && !dialog->close())
        dialog->hide();
}

void SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("TEST_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    EXPECT_TRUE(QDir().mkpath(folder) && widget.grab().save(QDir(folder).filePath(name + ".png")));
}
