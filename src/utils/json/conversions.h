#pragma once

// What JSON has no type for. A date-time travels as milliseconds since 1970-01-01 UTC, by the zone rules of its date.

#include "platform/value.h"
#include "utils/json/json.h"

#include <QUuid>

#include <optional>

/// The minutes to add to the local time, now, to get UTC.
int LocalTimeZoneBias();
QDateTime UnixMsToDateTime(qint64 milliseconds);
/// An invalid date-time counts as day 0, 30 December 1899.
qint64 DateTimeToUnixMs(const QDateTime& moment);

/// Calendar, ordinal and week dates, with separators throughout or with none. Without a zone the time is local.
/// A time alone gives the milliseconds of that time of day plus the current bias.
std::optional<qint64> Iso8601ToUnixMs(const QString& text);

/// 32 hexadecimal digits, with all four dashes or none, optionally in braces.
std::optional<QUuid> ParseGuidText(const QString& text);

/// Null gives the absent value. Throws for bytes.
IJsonNode JsonFromVariant(const Value& value);
