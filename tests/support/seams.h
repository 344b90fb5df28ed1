#pragma once

// Stand-ins for the clock, the user and other programs. Each is in force for as long as it lives.

#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/prompts.h"

#include <QStringList>

class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime moment) : now(std::move(moment)) {}

    QDateTime now;

private:
    QDateTime Read() const override { return now; }

    Override m_override{*this};
};

/// Records what is shown and answers from its queues. A question with no answer queued fails the test.
class ScriptedPrompts : public Prompts
{
public:
    QList<Prompt> shown;
    QList<FilePrompt> filesAsked;

    /// Taken by prompts with more than one button.
    QList<Button> answers;
    QList<std::optional<QString>> texts;
    QList<std::optional<QString>> files;
    int waitPolls = 100;

    /// The texts shown since the last call.
    QStringList TakeTexts();

    Button Show(const Prompt& prompt) override;
    /// Lets the wait go on by itself for up to `waitPolls` looks at `finished`; a wait still going on then ends
    /// with the next answer queued, as the user's.
    std::optional<Button> Wait(const Prompt& prompt, const std::function<bool()>& finished,
                               std::chrono::milliseconds) override;
    std::optional<QString> AskText(const QString& caption, const QString& label, const QString& initial) override;
    std::optional<QString> AskFile(const FilePrompt& prompt) override;

private:
    Override m_override{*this};
};

/// Records what would be started or opened.
class RecordingLauncher : public Launcher
{
public:
    QList<Command> commands;
    QList<QUrl> opened;
    bool succeeds = true;

    bool Start(const Command& command) override;
    bool Run(const Command& command, std::chrono::milliseconds) override { return Start(command); }
    bool Open(const QUrl& url) override;

private:
    Override m_override{*this};
};
