#include "platform/files.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

Error Failure(const char* verb, const QFileDevice& file)
{
    return Error(QString("Não foi possível %1 o arquivo \"%2\": %3").arg(verb, file.fileName(), file.errorString()));
}

bool Write(QFileDevice& file, QByteArrayView content)
{
    return file.write(content.data(), content.size()) == content.size() && file.flush();
}

} // namespace

void OpenForReading(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw Failure("abrir", file);
}

void OpenForWriting(QSaveFile& file)
{
    if (!file.open(QIODevice::WriteOnly))
        throw Failure("gravar", file);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    OpenForReading(file);
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        throw Failure("ler", file);
    return content;
}

void SaveFile(const QString& path, QByteArrayView content)
{
    QSaveFile file(path);
    OpenForWriting(file);
    if (!Write(file, content) || !file.commit())
        throw Failure("gravar", file);
}

void AppendToFile(const QString& path, QByteArrayView content)
{
    QFile file(path);
    if (!file.open(QIODevice::Append) || !Write(file, content))
        throw Failure("gravar", file);
}

void CreateSecretFile(const QString& path, QByteArrayView content)
{
    QFile file(path);
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions) || !Write(file, content))
        throw Failure("criar", file);
}

void CreateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error(QString("Não foi possível criar a pasta \"%1\".").arg(path));
}
