#pragma once

// One cell of a query or a dataset, or one bound parameter. Null reads as 0, false, an empty text or an invalid date.
// Conversions between text and the other types are pt-BR and throw `ConversionError` on a text that does not convert;
// a blank text reads as null does, and a date may also be written as in ISO 8601. Dates convert to and from day
// serials.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

enum class ValueType { Null, Boolean, Integer, Float, Text, Date, Time, DateTime, Bytes };

/// `Null` for a type that a value cannot hold.
ValueType ValueTypeOf(QMetaType type);

class Value
{
public:
    Value() = default;
    Value(std::nullopt_t) {}
    Value(bool value) : m_data(value) {}
    Value(int value) : m_data(qint64(value)) {}
    Value(qint64 value) : m_data(value) {}
    /// Throws for NaN and infinity, which must never reach a field.
    Value(double value);
    /// An empty text is a text, not null.
    Value(const QString& value) : m_data(value) {}
    Value(const char* value) : Value(QString::fromUtf8(value)) {}
    Value(const QByteArray& value) : m_data(value) {}
    /// An invalid date or time is null.
    Value(QDate value) : m_data(value.isValid() ? QVariant(value) : QVariant()) {}
    Value(QTime value) : m_data(value.isValid() ? QVariant(value) : QVariant()) {}
    Value(const QDateTime& value) : m_data(value.isValid() ? QVariant(value) : QVariant()) {}
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value())
    {}
    Value(const void*) = delete;

    static Value FromVariant(QVariant variant);
    const QVariant& AsVariant() const { return m_data; }

    ValueType Type() const;
    bool IsNull() const { return !m_data.isValid(); }

    QString AsString() const;
    /// Rounds halves away from zero; throws when the number does not fit.
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    /// Of a text: true only for exactly "S", as the suite stores its flags.
    bool AsBoolean() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    /// Null comes first; numbers compare as numbers, dates with date-times, texts by code unit.
    friend std::weak_ordering operator<=>(const Value& left, const Value& right);
    friend bool operator==(const Value& left, const Value& right) { return (left <=> right) == 0; }

private:
    QVariant m_data;
};

/// Equal values hash alike.
size_t qHash(const Value& value, size_t seed = 0);
