#include "platform/formats.h"

#include "platform/clock.h"
#include "platform/error.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr qint64 millisecondsPerDay = 24 * 60 * 60 * 1000;

QDate SerialEpoch()
{
    return {1899, 12, 30};
}

QString Padded(int number, qsizetype width)
{
    return QString::number(number).rightJustified(width, u'0');
}

/// Three letters ask for the short name, more for the long one.
QString CalendarName(QChar letter, qsizetype count, QDate date)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QString name = letter == u'd' ? brazil.dayName(date.dayOfWeek()) : brazil.monthName(date.month());
    return count == 3 ? name.left(3) : name;
}

/// The text for a run of `count` equal mask letters; nothing when the letter is no field.
std::optional<QString> FieldText(QChar letter, qsizetype count, QDate date, QTime time)
{
    const qsizetype width = std::min<qsizetype>(count, 2);
    switch (letter.unicode()) {
    case u'd': return count > 2 ? CalendarName(letter, count, date) : Padded(date.day(), width);
    case u'm': return count > 2 ? CalendarName(letter, count, date) : Padded(date.month(), width);
    case u'y': return count > 2 ? Padded(date.year(), 4) : Padded(date.year() % 100, 2);
    case u'h': return Padded(time.hour(), width);
    case u'n': return Padded(time.minute(), width);
    case u's': return Padded(time.second(), width);
    case u'z': return Padded(time.msec(), count > 1 ? 3 : 1);
    default: return {};
    }
}

QString WriteMask(QStringView mask, QDate date, QTime time)
{
    QString text;
    QChar lastField;
    while (!mask.isEmpty()) {
        const QChar letter = mask.front().toLower();
        qsizetype length = 1;
        if (letter == u'"' || letter == u'\'') {
            const qsizetype closing = mask.indexOf(letter, 1);
            text += mask.mid(1, closing < 0 ? -1 : closing - 1);
            length = closing < 0 ? mask.size() : closing + 1;
        } else {
            while (length < mask.size() && mask[length].toLower() == letter)
                ++length;
            const QChar field = letter == u'm' && lastField == u'h' && length <= 2 ? QChar(u'n') : letter;
            const auto value = FieldText(field, length, date, time);
            text += value ? QStringView(*value) : mask.first(length);
            if (value)
                lastField = field;
        }
        mask = mask.sliced(length);
    }
    return text;
}

int CompleteYear(QStringView digits)
{
    if (digits.size() > 2)
        return digits.toInt();
    const int thisYear = Clock::Today().year();
    if (digits.isEmpty())
        return thisYear;
    const int earliest = thisYear - 50;
    return earliest + (digits.toInt() - earliest % 100 + 100) % 100;
}

template <typename T>
std::optional<T> IfValid(const T& value)
{
    return value.isValid() ? std::optional(value) : std::nullopt;
}

std::optional<QDateTime> WithTime(std::optional<QDate> date, QStringView timeText)
{
    const auto time = timeText.isEmpty() ? QTime(0, 0) : TryParseTime(timeText);
    if (!date || !time)
        return {};
    return LocalMoment(*date, *time);
}

template <typename T>
T Require(const std::optional<T>& value, QStringView text, const char* what)
{
    if (!value)
        throw ConversionError(QString("'%1' não é uma %2 válida.").arg(text, QString(what)));
    return *value;
}

} // namespace

QString FormatDate(QDate date)
{
    return FormatDateTime(u"dd/mm/yyyy", date);
}

QString FormatTime(QTime time)
{
    return time.isValid() ? WriteMask(u"hh:nn:ss", {}, time) : QString();
}

QString FormatDateTime(const QDateTime& moment)
{
    return moment.time() == QTime(0, 0) ? FormatDate(moment.date()) : FormatDateTime(u"dd/mm/yyyy hh:nn:ss", moment);
}

QString FormatDateTime(QStringView mask, const QDateTime& moment)
{
    return moment.date().isValid() ? WriteMask(mask, moment.date(), moment.time()) : QString();
}

QString FormatDateTime(QStringView mask, QDate date)
{
    return date.isValid() ? WriteMask(mask, date, QTime(0, 0)) : QString();
}

std::optional<QDate> TryParseDate(QStringView text)
{
    static const QRegularExpression pattern(R"(^(\d{1,2})/(\d{1,2})(?:/(\d{1,4}))?$)");
    const auto match = pattern.match(text.trimmed().toString());
    if (!match.hasMatch())
        return {};
    return IfValid(
        QDate(CompleteYear(match.capturedView(3)), match.capturedView(2).toInt(), match.capturedView(1).toInt()));
}

QDate ParseDate(QStringView text)
{
    return Require(TryParseDate(text), text, "data");
}

std::optional<QTime> TryParseTime(QStringView text)
{
    static const QRegularExpression pattern(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,:](\d+))?)?$)");
    const auto match = pattern.match(text.trimmed().toString());
    if (!match.hasMatch())
        return {};
    const int milliseconds = match.captured(4).leftJustified(3, u'0', true).toInt();
    return IfValid(QTime(match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.capturedView(3).toInt(),
                         milliseconds));
}

std::optional<QDateTime> TryParseDateTime(QStringView text)
{
    text = text.trimmed();
    const qsizetype dateLength = std::ranges::find(text, QChar(u' ')) - text.begin();
    return WithTime(TryParseDate(text.first(dateLength)), text.sliced(dateLength));
}

QDateTime ParseDateTime(QStringView text)
{
    return Require(TryParseDateTime(text), text, "data e hora");
}

std::optional<QDateTime> TryParseIsoDateTime(QStringView text)
{
    static const QRegularExpression pattern(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[Tt ]([\d:.,]+))?(?:Z|[+-]\d\d(?::?\d\d)?)?$)");
    const auto match = pattern.match(text.trimmed().toString());
    const QDate date(match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.capturedView(3).toInt());
    return WithTime(IfValid(date), match.capturedView(4));
}

QDateTime LocalMoment(QDate date, QTime time)
{
    const QDateTime moment(date, time);
    const bool skipped = !moment.isValid() || moment.date() != date;
    return skipped && date.isValid() ? QDateTime(date, time.addSecs(3600)) : moment;
}

int ToDaySerial(QDate date)
{
    return int(SerialEpoch().daysTo(date));
}

double ToDaySerial(const QDateTime& moment)
{
    // Before the epoch the fraction keeps counting forwards: -1.25 is 29 December at 06:00.
    const int days = ToDaySerial(moment.date());
    const double fraction = double(moment.time().msecsSinceStartOfDay()) / millisecondsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDate DateFromDaySerial(int serial)
{
    return SerialEpoch().addDays(serial);
}

QDateTime DateTimeFromDaySerial(double serial)
{
    const qint64 milliseconds = std::llround(serial * millisecondsPerDay);
    return LocalMoment(SerialEpoch().addDays(milliseconds / millisecondsPerDay),
                       QTime::fromMSecsSinceStartOfDay(int(std::abs(milliseconds % millisecondsPerDay))));
}
