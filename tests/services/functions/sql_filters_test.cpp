#include "services/functions/sql_filters.h"

#include "platform/error.h"
#include "support/printers.h"

using FuncoesGerais::SQLEmpresaRevenda;

TEST(GeneralSqlFilters, EachOptionHasItsOwnForm)
{
    EXPECT_EQ(SQLEmpresaRevenda("1.2,1.3", "E", "R", 0), "(E = 1 and R = 2) or (E = 1 and R = 3)");
    EXPECT_EQ(SQLEmpresaRevenda("1.2, 1.3,", "E", "R", 1), "E in (1,1)");
    EXPECT_EQ(SQLEmpresaRevenda("1.2;4.3", "E", "R", 2, ";"), "1,4");
    EXPECT_EQ(SQLEmpresaRevenda("", "E", "R", 1), "");
}

TEST(GeneralSqlFilters, RefusesAnItemThatIsNotTwoIntegers)
{
    for (const char* list : {"12", "1.", "1.2.3", "1.2,,1.3", "1.2) or (1=1"})
        EXPECT_THROW(SQLEmpresaRevenda(list, "E", "R", 0), ConversionError) << list;
}
