#pragma once

// Numbers, dates and times as text, whatever the process's locale: Brazilian for people, invariant for SQL, JSON and
// XML. `TryParse...` answers nothing and `Parse...` throws `ConversionError` for a text that does not convert; both
// ignore surrounding blanks. An invalid date or time formats as an empty text.

#include <QDateTime>
#include <QString>

#include <optional>

/// Brazilian is 1.234,56 and invariant 1,234.56.
enum class Notation { Brazilian, Invariant };

/// The general format: up to 15 significant digits, no thousands separator; "1,5E-7" and "1E15" for the extremes.
QString FormatNumber(double value, Notation notation = Notation::Brazilian);
/// Exactly `decimals` decimals, no thousands separator.
QString FormatFixed(double value, int decimals, Notation notation = Notation::Brazilian);
/// "1.234,56".
QString FormatMoney(double value);

/// In the mask, "0" is a digit, "#" a digit if there is one, "." the decimal mark, and a "," anywhere asks for
/// thousands separators; other characters and quoted texts are copied. Up to three sections, separated by ";", serve
/// positive, negative and zero values. Halves round away from zero, and what rounds to zero has no sign.
/// An empty mask is the general format.
QString FormatFloat(QStringView mask, double value, Notation notation = Notation::Brazilian);

/// An edit mask such as "99\.999-00;0;_": "0", "9", "#", "L", "l", "A", "a", "C" and "c" are places for the text's
/// characters, "!", ">" and "<" take no place, "\" makes the next character a literal, and every other character is
/// one. After the first ";", "0" says that the literals are not part of the text kept, which is then the characters of
/// the places alone; otherwise the text kept already holds them. `FormatMaskText` shows a kept text with the
/// literals, each place left over blank; `UnmaskText` takes them back out of what was typed, where the mask keeps none.
QString FormatMaskText(QStringView mask, const QString& text);
QString UnmaskText(QStringView mask, const QString& text);

/// Sign, digits, decimal mark and exponent. Thousands separators are refused: "1.5" must not become 15 unnoticed.
std::optional<double> TryParseFloat(QStringView text, Notation notation = Notation::Brazilian);
double ParseFloat(QStringView text, Notation notation = Notation::Brazilian);
/// Drops Brazilian thousands separators, but only when all are well placed: "1.5" stays as it is.
QString WithoutThousands(QString number);
std::optional<int> TryParseInteger(QStringView text);
int ParseInteger(QStringView text);
std::optional<qint64> TryParseLargeInt(QStringView text);
qint64 ParseLargeInt(QStringView text);

/// "dd/mm/yyyy".
QString FormatDate(QDate date);
/// "hh:nn:ss".
QString FormatTime(QTime time);
/// "dd/mm/yyyy hh:nn:ss"; the date alone at midnight.
QString FormatDateTime(const QDateTime& moment);

/// The mask's letters, in either case: d, dd, ddd, dddd; m, mm, mmm, mmmm (Portuguese names); yy, yyyy; h, hh; n, nn
/// (also m, mm right after the hour); s, ss; z, zzz. Other characters and quoted texts are copied.
QString FormatDateTime(QStringView mask, const QDateTime& moment);
QString FormatDateTime(QStringView mask, QDate date);

/// "d/m/y". Without a year it is the current one; a year of two digits is the one within fifty years of today.
std::optional<QDate> TryParseDate(QStringView text);
QDate ParseDate(QStringView text);
/// "h:n", "h:n:s" or "h:n:s.z".
std::optional<QTime> TryParseTime(QStringView text);
/// A date, then optionally a blank and a time.
std::optional<QDateTime> TryParseDateTime(QStringView text);
QDateTime ParseDateTime(QStringView text);
/// "yyyy-mm-dd", then optionally "T" or a blank and a time. A zone is ignored: the result is the wall time as written.
std::optional<QDateTime> TryParseIsoDateTime(QStringView text);

/// The local moment of a wall time. One that daylight saving skipped, as it did Brazilian midnights, moves an hour on.
QDateTime LocalMoment(QDate date, QTime time = QTime(0, 0));

/// Days since 30 December 1899, the fraction being the time of day. An invalid date is 0.
int ToDaySerial(QDate date);
double ToDaySerial(const QDateTime& moment);
QDate DateFromDaySerial(int serial);
QDateTime DateTimeFromDaySerial(double serial);
