#include "platform/launcher.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace {

class SystemLauncher : public Launcher
{
    // What the opened program says, such as the opener's "no method available", is not the terminal's business.
    bool Start(const Command& command) override
    {
        QProcess process;
        process.setProgram(command.program);
        process.setArguments(command.arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        return process.startDetached();
    }

    bool Run(const Command& command, std::chrono::milliseconds limit) override
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        process->start(command.program, command.arguments);
        if (!process->waitForStarted())
            return false;
        if (!process->waitForFinished(int(limit.count())) && process->state() == QProcess::Running) {
            // Destroying a QProcess kills its program.
            QProcess* running = process.release();
            QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        }
        return true;
    }

    std::function<bool()> Follow(const Command& command) override
    {
        auto* process = new QProcess;
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(command.program, command.arguments);
        if (!process->waitForStarted()) {
            delete process;
            return {};
        }
        // Destroying a QProcess kills its program: the last probe dropped leaves it to end by itself.
        const std::shared_ptr<QProcess> followed(process, [](QProcess* p) {
            if (p->state() == QProcess::NotRunning) {
                delete p;
                return;
            }
            QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        });
        return [followed] { return followed->state() != QProcess::NotRunning; };
    }

    // The scheme keeps the address from being read as an option. The opener ends at once, with an error, when the
    // desktop has no program for the address; one still running after a moment runs that program itself.
    bool Open(const QUrl& url) override
    {
        if (!url.isValid() || url.isRelative())
            return false;
        auto process = std::make_unique<QProcess>();
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        const Command opener = Opener(url);
        process->start(opener.program, opener.arguments);
        if (!process->waitForStarted())
            return false;
        if (process->waitForFinished(2000))
            return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        QProcess* running = process.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return true;
    }
};

} // namespace

Launcher& Launcher::Default()
{
    static SystemLauncher system;
    return system;
}

std::function<bool()> Launcher::Follow(const Command& command)
{
    if (!Start(command))
        return {};
    return [] { return false; };
}

Command Launcher::Opener(const QUrl& url)
{
    return {"xdg-open", {url.toString(QUrl::FullyEncoded)}};
}

bool Launcher::OpenFile(const QString& path)
{
    return Open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
