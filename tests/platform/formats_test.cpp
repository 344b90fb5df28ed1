#include "platform/formats.h"

#include "platform/decimal.h"
#include "platform/error.h"
#include "platform/windows1252.h"
#include "support/printers.h"
#include "support/seams.h"

TEST(Decimal, RoundsTheDecimalValueNotItsBinaryNeighbour)
{
    const struct
    {
        double value, halfEven, halfAway, halfUp, cut;
    } cases[] = {
        {2.125, 2.12, 2.13, 2.13, 2.12},       {2.135, 2.14, 2.14, 2.14, 2.13}, {-2.135, -2.14, -2.14, -2.13, -2.13},
        {1.005, 1.00, 1.01, 1.01, 1.00},       {99.995, 100, 100, 100, 99.99},  {0.1 + 0.7, 0.8, 0.8, 0.8, 0.8},
        {-2.1251, -2.13, -2.13, -2.13, -2.12}, {1.42e-14, 0, 0, 0, 0},          {1e25, 1e25, 1e25, 1e25, 1e25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundDecimal(c.value, 2, Rounding::HalfEven), c.halfEven);
        EXPECT_EQ(RoundDecimal(c.value, 2, Rounding::HalfAwayFromZero), c.halfAway);
        EXPECT_EQ(RoundDecimal(c.value, 2, Rounding::HalfUp), c.halfUp);
        EXPECT_EQ(RoundDecimal(c.value, 2, Rounding::Cut), c.cut);
    }
    EXPECT_FALSE(std::signbit(RoundDecimal(-0.001, 2)));
    EXPECT_THROW(RoundDecimal(NAN, 2), Error);
}

TEST(Formats, NumberMasks)
{
    const struct
    {
        QString mask;
        double value;
        QString text;
    } cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"###,###,##0.00", -999.995, "-1.000,00"},
        {"#,##0.00", -0.004, "0,00"},
        {",0.00;-,0.00", -1234.5, "-1.234,50"},
        {",0.00;-,0.00", -0.001, "0,00"},
        {"0.00;(0.00);'zero; nada'", -1.005, "(1,01)"},
        {"0.00;(0.00);'zero; nada'", 0, "zero; nada"},
        {"0.0000", 0.00005, "0,0001"},
        {"000", 7, "007"},
        {"000", 12345.5, "12346"},
        {",0.##", 1200, "1.200"},
        {",0.##", 1200.5, "1.200,5"},
        {"#.00", 0.5, ",50"},
        {"#", 0, ""},
        {"\"R$ \",0.00 %", 12, "R$ 12,00 %"},
        {"00000-000", 1310100, "01310-100"},
        {"", 1.5, "1,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.text) << c.mask.toStdString();
    EXPECT_EQ(FormatFloat(u",0.00", 1234.5, Notation::Invariant), "1,234.50");
    EXPECT_EQ(FormatFixed(-1234.5, 4, Notation::Invariant), "-1234.5000");
}

TEST(Formats, GeneralFormatReadsBack)
{
    // Fifteen significant digits decide the form: a value that rounds up to 1E15 has no fixed form within them.
    const std::pair<double, QString> cases[] = {{0, "0"},
                                                {0.1 + 0.2, "0,3"},
                                                {-1200, "-1200"},
                                                {1e15, "1E15"},
                                                {1.42e-14, "1,42E-14"},
                                                {0.0001, "0,0001"},
                                                {999999999999999.9, "1E15"},
                                                {-999999999999999.9, "-1E15"},
                                                {999999999999999.0, "999999999999999"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatNumber(value), text);
        EXPECT_DOUBLE_EQ(ParseFloat(text), value);
    }
}

TEST(Formats, OnlyNumbersParse)
{
    for (const QString text : {"", " ", "1.5", "1,2,3", "nan", "inf", "1e999", "+-1", "1 2", "0x10", "12a"})
        EXPECT_EQ(TryParseFloat(text), std::nullopt) << text.toStdString();
    EXPECT_EQ(ParseFloat(u" +1.5 ", Notation::Invariant), 1.5);
    EXPECT_EQ(ParseInteger(u" -007"), -7);
    EXPECT_THROW(ParseInteger(u"2147483648"), ConversionError);
    EXPECT_EQ(ParseLargeInt(u"2147483648"), 2147483648);
}

TEST(Formats, DateMasks)
{
    const QDateTime moment({2024, 3, 5}, {7, 8, 9, 45});
    const std::pair<QString, QString> cases[] = {
        {"yyyy/mm/dd - HH:nn:ss:zzz", "2024/03/05 - 07:08:09:045"},
        {"yyyymmddhhmmss", "20240305070809"},
        {"hh:mm dd/MM/YY", "07:08 05/03/24"},
        {"dddd, d 'de' mmmm (mmm)", "terça-feira, 5 de março (mar)"},
        {"yyyy-mm-dd\"T\"h:n:s.z", "2024-03-05T7:8:9.45"},
    };
    for (const auto& [mask, text] : cases)
        EXPECT_EQ(FormatDateTime(mask, moment), text);
    EXPECT_EQ(FormatDateTime(moment), "05/03/2024 07:08:09");
    EXPECT_EQ(FormatDateTime(LocalMoment(moment.date())), "05/03/2024");
    EXPECT_EQ(FormatDateTime(QDateTime()), "");
}

TEST(Formats, EditMasksShowAndTakeBackTheirLiterals)
{
    const QString cnpj = R"(99\.999\.999\.0000\-00;0;_)";
    const QString hora = R"(!90:00:\0\0;1;_)";
    struct Case
    {
        QString mask;
        QString kept;
        QString shown;
    };
    const Case cases[] = {
        {cnpj, "11222333000181", "11.222.333.0001-81"},
        {cnpj, "11222333", "11.222.333.    -  "},
        {cnpj, "", ""},
        {R"(\(00\) 0000;0)", "419999", "(41) 9999"},
        {hora, "08:30:00", "08:30:00"},
        {"000-00", "123-45", "123-45"},
    };
    for (const auto& [mask, kept, shown] : cases) {
        EXPECT_EQ(FormatMaskText(mask, kept), shown) << mask.toStdString() << " " << kept.toStdString();
        EXPECT_EQ(UnmaskText(mask, shown), kept) << mask.toStdString() << " " << shown.toStdString();
    }
    // What does not follow the mask is taken as it was typed.
    EXPECT_EQ(UnmaskText(cnpj, "11222333000181"), "11222333000181");
    EXPECT_EQ(UnmaskText(cnpj, "11.222.333/0001-81"), "11.222.333/0001-81");
}

TEST(Formats, DatesParseDayFirst)
{
    const FixedClock clock(LocalMoment({2024, 6, 1}));
    EXPECT_EQ(ParseDate(u"01/03/2020"), QDate(2020, 3, 1));
    EXPECT_EQ(ParseDate(u"1/3"), QDate(2024, 3, 1));
    EXPECT_EQ(ParseDate(u"1/3/73"), QDate(2073, 3, 1));
    EXPECT_EQ(ParseDate(u"1/3/74"), QDate(1974, 3, 1));
    EXPECT_EQ(ParseDateTime(u"01/03/2020 10:20"), QDateTime({2020, 3, 1}, {10, 20}));
    EXPECT_EQ(TryParseIsoDateTime(u"2016-05-03T10:20:30.5-03:00"), QDateTime({2016, 5, 3}, {10, 20, 30, 500}));
    EXPECT_EQ(TryParseIsoDateTime(u"03/05/2016"), std::nullopt);
    for (const QString text : {"", "  /  /    ", "29/02/2023", "2020-03-01", "01/03/2020 24:00"})
        EXPECT_THROW(ParseDateTime(text), ConversionError) << text.toStdString();
}

TEST(Formats, DaySerials)
{
    EXPECT_EQ(ToDaySerial(QDate(2024, 1, 1)), 45292);
    EXPECT_EQ(ToDaySerial(QDateTime({2024, 1, 1}, {18, 0})), 45292.75);
    EXPECT_EQ(ToDaySerial(QDateTime()), 0);
    EXPECT_EQ(DateTimeFromDaySerial(45292.75), QDateTime({2024, 1, 1}, {18, 0}));
    // São Paulo had no midnight on this day.
    EXPECT_EQ(DateTimeFromDaySerial(43023).date(), QDate(2017, 10, 15));
    EXPECT_TRUE(DateTimeFromDaySerial(43023).isValid());
}

TEST(Windows1252, ConvertsBothWays)
{
    EXPECT_EQ(ToWindows1252(u"ção €Ÿ ő"), QByteArray("\xE7\xE3o \x80\x9F ?"));
    QByteArray all(256, 0);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
    EXPECT_EQ(FromUtf8OrWindows1252("José"), "José");
    EXPECT_EQ(FromUtf8OrWindows1252("Jos\xE9"), "José");
}
