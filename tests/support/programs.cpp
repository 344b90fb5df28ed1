#include "support/programs.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

ProgramResult RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    constexpr int PatienceMs = 300'000;
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(PatienceMs) || process.exitStatus() != QProcess::NormalExit)
        throw Error(program + ": " + process.errorString());
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString ProgramOutput(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    const ProgramResult result = RunProgram(program, arguments, input);
    if (result.exitCode != 0)
        throw Error(QString("%1 ended with %2: ").arg(program).arg(result.exitCode) + result.errors + result.output);
    return result.output;
}

QStringList TsqlErrors(const QStringList& statements)
{
    const QTemporaryDir folder;
    for (int index = 0; index < statements.size(); ++index)
        SaveFile(folder.filePath(QString("%1.sql").arg(index)),
                 QString(statements[index]).replace(u'?', "@p").toUtf8());

    // Some rule of style has to be named; only what the lexer and the parser say is kept.
    const QString report = ProgramOutput("sqlfluff", {"lint", "--dialect", "tsql", "--templater", "raw", "--rules",
                                                      "L001", "--format", "json", "--nofail", folder.path()});
    const QJsonDocument files = QJsonDocument::fromJson(report.toUtf8());
    if (!files.isArray())
        throw Error("Unexpected answer from sqlfluff: " + report);

    QStringList errors;
    for (const QJsonValue file : files.array()) {
        const QString& statement = statements[QFileInfo(file["filepath"].toString()).baseName().toInt()];
        for (const QJsonValue violation : file["violations"].toArray()) {
            if (violation["code"] == "PRS" || violation["code"] == "LXR")
                errors << statement + ": " + violation["description"].toString();
        }
    }
    return errors;
}
