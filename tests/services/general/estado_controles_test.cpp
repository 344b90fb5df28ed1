#include "services/general/estado_controles.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace EstadoControles;

TEST(EstadoControles, FindsAnEntryByItsWholeNameOnly)
{
    const QString texto = "XEdtCli||9;;EdtCli||1;;Lista[0]||True;;";

    EXPECT_EQ(LeValor("EdtCli", texto), "1");
    EXPECT_EQ(LeValor("XEdtCli", texto), "9");
    EXPECT_EQ(Valor(texto, NomeItem("Lista", 0)), "True");
    EXPECT_EQ(Valor(texto, "Cli"), std::nullopt);
    EXPECT_EQ(LeValor("Edt", texto), "");
    EXPECT_EQ(Valor("Vazio||;;", "Vazio"), "");
}

TEST(EstadoControles, AValueKeepsItsBarsAndLoneSemicolonsAndEndsAtTheFirstPair)
{
    EXPECT_THAT(Entradas("a||x||y;;b||c;;;d||e;;f||g;;h;;"),
                ElementsAre(TEntradaEstado{"a", "x||y"}, TEntradaEstado{"b", "c;"}, TEntradaEstado{"d", "e"},
                            TEntradaEstado{"f", "g"}));
    EXPECT_EQ(Texto({{"m", "linha 1\r\nlinha 2"}, {"n", ""}}), "m||linha 1\r\nlinha 2;;n||;;");
    EXPECT_THAT(Entradas("a||1;;solto;;b||2;;sem fim||1"),
                ElementsAre(TEntradaEstado{"a", "1"}, TEntradaEstado{"b", "2"}));
}

TEST(EstadoControles, MergesNewValuesIntoAStoredText)
{
    EXPECT_EQ(Mescla("a||1;;b||2;;", {{"b", "3"}, {"c", "4"}}), "a||1;;b||3;;c||4;;");
    EXPECT_EQ(Mescla("", {{"a", "1"}}), "a||1;;");
}
