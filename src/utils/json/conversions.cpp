#include "utils/json/conversions.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/formats.h"
#include "utils/component_dates.h"

#include <QRegularExpression>

namespace {

constexpr qint64 msPerMinute = 60'000;
constexpr qint64 msPerDay = 86'400'000;

/// The ISO 8601 forms in one style: with separators or without. Without them a month needs its day, since "202005"
/// is no date.
QRegularExpression IsoForms(const QString& dash, const QString& colon)
{
    const QString day = dash.isEmpty() ? R"((?<day>\d\d))" : R"((?:%1(?<day>\d\d))?)";
    const QString date = R"((?<year>\d{4})(?:%1(?:(?<month>\d\d))" + day
                         + R"(|(?<ordinal>\d{3}))"
                           R"(|W(?<week>\d\d)%1(?<weekday>[1-7])))?)";
    const QString time = R"((?<hour>\d\d)(?:%2(?<minute>\d\d)(?:%2(?<second>\d\d))?)?(?:[.,](?<fraction>\d+))?)";
    const QString zone = R"((?<zone>Z|(?<sign>[+-])(?<zoneHour>\d\d)(?::?(?<zoneMinute>\d\d))?))";
    const QString timeStart = R"((?(<year>)[T ]|(?:T|(?=\d\d:))))";
    const QString form = R"(\A(?=.)(?:)" + date + ")?(?:" + timeStart + time + "(?(<year>)" + zone + R"(?))?\z)";
    return QRegularExpression(form.arg(dash, colon), QRegularExpression::CaseInsensitiveOption);
}

class IsoFields
{
public:
    explicit IsoFields(const QString& text)
    {
        static const QRegularExpression separated = IsoForms("-", ":");
        static const QRegularExpression basic = IsoForms("", "");
        m_match = separated.match(text);
        if (!m_match.hasMatch())
            m_match = basic.match(text);
    }

    bool IsValid() const { return m_match.hasMatch() && Time().isValid() && (!Has(u"year") || Days()); }
    bool Has(QStringView field) const { return m_match.hasCaptured(field); }

    /// Days from 1970-01-01 by the Gregorian count, which goes on before the year 1 to a year 0. Day 0 is let
    /// through, as the day before the first.
    std::optional<qint64> Days() const
    {
        const int year = Number(u"year");
        if (Has(u"week")) {
            if (Number(u"week") > 53)
                return {};
            const qint64 firstWeekday = DaysBefore(year) % 7 + 1;
            const qint64 ordinal = Number(u"weekday") + 7 * Number(u"week") - firstWeekday + 1;
            return DaysBefore(year) + ordinal - (firstWeekday <= 4 ? 7 : 0) - unixEpoch;
        }
        if (Has(u"ordinal"))
            return DaysBefore(year) + Number(u"ordinal") - unixEpoch;
        const int month = Number(u"month", 1);
        const int day = Number(u"day", 1);
        if (month < 1 || month > 12 || day > ZavorUtilsComponentes::QtdDiasMes(month, year))
            return {};
        qint64 days = DaysBefore(year) + day - unixEpoch;
        for (int before = 1; before < month; ++before)
            days += ZavorUtilsComponentes::QtdDiasMes(before, year);
        return days;
    }

    QTime Time() const
    {
        const int milliseconds = m_match.captured(u"fraction").leftJustified(3, u'0', true).toInt();
        return {Number(u"hour"), Number(u"minute"), Number(u"second"), milliseconds};
    }

    int OffsetMinutes() const
    {
        return (60 * Number(u"zoneHour") + Number(u"zoneMinute")) * (m_match.captured(u"sign") == u"-" ? -1 : 1);
    }

private:
    /// The days of the years before `year`. The divisions round down, not towards zero, so that the year 0, a leap
    /// year, has its 366 days and its last day is not the year 1's first.
    static qint64 DaysBefore(qint64 year)
    {
        const qint64 years = year - 1;
        const auto below = [years](qint64 divisor) {
            return years >= 0 ? years / divisor : -((-years - 1) / divisor) - 1;
        };
        return years * 365 + below(4) - below(100) + below(400);
    }

    /// The count of 1970-01-01.
    static constexpr qint64 unixEpoch = 719'163;

    int Number(QStringView field, int missing = 0) const
    {
        return Has(field) ? m_match.capturedView(field).toInt() : missing;
    }

    QRegularExpressionMatch m_match;
};

} // namespace

int LocalTimeZoneBias()
{
    return -Clock::Now().offsetFromUtc() / 60;
}

QDateTime UnixMsToDateTime(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

qint64 DateTimeToUnixMs(const QDateTime& moment)
{
    return (moment.isValid() ? moment : LocalMoment(QDate(1899, 12, 30))).toMSecsSinceEpoch();
}

std::optional<qint64> Iso8601ToUnixMs(const QString& text)
{
    const IsoFields fields(text);
    if (!fields.IsValid())
        return {};
    if (!fields.Has(u"year"))
        return fields.Time().msecsSinceStartOfDay() + LocalTimeZoneBias() * msPerMinute;
    const qint64 days = *fields.Days();
    if (!fields.Has(u"zone"))
        return LocalMoment(QDate(1970, 1, 1).addDays(days), fields.Time()).toMSecsSinceEpoch();
    return days * msPerDay + fields.Time().msecsSinceStartOfDay() - fields.OffsetMinutes() * msPerMinute;
}

std::optional<QUuid> ParseGuidText(const QString& text)
{
    static const QRegularExpression form(QString(R"(\A%1(\{%1)?(?<digits>%2{8}(-?)(?:%2{4}\3){3}%2{12})%1(?(1)\}%1)\z)")
                                             .arg(R"([ \t\r\n]*)", "[[:xdigit:]]"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return {};
    return QUuid::fromRfc4122(QByteArray::fromHex(match.captured(u"digits").remove(u'-').toLatin1()));
}

IJsonNode JsonFromVariant(const Value& value)
{
    switch (value.Type()) {
    case ValueType::Null: return {};
    case ValueType::Boolean: return value.AsBoolean();
    case ValueType::Integer: return value.AsLargeInt();
    case ValueType::Float: return value.AsFloat();
    case ValueType::Text: return value.AsString();
    case ValueType::Date:
    case ValueType::Time:
    case ValueType::DateTime: return DateTimeToUnixMs(value.AsDateTime());
    case ValueType::Bytes: break;
    }
    constexpr int arrayOfBytes = 0x2011;
    throw Error(QString("Unsuported variant data type: %1").arg(arrayOfBytes));
}
