#include "platform/launcher.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

    bool Run(const Command& command, std::chrono::milliseconds limit) override { return Execute(command, limit) == 0; }

    // Spawned directly rather than through QProcess, which keeps the system's reason for a failed start to itself.
    int Execute(const Command& command, std::chrono::milliseconds limit) override
    {
        std::vector<QByteArray> texts{QFile::encodeName(command.program)};
        for (const QString& argument : command.arguments)
            texts.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // This program may ignore a broken pipe; the program started must not inherit that, but end on one as usual.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t byDefault;
        sigemptyset(&byDefault);
        sigaddset(&byDefault, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &byDefault);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            return error;

        // A thread of its own waits for the program, so that one left running after the limit is still reaped when
        // it ends. A wait that a signal breaks off is taken up again.
        auto ended = std::make_shared<std::promise<void>>();
        const std::future<void> end = ended->get_future();
        std::thread([pid, ended] {
            while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
            }
            ended->set_value();
        }).detach();
        end.wait_for(limit);
        return 0;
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

int Launcher::Execute(const Command& command, std::chrono::milliseconds limit)
{
    return Run(command, limit) ? 0 : ENOENT;
}

Command Launcher::Opener(const QUrl& url)
{
    return {"xdg-open", {url.toString(QUrl::FullyEncoded)}};
}

bool Launcher::OpenFile(const QString& path)
{
    return Open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
