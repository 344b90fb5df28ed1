#include "support/seams.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
T TakeAnswer(QList<T>& queue, const QString& question, T declined)
{
    if (!queue.isEmpty())
        return queue.takeFirst();
    ADD_FAILURE() << "Unexpected question: " << question.toStdString();
    return declined;
}

} // namespace

QStringList ScriptedPrompts::TakeTexts()
{
    QStringList result;
    for (const Prompt& prompt : std::exchange(shown, {}))
        result << prompt.text;
    return result;
}

Button ScriptedPrompts::Show(const Prompt& prompt)
{
    shown << prompt;
    return prompt.buttons.size() == 1 ? prompt.buttons.first() : TakeAnswer(answers, prompt.text, Button::Cancel);
}

std::optional<Button> ScriptedPrompts::Wait(const Prompt& prompt, const std::function<bool()>& finished,
                                            std::chrono::milliseconds)
{
    shown << prompt;
    for (int look = 0; finished && look < waitPolls; ++look)
        if (finished())
            return std::nullopt;
    return TakeAnswer(answers, prompt.text, Button::Cancel);
}

std::optional<QString> ScriptedPrompts::AskText(const QString&, const QString& label, const QString&)
{
    return TakeAnswer(texts, label, {});
}

std::optional<QString> ScriptedPrompts::AskFile(const FilePrompt& prompt)
{
    filesAsked << prompt;
    return TakeAnswer(files, prompt.caption, {});
}

bool RecordingLauncher::Start(const Command& command)
{
    commands << command;
    return succeeds;
}

bool RecordingLauncher::Open(const QUrl& url)
{
    opened << url;
    return succeeds;
}
