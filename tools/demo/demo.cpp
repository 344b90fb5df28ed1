#include "demo/demo.h"

#include "core/arquivos_configuracao.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sql/script.h"
#include "utils/cipher.h"

namespace {

constexpr int LongestSetting = 100;
constexpr auto ServerFolder = "servidor";

/// No login succeeds unless the parts stock was closed this month or the last.
void CloseLastMonth(Database& database)
{
    const QDate today = Clock::Today();
    database.Execute("update PEC_PARAMETRO set DATA_ENCERRAMENTO = ?", {today.addDays(-today.day())});
}

} // namespace

DemoInstallation::DemoInstallation(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

bool DemoInstallation::Exists() const
{
    return QFile::exists(IniPath());
}

void DemoInstallation::Create(const QString& emptyDatabase) const
{
    if (Exists())
        throw Error(m_folder.path() + " already holds an installation.");
    const KeyFileCipher cipher(m_folder.filePath(ServerFolder));
    CreateFolder(m_folder.filePath(ServerFolder));
    QFile::remove(cipher.KeyPath());
    cipher.CreateKey();
    CreateDatabase(emptyDatabase);

    Database database(Settings());
    RunScriptFolder(database, SOURCE_DIR "/db/demo");
    database.Execute("update GER_USUARIO set SENHA = ? where SENHA is null", {cipher.Encipher(Password)});
    CloseLastMonth(database);
    WriteSettings(database);
}

void DemoInstallation::Refresh() const
{
    Database database(Settings());
    CloseLastMonth(database);
    if (ReadFile(IniPath()) != IniContent())
        WriteSettings(database);
}

QString DemoInstallation::ServerFile(const QString& name) const
{
    return m_folder.filePath(ServerFolder) + u'/' + name;
}

ConnectionSettings DemoInstallation::Settings() const
{
    return {.database = ServerFile("demo.fdb"), .user = "SYSDBA"};
}

void DemoInstallation::CreateDatabase(const QString& emptyDatabase) const
{
    const ConnectionSettings settings = Settings();
    QFile::remove(settings.database);
    if (emptyDatabase.isEmpty()) {
        CreateFirebirdDatabase(settings, Durability::Disposable);
        Database database(settings);
        RunScriptFolder(database, SOURCE_DIR "/db/schema");
    } else if (!QFile::copy(emptyDatabase, settings.database)) {
        throw Error("Cannot copy " + emptyDatabase);
    }
}

/// All that depends on where the installation lies. "korvan.ini" comes last: it marks the installation as whole.
void DemoInstallation::WriteSettings(Database& database) const
{
    const QString updates = m_folder.filePath("atualizacao/");
    const QString exports = m_folder.filePath("exportacao/");
    CreateFolder(updates);
    CreateFolder(exports);
    database.Execute("update GER_REVENDA set DIR_ARQUIVOS_EXPORTACAO = ?", {PathForSettings(exports)});
    database.Execute("update GER_EMPRESA set BASE_PRODUCAO = null");

    SaveFile(ServerFile(TArquivosConfiguracao::ArquivoCredenciais), ReadFile(SOURCE_DIR "/config/credenciais.dat"));
    SaveFile(ServerFile(TArquivosConfiguracao::ArquivoConexao),
             QString("[BANCODADOS]=INTERBASE\n[DATABASE]=%1\n[DIRATUALIZACAO]=%2\n")
                 .arg(PathForSettings(Settings().database), PathForSettings(updates))
                 .toUtf8());
    SaveFile(IniPath(), IniContent());
}

QString DemoInstallation::PathForSettings(const QString& path) const
{
    return path.size() <= LongestSetting ? path : u'.' + path.mid(m_folder.path().size());
}

QString DemoInstallation::IniPath() const
{
    return m_folder.filePath(TArquivosConfiguracao::ArquivoIni);
}

QByteArray DemoInstallation::IniContent() const
{
    return m_folder.filePath(ServerFolder).toUtf8() + '\n';
}
