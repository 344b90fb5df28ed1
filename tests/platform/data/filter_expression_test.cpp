#include "listing.h"
#include "platform/data/filter_expression.h"
#include "platform/error.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

class FilterExpressionTest : public testing::Test
{
protected:
    FilterExpressionTest()
    {
        sales.AppendRow({1, "D'Ávila", 10.5, QDate(2024, 3, 1), true});
        sales.AppendRow({2, "ana", 0, QDate(2024, 1, 3), false});
        sales.AppendRow({3});
        sales.AppendRow({4, "Ana or Bia", -2, QDate(2024, 4, 1), true});
    }

    Dataset sales{{{"N", FieldType::Integer},
                   {"NOME"},
                   {"TOTAL", FieldType::Float},
                   {"DTA VENDA", FieldType::Date},
                   {"PAGO", FieldType::Boolean}}};
};

TEST_F(FilterExpressionTest, SelectsRows)
{
    const std::pair<QString, QString> cases[] = {
        {"(TOTAL <> 0) ", "1,4"},
        {"total = 0", "2,3"},
        {"TOTAL >= 10.5 or TOTAL<-1", "1,4"},
        {"N = 1 or N = 2 and PAGO", "1"},
        {"(N = 1 OR N = 2) AND NOT PAGO", "2"},
        {"NOME = 'D''Ávila'", "1"},
        {"NOME = 'Ana or Bia'", "4"},
        {"NOME like '_na%'", "2,4"},
        {"NOME not like '%a%a'", "1,3"},
        {"N in (2, '4', 9)", "2,4"},
        {"NOME not in ('ana', '')", "1,4"},
        {"TOTAL is null", "3"},
        {"NOME <> null", "1,2,4"},
        {"[DTA VENDA] < '01/03/2024'", "2"},
        {"[DTA VENDA] <> '01/03/2024'", "2,3,4"},
        {"TOTAL > N", "1"},
        {"PAGO = false", "2,3"},
    };
    for (const auto& [expression, rows] : cases) {
        sales.SetFilter(expression);
        EXPECT_EQ(Listing(sales, "N"), rows) << expression.toStdString();
    }
    sales.SetFilter("NOME LIKE 'ANA%' OR NOME = 'D''ÁVILA'", Qt::CaseInsensitive);
    EXPECT_EQ(Listing(sales, "N"), "1,2,4");
}

TEST_F(FilterExpressionTest, AFaultyExpressionLeavesTheFilterInForce)
{
    sales.SetFilter("N = 2");
    const QString faulty[] = {"N =",     "N = 1 N", "(N = 1",        "NOME = 'a", "OUTRO = 1",
                              "N in ()", "N",       "TOTAL > 'abc'", "N # 1",     QString(100'000, '(')};
    for (const QString& expression : faulty)
        EXPECT_THROW(sales.SetFilter(expression), Error) << expression.left(20).toStdString();
    EXPECT_EQ(sales.Filter(), "N = 2");
    EXPECT_EQ(Listing(sales, "N"), "2");
}

} // namespace
