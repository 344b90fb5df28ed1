#pragma once

// Every message box and question goes through this seam, so that code without widgets can ask and tests can answer.

#include "platform/seam.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

enum class MessageKind { Warning, Error, Information, Confirmation, Custom };
enum class Button { Yes, No, Ok, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help, Close };

struct Prompt
{
    MessageKind kind = MessageKind::Information;
    QString text;
    QList<Button> buttons = {Button::Ok};
    /// Empty: the caption of the kind.
    QString caption;
    /// The one that Enter presses. Nothing: the affirmative one.
    std::optional<Button> defaultButton;
};

struct FilePrompt
{
    enum Mode { Open, Save, Folder };

    Mode mode = Open;
    QString caption;
    QString path;
    /// In Qt's form: "Texto (*.txt);;Todos (*)".
    QString filter;
    QString defaultSuffix;
};

class Prompts : public Seam<Prompts>
{
public:
    /// For programs without windows: writes to standard error and declines every question.
    static Prompts& Default();

    virtual Button Show(const Prompt& prompt) = 0;
    /// Shows the prompt while something outside the program goes on: it closes by itself once `finished`, asked
    /// from the event loop every `interval`, answers true, or when the user presses one of its buttons. Answers that
    /// button, or nothing when it closed by itself.
    virtual std::optional<Button> Wait(const Prompt& prompt, const std::function<bool()>& finished,
                                       std::chrono::milliseconds interval) = 0;
    /// Nothing when the user cancels.
    virtual std::optional<QString> AskText(const QString& caption, const QString& label, const QString& initial) = 0;
    virtual std::optional<QString> AskFile(const FilePrompt& prompt) = 0;
};

void ShowError(const QString& text);
void ShowWarning(const QString& text);
void ShowInformation(const QString& text);
/// A yes-or-no question; true for yes.
bool Confirm(const QString& text);

/// Runs a user's action and shows the exception that ends it, `Aborted` aside. True when it ran to its end.
bool Guarded(const std::function<void()>& action);
