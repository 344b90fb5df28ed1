#include "utils/lists.h"

#include "platform/error.h"
#include "support/printers.h"

using testing::ElementsAre;

TEST(Lists, PeriodsArePairedByRank)
{
    TStringLista lista;
    lista.CarregaDatasGrupo("28/02/2020", "29/02/2020", "28/02/2019", "Diario");
    EXPECT_THAT(lista, ElementsAre("28/02/2020- 28/02/2019", "29/02/2020- 01/03/2019"));
    lista.CarregaDatasGrupo("201912", "202001", "201812", "Mensal");
    lista.ConvAmPMa();
    EXPECT_THAT(lista, ElementsAre("12/2019-12/2018", "01/2020-01/2019"));
    EXPECT_EQ(lista.EncontraGrupo("01/2019"), 1);
    EXPECT_EQ(lista.Encontra("01/2019"), std::nullopt);
    lista = {"01/2020- 01/2019", "02/2020- 02/2019"};
    EXPECT_EQ(lista.EncontraGrupo("02/2019"), 1);
}

TEST(Lists, CommaTextAndNumericOrder)
{
    TStringLista lista;
    lista.CarregaDeStringVirgula("\"10\", 9,");
    lista.SortInt();
    EXPECT_THAT(lista, ElementsAre("10", "9", ""));
    lista = {" 10", "9", "100"};
    lista.SortInt();
    EXPECT_THAT(lista, ElementsAre("9", " 10", "100"));
}

TEST(Lists, Integers)
{
    TIntList lista;
    for (const int valor : {30, 10, 20, 30})
        lista.Add(valor);
    lista.Sort();
    lista.SetInts(4, 99);
    EXPECT_EQ(lista.Delete(0), 10);
    EXPECT_EQ(lista.Find(30), 1);
    EXPECT_EQ(lista.Find(99), std::nullopt);
    EXPECT_THROW(lista.GetInts(3), Error);
}

TEST(Lists, StoredListsOfWholeNumbers)
{
    struct Caso
    {
        const char* lista;
        std::optional<std::vector<int>> todos;
        std::vector<int> soNumeros;
    };
    const Caso casos[] = {
        {" 5, 6,", std::vector<int>{5, 6}, {5, 6}}, {"", std::vector<int>{}, {}},
        {"5) or (1=1", std::nullopt, {}},           {"'3','4',3", std::nullopt, {3, 4}},
        {"7, x, 8, 7", std::nullopt, {7, 8}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.lista);
        EXPECT_EQ(QELUtils::ListaDeInteiros(caso.lista), caso.todos);
        EXPECT_EQ(QELUtils::InteirosDaLista(caso.lista), caso.soNumeros);
    }
}
