#pragma once

// Outside programs that judge our output.

#include <QStringList>

struct ProgramResult
{
    int exitCode = 0;
    QString output;
    QString errors;
};

/// Runs a program to its end; throws when it does not start, crashes or hangs. Its output is read as UTF-8.
ProgramResult RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});

/// The standard output of a program that must succeed; throws otherwise.
QString ProgramOutput(const QString& program, const QStringList& arguments, const QByteArray& input = {});

/// The statements that sqlfluff cannot parse as SQL Server's, each with its complaint. Starting it is slow: give it
/// all the statements of a test at once. Markers ("?") are accepted.
QStringList TsqlErrors(const QStringList& statements);
