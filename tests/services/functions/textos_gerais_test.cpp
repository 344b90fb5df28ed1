#include "platform/error.h"
#include "services/functions/textos_gerais.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace TextosGerais;

namespace {

TEST(GeneralTexts, NamesAndPlatesAreMaskedByTheBrandsRules)
{
    struct Caso
    {
        const char* nome;
        const char* marca;
        const char* esperado;
    };
    for (const Caso& caso :
         {Caso{"AAAA BB CCCC", "AUDI", "AAAA ** *"}, Caso{"AAAA", "AUDI", "AAAA"},
          Caso{"AAAA B-C DDDD", "AUDI", "AAAA *-* *"}, Caso{"AAAA", "GM", "AAAA"}, Caso{"AAAA BB CCCC", "GM", "AAAA"},
          Caso{" AAAA", "GM", ""}, Caso{"AAAA BB CCCC", "MBB", "AAAA C."}, Caso{"AAAA CCCC  ", "MBB", "AAAA C."},
          Caso{"AAAA", "MBB", "AAAA"}})
        EXPECT_EQ(AjustaNomeClienteLGPD(caso.nome, caso.marca), caso.esperado) << caso.nome << " " << caso.marca;

    EXPECT_EQ(AjustaPlacaLGPD("ABC1D23"), "***1D23");
    EXPECT_EQ(AjustaPlacaLGPD("1D23"), "1D23");
    EXPECT_EQ(ContaCaracter(u'a', "Abacate"), 3);
    EXPECT_EQ(CompletaCaracter("AB", 3, u'*'), "AB***");
    EXPECT_EQ(CompletaCaracter("AB", -1, u'*'), "AB");
}

TEST(GeneralTexts, AChassisIsSeventeenCharactersWithoutSymbols)
{
    EXPECT_EQ(ChassiValido("9BWZZZ377VT004251", "A"), 0);
    EXPECT_EQ(ChassiValido("9BWZZZ377VT00425", "A"), 2);
    EXPECT_EQ(ChassiValido("9BWZZZ377VT-04251", "A"), 3);
    EXPECT_EQ(ChassiValido("9BWZZZ377VT 04251", "A"), 3);
    EXPECT_EQ(ChassiValido("9BWZZZ377VTÇ04251", "A"), 0);
    EXPECT_EQ(ChassiValido("curto", "Q"), 0);
    EXPECT_EQ(ChassiValido("curto", "T"), 0);
}

TEST(GeneralTexts, DealerNumbersLoseAndGainTheirBrandDigit)
{
    EXPECT_EQ(ExtraiDigito7DoNumeroDN(" 0071234 "), "1234");
    EXPECT_EQ(ExtraiDigito7DoNumeroDN("81234"), "1234");
    EXPECT_EQ(ExtraiDigito7DoNumeroDN("01234"), "1234");
    EXPECT_EQ(ExtraiDigito7DoNumeroDN("  "), "");
    EXPECT_THROW(ExtraiDigito7DoNumeroDN("12A"), ConversionError);
    EXPECT_EQ(IncluiDigito7NoNumeroDN(" 1234", "CHR_PARAMETROS"), "71234");
    EXPECT_EQ(IncluiDigito7NoNumeroDN("1234", "LEAPMOTOR"), "81234");
    EXPECT_EQ(IncluiDigito7NoNumeroDN("1234 ", "VEI_PARAMETRO"), "1234");
}

TEST(GeneralTexts, LinesNumbersDatesAndSubstitutions)
{
    EXPECT_EQ(BuscaValorCampo("1.234,50;ABC", u';', 1), "1234,50");
    EXPECT_EQ(BuscaValorCampo("1.234,50;ABC", u';', 2), "ABC");
    EXPECT_EQ(BuscaValorCampo("1.234,50;ABC", u';', 3), "");
    EXPECT_EQ(BuscaValorCampo("A;;C", u';', 2), "");
    EXPECT_EQ(DefineNumeroNota("123456789"), "123456789");
    EXPECT_EQ(DefineNumeroNota("000123456789"), "123456789");
    EXPECT_EQ(StrParaData("2024-03-15T10:00").date(), QDate(2024, 3, 15));
    EXPECT_EQ(StrParaData("xxxx-yy-zz").date(), QDate(1980, 1, 1));
    EXPECT_THROW(StrParaData("2024-02-30"), ConversionError);
    EXPECT_EQ(ReplaceString("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(ReplaceString("aAa", "a", "x"), "xAx");
    EXPECT_EQ(ReplaceString("", "a", "x"), "");
    EXPECT_EQ(ReplaceString("abc", "", "x"), "abc");
}

TEST(GeneralTexts, TheAverageCharacterIsAFiftySecondOfTheAlphabet)
{
    QFont fonte("DejaVu Sans", 12);
    const QSize media = LarguraMediaCaractere(fonte);
    const QFontMetrics medidas(fonte);
    EXPECT_EQ(media.width(), medidas.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52);
    EXPECT_EQ(media.height(), medidas.height());
    EXPECT_GT(media.width(), 0);
}

} // namespace
