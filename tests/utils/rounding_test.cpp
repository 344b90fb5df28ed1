#include "utils/rounding.h"

#include "support/printers.h"

using namespace QELUtils;

TEST(Rounding, EachRoutineKeepsItsOwnRule)
{
    const struct
    {
        double valor, arredondado, abnt, truncaDecimais, truncaValor;
    } casos[] = {
        {2.125, 2.13, 2.12, 2.12, 2.12},
        {2.135, 2.14, 2.14, 2.13, 2.13},
        {-2.135, -2.13, -2.14, -2.13, -2.13},
        {2.1251, 2.13, 2.13, 2.12, 2.12},
        {2.125000001, 2.13, 2.12, 2.12, 2.12},
        {2.124999995, 2.13, 2.12, 2.12, 2.12},
        {1.005, 1.01, 1.00, 1.00, 1.00},
        {99.995, 100, 100, 99.99, 99.99},
        {1.2399, 1.24, 1.24, 1.24, 1.23},
        {-0.9996, -1, -1, -1, -0.99},
        {-0.5, -0.5, -0.5, -0.5, -0.5},
        {1.42e-14, 0, 0, 0, 0},
        {123456789.125, 123456789.13, 123456789.12, 123456789.12, 123456789.12},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        EXPECT_EQ(ArredondaDecimais(caso.valor, -2), caso.arredondado);
        EXPECT_EQ(ArredondaABNT(caso.valor, 2), caso.abnt);
        EXPECT_EQ(TruncaDecimais(caso.valor, 2), caso.truncaDecimais);
        EXPECT_EQ(TruncaValor(caso.valor, 2), caso.truncaValor);
    }
    EXPECT_EQ(ArredondaDecimais(2.5, 0), 3);
}

TEST(Rounding, PercentagesAgreeWithIntegerArithmetic)
{
    for (int centavos = 1; centavos < 3'000'000; centavos += 995) {
        for (const int decimos : {5, 15, 100, 125, 333}) {
            const int inteiros = centavos * decimos / 1000;
            const int resto = centavos * decimos % 1000;
            const auto calcula = [&](const char* modo) {
                return CalculaPercentual(modo, centavos / 100.0, decimos / 10.0);
            };
            ASSERT_EQ(calcula("T"), inteiros / 100.0) << centavos;
            ASSERT_EQ(calcula("P"), (inteiros + (resto >= 500)) / 100.0) << centavos;
            ASSERT_EQ(calcula("A"), (inteiros + (resto + inteiros % 2 > 500)) / 100.0) << centavos;
        }
    }
}

TEST(Rounding, InstalmentsAddUpToTheTotal)
{
    EXPECT_EQ(CalculaDivisao(100, 3, "P"), 33.33);
    EXPECT_EQ(CalculaDiferenca(100, 33.33, 3, "P"), 0.01);
    EXPECT_EQ(CalculaDivisao(200, 3, "T"), 66.66);
    EXPECT_EQ(CalculaDiferenca(200, 66.66, 3, "T"), 0.02);
    EXPECT_EQ(CalculaDiferenca(1235.567, 1, 1, "T"), 1234.57);
    // The remainder of 0.105 less 0.1 is a half cent once written with 12 digits.
    EXPECT_EQ(CalculaDiferenca(0.105, 0.05, 2, "T"), 0.01);
    EXPECT_EQ(CalculaDiferenca(-0.105, -0.05, 2, "T"), -0.01);
    EXPECT_EQ(CalculaDivisao(100, 0, "A"), 0);
    EXPECT_EQ(CalculaDiferenca(100, 0, 3, "A"), 0);
}
