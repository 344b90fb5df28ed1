#include "platform/value.h"

#include "platform/error.h"
#include "platform/formats.h"

namespace {

/// The content of a variant whose type is known, without QVariant's conversion machinery.
template <typename T>
const T& Held(const QVariant& variant)
{
    return *static_cast<const T*>(variant.constData());
}

bool IsBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

[[noreturn]] void ThrowOutOfRange(const Value& value)
{
    throw ConversionError(QString("O valor %1 não cabe em um número inteiro.").arg(value.AsString()));
}

/// Values of one family compare with each other; the families stand in this order.
enum class Family { Null, Number, Moment, Time, Text, Bytes };

Family FamilyOf(ValueType type)
{
    switch (type) {
    case ValueType::Boolean:
    case ValueType::Integer:
    case ValueType::Float: return Family::Number;
    case ValueType::Date:
    case ValueType::DateTime: return Family::Moment;
    case ValueType::Time: return Family::Time;
    case ValueType::Text: return Family::Text;
    case ValueType::Bytes: return Family::Bytes;
    default: return Family::Null;
    }
}

/// The number that `AsFloat` reads from a value of the number family, whose type is known already.
double NumberOf(const Value& value, ValueType type)
{
    switch (type) {
    case ValueType::Boolean: return Held<bool>(value.AsVariant());
    case ValueType::Integer: return double(Held<qint64>(value.AsVariant()));
    default: return Held<double>(value.AsVariant());
    }
}

/// Wall time of a date or a date-time, which spares the time zone's arithmetic: a date stands at its midnight.
std::pair<qint64, int> DayAndTime(const Value& value, ValueType type)
{
    if (type == ValueType::Date)
        return {Held<QDate>(value.AsVariant()).toJulianDay(), 0};
    const QDateTime& moment = Held<QDateTime>(value.AsVariant());
    return {moment.date().toJulianDay(), moment.time().msecsSinceStartOfDay()};
}

} // namespace

namespace {

ValueType ValueTypeOfId(int type)
{
    switch (type) {
    case QMetaType::Bool: return ValueType::Boolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return ValueType::Integer;
    case QMetaType::Float:
    case QMetaType::Double: return ValueType::Float;
    case QMetaType::QString: return ValueType::Text;
    case QMetaType::QDate: return ValueType::Date;
    case QMetaType::QTime: return ValueType::Time;
    case QMetaType::QDateTime: return ValueType::DateTime;
    case QMetaType::QByteArray: return ValueType::Bytes;
    default: return ValueType::Null;
    }
}

} // namespace

ValueType ValueTypeOf(QMetaType type)
{
    return ValueTypeOfId(type.id());
}

Value::Value(double value) : m_data(value)
{
    if (!std::isfinite(value))
        throw ConversionError("Operação de ponto flutuante inválida.");
}

Value Value::FromVariant(QVariant variant)
{
    if (variant.isNull())
        return {};
    switch (ValueTypeOf(variant.metaType())) {
    case ValueType::Boolean: return variant.toBool();
    case ValueType::Integer: return variant.toLongLong();
    case ValueType::Float: return variant.toDouble();
    case ValueType::Date: return variant.toDate();
    case ValueType::Time: return variant.toTime();
    case ValueType::DateTime: return variant.toDateTime();
    case ValueType::Bytes: return variant.toByteArray();
    default: return variant.toString();
    }
}

ValueType Value::Type() const
{
    // Every conversion and comparison asks this first: the variant's own record of its type answers it inline.
    return ValueTypeOfId(m_data.data_ptr().typeId());
}

QString Value::AsString() const
{
    switch (Type()) {
    case ValueType::Text: return Held<QString>(m_data);
    case ValueType::Boolean: return Held<bool>(m_data) ? "S" : "N";
    case ValueType::Integer: return QString::number(Held<qint64>(m_data));
    case ValueType::Float: return FormatNumber(Held<double>(m_data));
    case ValueType::Date: return FormatDate(Held<QDate>(m_data));
    case ValueType::Time: return FormatTime(Held<QTime>(m_data));
    case ValueType::DateTime: return FormatDateTime(Held<QDateTime>(m_data));
    case ValueType::Bytes: return QString::fromUtf8(Held<QByteArray>(m_data));
    default: return {};
    }
}

int Value::AsInteger() const
{
    const qint64 number = AsLargeInt();
    if (!std::in_range<int>(number))
        ThrowOutOfRange(*this);
    return int(number);
}

qint64 Value::AsLargeInt() const
{
    switch (Type()) {
    case ValueType::Integer: return Held<qint64>(m_data);
    case ValueType::Text: return IsBlank(Held<QString>(m_data)) ? 0 : ParseLargeInt(Held<QString>(m_data));
    case ValueType::DateTime: return ToDaySerial(AsDate());
    default: break;
    }
    const double number = AsFloat();
    if (std::abs(number) >= 0x1p63)
        ThrowOutOfRange(*this);
    return std::llround(number);
}

double Value::AsFloat() const
{
    constexpr double MillisecondsPerDay = 86'400'000;
    const ValueType type = Type();
    switch (type) {
    case ValueType::Null: return 0;
    case ValueType::Float:
    case ValueType::Integer:
    case ValueType::Boolean: return NumberOf(*this, type);
    case ValueType::Date: return ToDaySerial(Held<QDate>(m_data));
    case ValueType::Time: return Held<QTime>(m_data).msecsSinceStartOfDay() / MillisecondsPerDay;
    case ValueType::DateTime: return ToDaySerial(Held<QDateTime>(m_data));
    default: return IsBlank(AsString()) ? 0 : ParseFloat(AsString());
    }
}

bool Value::AsBoolean() const
{
    return FamilyOf(Type()) == Family::Number ? AsFloat() != 0 : AsString() == u"S";
}

QDate Value::AsDate() const
{
    return Type() == ValueType::Date ? Held<QDate>(m_data) : AsDateTime().date();
}

QTime Value::AsTime() const
{
    switch (Type()) {
    case ValueType::Time: return Held<QTime>(m_data);
    case ValueType::Date: return {0, 0};
    case ValueType::Text:
        if (const std::optional<QTime> time = TryParseTime(Held<QString>(m_data)))
            return *time;
        [[fallthrough]];
    default: return AsDateTime().time();
    }
}

QDateTime Value::AsDateTime() const
{
    switch (Type()) {
    case ValueType::Null: return {};
    case ValueType::DateTime: return Held<QDateTime>(m_data);
    case ValueType::Date: return LocalMoment(Held<QDate>(m_data));
    case ValueType::Text:
    case ValueType::Bytes: break;
    default: return DateTimeFromDaySerial(AsFloat());
    }
    const QString text = AsString();
    if (IsBlank(text))
        return {};
    const std::optional<QDateTime> iso = TryParseIsoDateTime(text);
    return iso ? *iso : ParseDateTime(text);
}

QByteArray Value::AsBytes() const
{
    return Type() == ValueType::Bytes ? Held<QByteArray>(m_data) : AsString().toUtf8();
}

std::weak_ordering operator<=>(const Value& left, const Value& right)
{
    const ValueType leftType = left.Type();
    const ValueType rightType = right.Type();
    if (leftType == ValueType::Integer && rightType == ValueType::Integer)
        return Held<qint64>(left.m_data) <=> Held<qint64>(right.m_data);
    if (FamilyOf(leftType) != FamilyOf(rightType))
        return FamilyOf(leftType) <=> FamilyOf(rightType);

    switch (FamilyOf(leftType)) {
    // Adding zero turns -0 into 0.
    case Family::Number: return std::strong_order(NumberOf(left, leftType) + 0.0, NumberOf(right, rightType) + 0.0);
    case Family::Moment:
        if (leftType == ValueType::Date && rightType == ValueType::Date)
            return Held<QDate>(left.m_data).toJulianDay() <=> Held<QDate>(right.m_data).toJulianDay();
        return DayAndTime(left, leftType) <=> DayAndTime(right, rightType);
    case Family::Time: return left.AsTime().msecsSinceStartOfDay() <=> right.AsTime().msecsSinceStartOfDay();
    case Family::Text: return Held<QString>(left.m_data).compare(Held<QString>(right.m_data)) <=> 0;
    case Family::Bytes: return Held<QByteArray>(left.m_data).compare(Held<QByteArray>(right.m_data)) <=> 0;
    default: return std::weak_ordering::equivalent;
    }
}

size_t qHash(const Value& value, size_t seed)
{
    const ValueType type = value.Type();
    switch (FamilyOf(type)) {
    case Family::Number: return qHash(NumberOf(value, type), seed);
    case Family::Moment: return qHash(DayAndTime(value, type), seed);
    case Family::Time: return qHash(value.AsTime(), seed);
    case Family::Text: return qHash(Held<QString>(value.AsVariant()), seed);
    case Family::Bytes: return qHash(Held<QByteArray>(value.AsVariant()), seed);
    default: return seed;
    }
}
