#include "utils/sql_filters.h"

#include "platform/error.h"
#include "support/printers.h"

using namespace QELUtils;

namespace {

QString Repete(const QString& valor, int vezes)
{
    return QStringList(vezes, valor).join(u',');
}

QString Literal(const QString& valor, const QString& tipo)
{
    return FormataValorSQL(valor, tipo, DatabaseKind::Firebird);
}

} // namespace

TEST(SqlFilters, InLists)
{
    EXPECT_EQ(MontaSQLIn("COD", "1,2,3", 2, false), "( (COD in (1, 2)) \nor (COD in (3))  )");
    EXPECT_EQ(MontaSQLIn("COD", "1,2", 2, false), "(  (COD in (1, 2))  )");
    EXPECT_EQ(MontaSQLIn("COD", "7", 900, false), "(  (COD = 7)  )");
    EXPECT_EQ(MontaSQLIn("V", "'A1', B2", 900, true), "(  (V in ('A1', 'B2'))  )");
    EXPECT_EQ(MontaSQLIn("V", "", 900, true), "(  (V = '')  )");
    EXPECT_EQ(MontaSQLIn("V", "D'Avila, 'O''Neil','Sant'Ana'", 900, true),
              "(  (V in ('D''Avila', 'O''Neil', 'Sant''Ana'))  )");
    EXPECT_EQ(MontaSQLIn("V", "x') or (1=1", 900, true), "(  (V = 'x'') or (1=1')  )");
    EXPECT_EQ(MontaSQLIn("COD", "", 900, false), "");
    EXPECT_EQ(MontaSQLInOperador("U", "10,20,30", "NOT IN", 2, false),
              "( (U NOT IN (10, 20)) \nand (U NOT IN (30))  )");
    EXPECT_EQ(MontaSQLInOperador("U", "10", "in", 2, false), "(  (U in (10))  )");
}

TEST(SqlFilters, CompositeKeys)
{
    const std::array<QString, 4> casos[] = {
        {"1.2,1.3,2.5", "E;C", "", "(E = 1 and C in (2,3) or E = 2 and C in (5))"},
        {"1.2, 1.3,", "E;C", "N;N", "(E = 1 and C = 2 or E = 1 and C = 3)"},
        {"A'B.10,CD.", "M;G", "S;N", "(M = 'AB' and G = 10 or M = 'CD' and G = -1)"},
        {"5,6", "COD", "", "(COD = 5 or COD = 6)"},
        {"1.AB.'C'", "E;\"M\";G", "", "(E = 1 and M = 'AB' and G = 'C')"},
        {"", "E;C", "N;N", "(E = -1 and C = -1)"},
    };
    for (const auto& [lista, campos, formato, esperado] : casos)
        EXPECT_EQ(SQLChaveComposta(lista, campos, u'.', u',', formato), esperado);
    EXPECT_EQ(SQLChaveComposta(Repete("1.2", 952), "E;C"),
              "(E = 1 and C in (" + Repete("2", 951) + ") or E = 1 and C in (2))");
    EXPECT_EQ(MontaSQLChaves({"E", "R"}, "1.2, \"3\""), "((E = 1 and R = 2 ) or ( E = 3 and R = 3))");
    // A comma text: a double-quoted item keeps its blanks.
    EXPECT_EQ(MontaSQLChaves({"E", "R"}, "\"1.'A B'\",2.'C' 3"),
              "((E = 1 and R = 'A B' ) or ( E = 2 and R = 'C' ) or ( E = 3 and R = 3))");
}

TEST(SqlFilters, CompanyAndDealershipPairs)
{
    const std::tuple<QString, int, QString> casos[] = {
        {"1.2,1.3,2.5", 2, "((E = 1 and R in (2,3)) or (E = 2 and R in (5)))"},
        {"1.2,1.3", 0, "((E = 1 and R = 2) or (E = 1 and R = 3))"},
        {"1.2,3.4", 1, "E in (1,3)"},
        {"1.2", 2, "(E = 1 and R = 2)"},
        {" ", 0, "(E = 0 and R = 0)"},
        {"1.", 0, "(E = 1 and R = -1)"},
        {Repete("1.2", 901), 2, "((E = 1 and R in (" + Repete("2", 900) + ")) or (E = 1 and R in (2)))"},
    };
    for (const auto& [lista, opcao, esperado] : casos)
        EXPECT_EQ(SQLEmpresaRevenda(lista, "E", "R", opcao), esperado);
}

TEST(SqlFilters, Literals)
{
    EXPECT_EQ(Literal("O'Brien", "A"), "'O''Brien',");
    EXPECT_EQ(Literal("-1.234,56", "F"), "-1234.56,");
    EXPECT_EQ(Literal("", "N"), "NULL,");
    EXPECT_EQ(Literal("01/03/2024", "D"), DataPSql(DatabaseKind::Firebird, {2024, 3, 1}) + ",");
}

TEST(SqlFilters, BareValuesMustBeNumbers)
{
    const QString ataque = "1) or (1=1";
    EXPECT_THROW(MontaSQLIn("C", "2," + ataque, 900, false), ConversionError);
    EXPECT_THROW(MontaSQLIn("C", "1,,2", 900, false), ConversionError);
    EXPECT_THROW(SQLChaveComposta("1." + ataque, "E;C"), ConversionError);
    EXPECT_THROW(SQLChaveComposta("1." + ataque, "E;C", u'.', u',', "S;N"), ConversionError);
    EXPECT_THROW(SQLEmpresaRevenda(ataque + ".1", "E", "R", 1), ConversionError);
    EXPECT_THROW(MontaSQLChaves({"E"}, ataque), ConversionError);
    for (const char* tipo : {"N", "F", "D"})
        EXPECT_THROW(Literal(ataque, tipo), ConversionError);
}
