#pragma once

// Readable failure messages for Qt's and our value types.

#include "platform/value.h"

#include <QDebug>

#include <ostream>

template <typename T>
void PrintThroughQDebug(const T& value, std::ostream* out)
{
    *out << QDebug::toString(value).toStdString();
}

inline void PrintTo(const QString& value, std::ostream* out)
{
    PrintThroughQDebug(value, out);
}

inline void PrintTo(const QByteArray& value, std::ostream* out)
{
    PrintThroughQDebug(value, out);
}

inline void PrintTo(const QDate& value, std::ostream* out)
{
    PrintThroughQDebug(value, out);
}

inline void PrintTo(const QDateTime& value, std::ostream* out)
{
    PrintThroughQDebug(value, out);
}

inline void PrintTo(const Value& value, std::ostream* out)
{
    PrintThroughQDebug(value.AsVariant(), out);
}
