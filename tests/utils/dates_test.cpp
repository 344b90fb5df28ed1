#include "utils/dates.h"

#include "platform/error.h"
#include "support/printers.h"
#include "support/seams.h"
#include "utils/component_dates.h"

using namespace QELUtils;

TEST(Dates, YearMonthTexts)
{
    EXPECT_EQ(AmPData("200402"), QDate(2004, 2, 1));
    EXPECT_EQ(AmPMesAno(QString::number(DmaPAmd("29/02/2024"))), "02/2024");
    EXPECT_EQ(SomaMesAnoMes("202312", 1), "202401");
    EXPECT_THROW(AmPData("202413"), ConversionError);
    EXPECT_EQ(UltimoDiaStr("10/02/2024"), "29/02/2024");
    EXPECT_EQ(DifMes({2024, 2, 1}, {2023, 12, 31}), 2);
}

TEST(Dates, Weekdays)
{
    EXPECT_EQ(Juliano({2024, 3, 2}) % 7, 0);
    EXPECT_EQ(DiaDaSemana(1, {2024, 3, 2}), "Sábado");
    EXPECT_EQ(DiaDaSemana(2, {2024, 3, 6}), "Miércoles");
}

TEST(Dates, UnreadableXmlTimeIsNow)
{
    const FixedClock relogio({{2024, 6, 1}, {8, 0}});
    EXPECT_EQ(ConverteDataHoraXML("2016-05-03T10:20:30"), QDateTime({2016, 5, 3}, {10, 20, 30}));
    EXPECT_EQ(ConverteDataHoraXML("03-05-2016t10:20:30", "dd/mm/yyyy"), QDateTime({2016, 5, 3}, {10, 20, 30}));
    EXPECT_EQ(ConverteDataHoraXML("ontem"), relogio.now);
}

TEST(Dates, MonthlyAverage)
{
    const QDate fim(2024, 6, 1);
    EXPECT_EQ(CalculaMediaMensal(12000, fim.addDays(-90), fim), 4000);
    EXPECT_EQ(CalculaMediaMensal(5, fim.addDays(60), fim), 2);
    EXPECT_EQ(CalculaMediaMensal(12000, fim.addDays(-15), fim), 12000);
    EXPECT_EQ(CalculaMediaMensal(12000, {}, fim), 12000);
    EXPECT_EQ(CalculaMediaMensal(12000, {1899, 12, 30}, fim), 12000);
    EXPECT_EQ(CalculaMediaMensal(-1, fim, fim), 0);
}

TEST(ComponentDates, OnlyMovingBackwardsSnapsToTheMonthEnd)
{
    using ZavorUtilsComponentes::SomaMeses;
    const std::tuple<QDate, int, QDate> casos[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},    {{2023, 3, 31}, -1, {2023, 2, 28}},  {{2024, 4, 30}, -1, {2024, 3, 31}},
        {{2024, 4, 30}, 1, {2024, 5, 30}},    {{2025, 2, 28}, -12, {2024, 2, 29}}, {{2024, 8, 30}, -1, {2024, 7, 31}},
        {{2024, 1, 15}, -13, {2022, 12, 15}},
    };
    for (const auto& [data, meses, esperada] : casos)
        EXPECT_EQ(SomaMeses(meses, data), esperada);
    EXPECT_EQ(SomaMeses(1, QDateTime({2024, 5, 10}, {14, 30})), QDateTime({2024, 6, 10}, {14, 30}));
    EXPECT_THROW(SomaMeses(1, QDate(9999, 12, 1)), Error);
    EXPECT_EQ(ZavorUtilsComponentes::SomaAnos(-1, QDate(2024, 2, 29)), QDate(2023, 2, 28));
}

TEST(ComponentDates, CountsTheDaysOfAMonthAndCompletesShortYears)
{
    using namespace ZavorUtilsComponentes;
    // Year 0 is a leap year by the rule, as 400 divides it; the month picker's years are unsigned.
    const std::tuple<int, int, bool, int> meses[] = {
        {2, 2024, true, 29}, {2, 2023, false, 28}, {2, 1900, false, 28},  {2, 2000, true, 29},
        {2, 0, true, 29},    {4, 0, true, 30},     {12, 9999, false, 31}, {2, 10000, true, 29},
    };
    for (const auto& [mes, ano, bissexto, dias] : meses) {
        EXPECT_EQ(EhAnoBissexto(ano), bissexto) << ano;
        EXPECT_EQ(QtdDiasMes(mes, ano), dias) << mes << '/' << ano;
    }
    const std::pair<int, int> anos[] = {{49, 2049}, {50, 1950}, {99, 1999}, {100, 100}, {2024, 2024}};
    for (const auto& [ano, completo] : anos)
        EXPECT_EQ(AnoDaData(QDate(ano, 6, 1)), completo) << ano;
}
