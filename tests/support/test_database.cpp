#include "support/test_database.h"

#include "platform/files.h"
#include "platform/sql/script.h"
#include "support/paths.h"

#include <QCryptographicHash>
#include <QLockFile>

namespace {

QString Fingerprint(const QStringList& paths)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& path : paths)
        hash.addData(ReadFile(path));
    return hash.result().toHex();
}

void Copy(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        throw Error(QString("Cannot copy %1 to %2").arg(from, to));
}

void Build(const QString& path, const QStringList& scripts)
{
    const QTemporaryDir scratch;
    const ConnectionSettings settings{.database = scratch.filePath("template.fdb")};
    CreateFirebirdDatabase(settings, Durability::Disposable);
    {
        Database database(settings);
        for (const QString& script : scripts)
            RunScriptFile(database, script);
    }
    QFile::setPermissions(settings.database,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The copy takes its name only when it is whole.
    Copy(settings.database, path);
}

/// One template per content of the schema. The first test process to need it builds it while the others wait.
QString Template()
{
    const QStringList scripts = ScriptFiles(SourcePath("db/schema"));
    const QString path = BuildPath("templates/" + Fingerprint(scripts) + ".fdb");
    if (QFile::exists(path))
        return path;

    CreateFolder(QFileInfo(path).path());
    QLockFile lock(path + ".lock");
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw Error("Cannot lock " + path);
    if (!QFile::exists(path))
        Build(path, scripts);
    return path;
}

} // namespace

TestDatabase::TestDatabase() : m_settings{.database = m_folder.filePath("test.fdb"), .user = "SYSDBA"}
{
    static const QString path = Template();
    Copy(path, m_settings.database);
}

Database& TestDatabase::Db()
{
    if (!m_database)
        m_database.emplace(m_settings);
    return *m_database;
}

void TestDatabase::Run(const QString& script)
{
    RunScript(Db(), script);
}

QStringList TestDatabase::Rows(const QString& sql, const Parameters& parameters)
{
    return RowTexts(Db(), sql, parameters);
}

QStringList RowTexts(Database& database, const QString& sql, const Parameters& parameters)
{
    QStringList rows;
    for (Cursor cursor = database.Query(sql, parameters); cursor.Next();) {
        QStringList cells;
        for (int column = 0; column < cursor.Columns().size(); ++column)
            cells << (cursor[column].IsNull() ? "null" : cursor[column].AsString());
        rows << cells.join(u'|');
    }
    return rows;
}
