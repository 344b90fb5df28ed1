#include "platform/value.h"

#include "platform/error.h"
#include "support/printers.h"

#include <QPoint>

#include <gtest/gtest.h>

TEST(Value, NullAndBlankTextReadAsNothing)
{
    for (const Value& value :
         {Value(), Value(QDate()), Value::FromVariant(QVariant(QMetaType::fromType<int>())), Value("")}) {
        EXPECT_EQ(value.AsInteger(), 0);
        EXPECT_EQ(value.AsFloat(), 0);
        EXPECT_EQ(value.AsString(), "");
        EXPECT_FALSE(value.AsBoolean());
        EXPECT_FALSE(value.AsDate().isValid());
    }
    EXPECT_FALSE(Value(QString()).IsNull());
}

TEST(Value, KnowsTheTypeThatItHolds)
{
    const std::pair<Value, ValueType> cases[] = {
        {Value(), ValueType::Null},
        {Value::FromVariant(QVariant(QMetaType::fromType<int>())), ValueType::Null},
        {Value(QDateTime()), ValueType::Null},
        {Value(true), ValueType::Boolean},
        {Value::FromVariant(QVariant(short(7))), ValueType::Integer},
        {Value(qint64(1) << 40), ValueType::Integer},
        {Value(0.5), ValueType::Float},
        {Value(QString()), ValueType::Text},
        {Value(QDate(2024, 3, 1)), ValueType::Date},
        {Value(QTime(10, 20)), ValueType::Time},
        {Value(QDateTime(QDate(2024, 3, 1), QTime(10, 20))), ValueType::DateTime},
        {Value(QByteArray("x")), ValueType::Bytes},
    };
    for (const auto& [value, type] : cases) {
        EXPECT_EQ(value.Type(), type) << value.AsVariant().typeName();
        EXPECT_EQ(ValueTypeOf(value.AsVariant().metaType()), type) << value.AsVariant().typeName();
    }
    EXPECT_EQ(ValueTypeOf(QMetaType::fromType<QPoint>()), ValueType::Null);
}

TEST(Value, ConvertsTextsInBrazilianNotation)
{
    EXPECT_EQ(Value(-1234.5).AsString(), "-1234,5");
    EXPECT_EQ(Value("1234,5").AsFloat(), 1234.5);
    EXPECT_EQ(Value(QDate(2024, 3, 1)).AsString(), "01/03/2024");
    EXPECT_EQ(Value("01/03/2024").AsDate(), QDate(2024, 3, 1));
    EXPECT_EQ(Value("2024-03-01 10:20:30").AsDateTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30)));
    EXPECT_EQ(Value(-2.5).AsInteger(), -3);
}

TEST(Value, RefusesWhatDoesNotConvert)
{
    EXPECT_THROW(Value("12x").AsInteger(), ConversionError);
    EXPECT_THROW(Value("31/02/2024").AsDate(), ConversionError);
    EXPECT_THROW(Value(qint64(1) << 31).AsInteger(), ConversionError);
    EXPECT_THROW(Value(1e19).AsLargeInt(), ConversionError);
    EXPECT_THROW(Value(std::nan("")), ConversionError);
}

TEST(Value, OrdersAndHashesAcrossRelatedTypes)
{
    const QDate day(2024, 3, 1);
    const std::pair<Value, Value> equal[] = {
        {1, 1.0}, {true, 1}, {0.0, -0.0}, {day, QDateTime(day, QTime(0, 0))}, {{}, {}}};
    for (const auto& [left, right] : equal) {
        EXPECT_EQ(left, right);
        EXPECT_EQ(qHash(left), qHash(right));
    }

    const qint64 large = qint64(1) << 60;
    const QDateTime lastMinuteBefore(day.addDays(-1), QTime(23, 59));
    const std::pair<Value, Value> ascending[] = {{{}, -1},
                                                 {{}, ""},
                                                 {-2, -1.5},
                                                 {false, 0.5},
                                                 {large, large + 1},
                                                 {"B", "a"},
                                                 {day, QDateTime(day, QTime(0, 1))},
                                                 {lastMinuteBefore, day},
                                                 {day.addDays(-1), day},
                                                 {QDateTime(day, QTime(23, 59)), day.addDays(1)},
                                                 {-1, day},
                                                 {day, QTime(0, 0)}};
    for (const auto& [left, right] : ascending)
        EXPECT_LT(left, right);
}
