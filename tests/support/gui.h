#pragma once

// Drives real windows as a user would. What is not there throws, which fails the test.

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <stdexcept>

/// The descendant of that object name and type.
template <typename T = QWidget>
T& Child(const QObject& parent, const QString& name)
{
    for (QObject* child : parent.findChildren<QObject*>(name))
        if (auto* found = dynamic_cast<T*>(child))
            return *found;
    throw std::runtime_error("No child of the expected type is named " + name.toStdString());
}

/// Shows the window and waits until it is the active one, so that the focus moves as it does for a user.
void ShowActive(QWidget& window);

// These four give the widget the focus first. The keys go to whatever then has it, such as a control's inner edit.

/// Key by key, at the caret.
void Type(QWidget& widget, const QString& text);
/// Over whatever is there.
void Retype(QWidget& widget, const QString& text);
void Paste(QWidget& widget, const QString& text);
void Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// On the mark of a check box or radio button, otherwise in the middle.
void Click(QWidget& widget);

/// Acts on the next modal dialog or pop-up, from inside its event loop. One that the action leaves open is closed, so
/// that no test hangs. The test fails if none has come by the end of this object's life.
class NextDialog
{
public:
    explicit NextDialog(std::function<void(QWidget& dialog)> action);
    ~NextDialog();

private:
    void Poll();

    std::function<void(QWidget&)> m_action;
    /// The dialog that was already open, when one dialog's action waits for another.
    const QWidget* m_outer;
    QTimer m_timer;
};

/// Writes `name`.png into the folder that the variable TEST_SCREENSHOTS names; without it, does nothing.
void SaveScreenshot(QWidget& widget, const QString& name);
