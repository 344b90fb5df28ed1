#include "commissions/amounts.h"
#include "commissions/rules/bands.h"
#include "commissions/rules/codes.h"
#include "commissions/rules/lists.h"
#include "commissions/rules/permissions.h"
#include "platform/error.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <gmock/gmock.h>

namespace {

TEST(BuscaFaixa, TheFirstBandThatHoldsTheMeasureWins)
{
    TFaixas faixas{};
    faixas[0] = {.inicio = 0, .fim = 1000, .percentual = 1, .valor = 10};
    faixas[1] = {.inicio = 1000, .fim = 2000, .percentual = 2, .valor = 20};
    faixas[2] = {.inicio = 1500, .fim = 1600, .percentual = 3, .valor = 30};
    faixas[3] = {.inicio = 5000, .fim = 4000, .percentual = 4, .valor = 40};
    faixas[4] = {.inicio = -500, .fim = -0.01, .percentual = 5, .valor = 50};
    faixas[5] = {.inicio = 3000, .fim = 3000.3, .percentual = 6, .valor = 60};
    const struct
    {
        double medida;
        double percentual;
    } casos[] = {
        {0, 1},
        {1000, 1},         // the end of band 1 and the start of band 2
        {1550, 2},         // overlapping bands: the lower number
        {2500, 0},         // a gap
        {4500, 0},         // a band that starts above its end
        {-0.01, 5},        // only a negative band holds a negative measure
        {-600, 0},         // below every band
        {3000.1 + 0.2, 6}, // decided on the decimal value
        {1000.0000001, 2}, // just above band 1
    };
    for (const auto& caso : casos) {
        const TFaixa faixa = BuscaFaixa(faixas, caso.medida);
        EXPECT_EQ(faixa.percentual, caso.percentual) << caso.medida;
        EXPECT_EQ(faixa.valor, caso.percentual * 10) << caso.medida;
    }

    // Unconfigured bands hold exactly 0, and pay nothing.
    EXPECT_EQ(BuscaFaixa(TFaixas{}, 0).percentual, 0);
    EXPECT_EQ(BuscaFaixa(TFaixas{}, 0.01).valor, 0);
}

TEST(Centavos, HalvesGoToEvenOnTheDecimalValue)
{
    const struct
    {
        double valor;
        double centavos;
    } casos[] = {{1.015, 1.02},       {1.025, 1.02}, {2.135, 2.14},    {-2.135, -2.14},
                 {185.18505, 185.19}, {0.125, 0.12}, {49.5375, 49.54}, {0.1 + 0.2, 0.3}};
    for (const auto& caso : casos)
        EXPECT_EQ(Centavos(caso.valor), caso.centavos) << caso.valor;

    EXPECT_EQ(Percentual(12'345.67, 1.5), 185.19);
    EXPECT_EQ(Proporcao(100, 0), 0);
    double total = 0;
    for (int vez = 0; vez < 10; ++vez)
        Acumula(total, 0.1);
    EXPECT_EQ(total, 1);
}

TEST(LeChaves, ParsesTypedKeysWithOrWithoutQuotes)
{
    EXPECT_EQ(LeChaves("1.1, 1.2", u"NN"), (TChaves{{1, 1}, {1, 2}}));
    EXPECT_EQ(LeChaves("'1.MA.1','1.X'", u"NS"), (TChaves{{1, "MA.1"}, {1, "X"}}));
    EXPECT_EQ(LeChaves("'V21'", u"S"), (TChaves{{"V21"}}));
    EXPECT_TRUE(LeChaves("  ", u"N").isEmpty());

    for (const auto& [lista, formato] : std::initializer_list<std::pair<QString, QStringView>>{
             {"1.1,1.x", u"NN"}, {"1,,2", u"N"}, {"1.1.1", u"NN"}, {"1", u"NN"}, {"1.5e3", u"N"}, {"1 or 1=1", u"N"}}) {
        EXPECT_THROW(LeChaves(lista, formato), ConversionError) << lista.toStdString();
    }
}

TEST(FiltroChaves, QuotesTextsAndNeverWritesAnEmptyList)
{
    EXPECT_EQ(FiltroChaves({"X.A"}, {}), "");
    const QString uma = FiltroChaves({"X.A", "X.B"}, {{1, "MA.1"}});
    EXPECT_TRUE(uma.startsWith(" and (")) << uma.toStdString();
    EXPECT_TRUE(uma.contains("X.A = 1") && uma.contains("X.B = 'MA.1'")) << uma.toStdString();

    // Long lists are split into groups that the databases accept.
    TChaves muitas;
    for (int vendedor = 1; vendedor <= 2000; ++vendedor)
        muitas.append(TChave{vendedor});
    const QString filtro = FiltroChaves({"USU.USUARIO"}, muitas);
    EXPECT_EQ(filtro.count(" in ("), 3);
    EXPECT_TRUE(filtro.contains(", 2000)")) << filtro.toStdString();
}

TEST(PermissaoUsuario, AnEmptyOrMalformedSellerListMatchesNoSeller)
{
    TestDatabase db;
    db.Run(R"(
        insert into GER_USUARIO (USUARIO, NOME, STATUS) values (7, 'SETE', 'U');
        insert into GER_USUARIO (USUARIO, NOME, STATUS) values (8, 'OITO', 'G');
        insert into GER_USUARIO (USUARIO, NOME, STATUS, GERENTE) values (9, 'NOVE', 'U', 8);)");
    const TPermissaoVendedores usuario(db, 7);
    EXPECT_FALSE(usuario.PermissaoUsuario(""));
    EXPECT_FALSE(usuario.PermissaoUsuario("x,y"));
    EXPECT_TRUE(usuario.PermissaoUsuario("'3','7'"));
    EXPECT_FALSE(usuario.PermissaoUsuario("77"));

    const TPermissaoVendedores gerente(db, 8);
    EXPECT_TRUE(gerente.PermissaoUsuario("1,9"));
    EXPECT_FALSE(gerente.PermissaoUsuario("8"));
    EXPECT_TRUE(TPermissaoVendedores(db, 0).PermissaoUsuario(""));
}

TEST(CodigosNovos, AreDrawnAboveEveryKeyThatIsStillReferredTo)
{
    TestDatabase db;
    EXPECT_EQ(BuscaCodigoRegra(db), 1);
    EXPECT_EQ(BuscaPeriodo(db), 1);
    // The newest rule and period were deleted; their links and paid results stay.
    db.Run(R"(
        insert into MCC_REGRA (COD_REGRA) values (3);
        insert into MCC_COMISSAO_REGRA (EMPRESA, REVENDA, COD_COMISSAO, COD_REGRA) values (1, 1, 4, 8);
        insert into MCC_REGRA_COMISSAO_PERIODO (COD_PERIODO, EMPRESA, REVENDA, COD_COMISSAO, VENDEDOR, COD_REGRA)
        values (6, 1, 1, 5, 1, 12);
        insert into MCC_COMISSAO_PERIODO (COD_PERIODO, EMPRESA, REVENDA, COD_COMISSAO) values (9, 1, 1, 2);)");
    EXPECT_EQ(BuscaCodigoRegra(db), 13);
    EXPECT_EQ(BuscaPeriodo(db), 10);
    EXPECT_EQ(BuscaCodigoComissao(db, 1, 1), 6);
    EXPECT_EQ(BuscaCodigoComissao(db, 1, 2), 1);
}

} // namespace
