#pragma once

// Failures travel as exceptions whose message is fit to show to the user. None may leave a Qt slot or event handler:
// windows run their actions through `Guarded` (prompts.h).

#include <QString>

#include <stdexcept>

class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString Message() const { return QString::fromUtf8(what()); }
};

/// A text that is not the number, date or time that it should be.
class ConversionError : public Error
{
public:
    using Error::Error;
};

/// Stops the current action when the user has already been told why.
class Aborted : public Error
{
public:
    Aborted() : Error("Operação cancelada.") {}
};
