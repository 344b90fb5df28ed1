#include "platform/prompts.h"

#include "platform/error.h"

#include <cstdio>

namespace {

class UnattendedPrompts : public Prompts
{
    Button Show(const Prompt& prompt) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(prompt.text));
        return prompt.buttons == QList{Button::Ok} ? Button::Ok : Button::Cancel;
    }
    /// Nobody can end a wait: it ends at once, as declined.
    std::optional<Button> Wait(const Prompt& prompt, const std::function<bool()>&, std::chrono::milliseconds) override
    {
        return Show(prompt);
    }
    std::optional<QString> AskText(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> AskFile(const FilePrompt&) override { return {}; }
};

} // namespace

Prompts& Prompts::Default()
{
    static UnattendedPrompts unattended;
    return unattended;
}

void ShowError(const QString& text)
{
    Prompts::Current().Show({.kind = MessageKind::Error, .text = text});
}

void ShowWarning(const QString& text)
{
    Prompts::Current().Show({.kind = MessageKind::Warning, .text = text});
}

void ShowInformation(const QString& text)
{
    Prompts::Current().Show({.kind = MessageKind::Information, .text = text});
}

bool Confirm(const QString& text)
{
    const Prompt question{.kind = MessageKind::Confirmation, .text = text, .buttons = {Button::Yes, Button::No}};
    return Prompts::Current().Show(question) == Button::Yes;
}

bool Guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const Aborted&) {
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
    return false;
}
