#include "platform/sql/firebird_embedded.h"

#include "platform/files.h"
#include "platform/sql/database.h"

#include <QFileInfo>

#include <ibase.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace {

// The engine runs inside the program: a sort beyond TempCacheLimit goes to its temporary files instead of memory,
// where one grouped query of a busy month would otherwise take some 200 MB.
constexpr QByteArrayView Configuration = "ServerMode = Classic\n"
                                         "Providers = Remote, Engine12\n"
                                         "DefaultDbCachePages = 8192\n"
                                         "TempCacheLimit = 64M\n"
                                         "ConnectionTimeout = 15\n";

QString PrivateFolder()
{
    // Not QDir::tempPath(): two processes with different TMPDIR would lock the same file apart.
    const QString path = QString("/tmp/comissoes-firebird-%1").arg(geteuid());
    mkdir(QFile::encodeName(path).constData(), S_IRWXU);
    const QFileInfo folder(path);
    if (!folder.isDir() || folder.isSymLink() || folder.ownerId() != geteuid())
        throw DatabaseError(QString("A pasta %1 não pôde ser criada ou pertence a outro usuário.").arg(path), {});
    return path;
}

void WriteConfiguration(const QString& path)
{
    if (!QFile::exists(path) || ReadFile(path) != Configuration)
        SaveFile(path, Configuration);
}

void SetUnlessSet(const char* variable, const QString& path)
{
    if (qEnvironmentVariableIsEmpty(variable))
        qputenv(variable, QFile::encodeName(path));
}

std::atomic<void (*)()> NotifyOnSignal = nullptr;

/// A nonzero answer to the confirmation cancels the shutdown.
int ConfirmShutdown(int reason, int, void*)
{
    if (reason != fb_shutrsn_signal)
        return 0;
    NotifyOnSignal.load()();
    return 1;
}

} // namespace

void KeepConnectionsOnSignal(void (*notify)())
{
    static std::once_flag once;
    std::call_once(once, [notify] {
        SetUpEmbeddedFirebird();
        NotifyOnSignal = notify;
        ISC_STATUS_ARRAY status;
        if (fb_shutdown_callback(status, ConfirmShutdown, fb_shut_confirmation, nullptr) != 0)
            throw DatabaseError("A biblioteca do Firebird recusou o aviso de encerramento.", {});
    });
}

void SetUpEmbeddedFirebird()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QString folder = PrivateFolder();
        WriteConfiguration(folder + "/firebird.conf");
        SetUnlessSet("FIREBIRD", folder);
        SetUnlessSet("FIREBIRD_LOCK", folder);
        SetUnlessSet("FIREBIRD_MSG", FIREBIRD_MESSAGES_DIR);
    });
}

void CheckEmbeddedFileOwner(const QString& database)
{
    const QFileInfo file(database);
    if (file.exists() && file.ownerId() != geteuid()) {
        throw DatabaseError(QString("O banco de dados %1 pertence a outro usuário do sistema. "
                                    "Para compartilhá-lo, use um servidor Firebird.")
                                .arg(database),
                            {});
    }
}
