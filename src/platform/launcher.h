#pragma once

// Starts other programs. A command is a program and its arguments, never a line for a shell to interpret.

#include "platform/seam.h"

#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>

struct Command
{
    QString program;
    QStringList arguments;

    bool operator==(const Command&) const = default;
};

/// Each operation answers whether the program could be started.
class Launcher : public Seam<Launcher>
{
public:
    static Launcher& Default();

    /// The program outlives this process.
    [[nodiscard]] virtual bool Start(const Command& command) = 0;
    /// Waits for the program's end; one that takes longer than `limit` is left running.
    [[nodiscard]] virtual bool Run(const Command& command, std::chrono::milliseconds limit) = 0;
    /// As `Run`, answering 0, or the system's error code when the program could not be started (ENOENT for a program
    /// that is not there, EACCES for one that may not be run). Unless overridden: ENOENT for any failure of `Run`.
    [[nodiscard]] virtual int Execute(const Command& command, std::chrono::milliseconds limit);
    /// Starts the program and answers a probe of whether it still runs, for the event loop to ask; nothing when it
    /// could not start. The program is left running when the probe is dropped. Unless overridden: started as by
    /// `Start`, and seen as ended at once.
    [[nodiscard]] virtual std::function<bool()> Follow(const Command& command);
    /// In the application that the desktop chooses for it.
    [[nodiscard]] virtual bool Open(const QUrl& url) = 0;

    [[nodiscard]] bool OpenFile(const QString& path);
    /// The desktop's opener of the address, which hands it to the default browser.
    static Command Opener(const QUrl& url);
};
