#pragma once

#include "platform/prompts.h"

/// Asks in modal dialogs over the active window. In force for as long as it lives.
class WidgetPrompts : public Prompts
{
public:
    /// Escape, or closing the dialog, answers Cancel or No, whichever is offered.
    Button Show(const Prompt& prompt) override;
    std::optional<Button> Wait(const Prompt& prompt, const std::function<bool()>& finished,
                               std::chrono::milliseconds interval) override;
    std::optional<QString> AskText(const QString& caption, const QString& label, const QString& initial) override;
    std::optional<QString> AskFile(const FilePrompt& prompt) override;

private:
    Override m_override{*this};
};
