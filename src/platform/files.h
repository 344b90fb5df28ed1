#pragma once

// Whole files. A failure throws an `Error` that names the file and the reason.

#include <QByteArray>
#include <QString>

class QFile;
class QSaveFile;

QByteArray ReadFile(const QString& path);
void OpenForReading(QFile& file);
/// What is written reaches the file only at `commit`.
void OpenForWriting(QSaveFile& file);
/// All or nothing: a failure leaves what the file held before.
void SaveFile(const QString& path, QByteArrayView content);
/// Creates the file when it does not exist.
void AppendToFile(const QString& path, QByteArrayView content);
/// Creates a file that only its owner and group can read. One that already exists is a failure.
void CreateSecretFile(const QString& path, QByteArrayView content);
/// With its missing parents.
void CreateFolder(const QString& path);
