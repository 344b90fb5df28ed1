#include "utils/text.h"

#include "platform/error.h"
#include "support/printers.h"
#include "utils/accents.h"
#include "utils/documents.h"

using namespace QELUtils;

TEST(Text, CleansAndSplits)
{
    EXPECT_EQ(RetiraVirgulas(" , 1,2 ,, "), "1,2 ,");
    EXPECT_EQ(RetiraVirgulas(","), "");
    EXPECT_EQ(RetiraEspacosDuplos("  a     b ", false), " a b ");
    EXPECT_EQ(RetiraFormatacao("11.222/0001-81,\\: x"), "11222000181 x");
    EXPECT_EQ(ContaOcorrencias("aaaa", "aa"), 3);
    EXPECT_EQ(PegaCampo("1..3", 3, u'.'), "3");
    EXPECT_EQ(PegaCampo("1.2.3", 4, u'.'), "");
    EXPECT_EQ(PegaCampo("1.2.3", 0, u'.'), "");
    EXPECT_EQ(QuebraString("a;;b;", u';'), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(QuebraString("", u';').isEmpty());
}

TEST(Text, FixedFieldsHaveExactlyTheirWidth)
{
    EXPECT_EQ(AlinhaTexto(" abc ", 5, u'r'), "  abc");
    EXPECT_EQ(AlinhaTexto(" abc", 5, u'L'), " abc ");
    EXPECT_EQ(AlinhaTexto("abcdef", 3, u'>'), "abc");
    EXPECT_EQ(AlinhaTexto("abc", -1, u'D'), "");
    EXPECT_EQ(CompletaCampo("12", u'N', 5), "00012");
    EXPECT_EQ(CompletaCampo("abcdef", u'A', 3), "abc");
    EXPECT_EQ(CompletaCampo("ab", u'A', 4), "ab  ");
    EXPECT_EQ(PreencheCampo("ab", 3, false, QChar()), "ab ");
    EXPECT_EQ(ZeroAEsquerda("123", 5), "00123");
    EXPECT_EQ(ZeroAEsquerda("912345678", 8), "912345678");
}

TEST(Text, MarkersAndFileNames)
{
    EXPECT_EQ(Marcadores(3), "?, ?, ?");
    EXPECT_EQ(Marcadores(1), "?");
    EXPECT_EQ(Marcadores(0), "");
    const std::pair<const char*, const char*> caminhos[] = {
        {R"(C:\boletos\b 1.pdf )", "b 1.pdf"},
        {"/srv/a/b.txt", "b.txt"},
        {R"(a/b\c)", "c"},
        {"nome", "nome"},
        {"pasta/", ""},
        {R"(..\..)", ""},
        {"./.", ""},
        {"", ""},
    };
    for (const auto& [caminho, nome] : caminhos)
        EXPECT_EQ(UltimoComponente(caminho), nome) << caminho;
}

TEST(Text, PictureMasks)
{
    const std::array<QString, 3> casos[] = {
        {"12", "(###)", "(12 )"},  {"12345", "(###)", "(123)"}, {"123", "99 9-9", "  12-3"},
        {"-42", "00000", "-0042"}, {"105", "00.00", "01.05"},   {"-42", "abc", "abc"},
    };
    for (const auto& [valor, mascara, esperado] : casos)
        EXPECT_EQ(AplicaMascara(valor, mascara), esperado);
}

TEST(Text, Numbers)
{
    EXPECT_EQ(StrParaFloat("1.234,56"), 1234.56);
    EXPECT_EQ(StrParaFloat(""), 0);
    EXPECT_THROW(StrParaFloat("R$ 1"), ConversionError);
    EXPECT_TRUE(IsNumber("-012,5"));
    for (const QString texto : {"", "12E3", "1.2.3", "1 or 1=1"})
        EXPECT_FALSE(IsNumber(texto)) << texto.toStdString();
}

TEST(Text, BooleansAndBrandsAreExactTexts)
{
    EXPECT_EQ(BoolParaStr(true), "True");
    EXPECT_EQ(BoolParaStr(false), "False");
    EXPECT_TRUE(StrParaBool("True"));
    EXPECT_FALSE(StrParaBool("true"));
    EXPECT_TRUE(EhMarcaLeapFiat("LEAP", false));
    EXPECT_FALSE(EhMarcaLeapFiat("FIAT", false));
    EXPECT_TRUE(EhMarcaLeapFiat("FIAT", true));
    EXPECT_FALSE(EhMarcaLeapFiat("leap", true));
}

TEST(Text, XmlElementsArePlainTextSearches)
{
    EXPECT_EQ(PegaValorTagXML("<r><cStat a='1'>100</cStat><cStat>2</cStat></r>", "cStat"), "100");
    EXPECT_EQ(PegaValorTagXML("<r><NFe v='4'><x/></NFe></r>", "NFe", true), "<NFe v='4'><x/></NFe>");
    EXPECT_EQ(PegaValorTagXML("<r><ns2:cStat>7</ns2:cStat></r>", "cStat"), "7");
    EXPECT_EQ(PegaValorTagXML("<r><ns2:cStat>7</ns2:cStat></r>", "cStat", true), "<ns2:cStat>7</ns2:cStat>");
    EXPECT_EQ(PegaValorTagXML("<NfeStatus>1</NfeStatus><Status>2</Status>", "Status"), "1</NfeStatus><Status>2");
    EXPECT_EQ(PegaValorTagXML("<r><cStat>1", "cStat"), "");
    EXPECT_EQ(PegaValorTagXML("</cStat>", "cStat"), "");
}

TEST(Accents, EachRoutineHasItsAlphabet)
{
    EXPECT_EQ(SubstituiAcentos("Ação é ótima! ü_(1)"), "Acao e otima   _(1)");
    EXPECT_EQ(RemoveAcentosPadrao(" D'Ávila & Cia, nº 1ª €"), "D\"Avila e Cia, no 1a");
    EXPECT_EQ(RemoveAcentos("AÃ§Ã£o Ã‡ & é ü", u"é", true), "Acao C & é u");
    EXPECT_EQ(MaiusculaAcentuada("ação ü ß ÿ"), "AÇÃO Ü ß ÿ");
}

TEST(Documents, FormatsAndChecks)
{
    EXPECT_EQ(FormataCNPJ("1.222.333/0001-81"), "01.222.333/0001-81");
    EXPECT_EQ(FormataCNPJ("9911222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormataCPF("1234567890"), "012.345.678-90");
    EXPECT_TRUE(ValidaCNPJ("11222333000181"));
    EXPECT_TRUE(ValidaCNPJ("191"));
    for (const QString cnpj : {"11222333000180", "11222333000171", "11.222.333/0001-81", "112223330001810"})
        EXPECT_FALSE(ValidaCNPJ(cnpj)) << cnpj.toStdString();
}
