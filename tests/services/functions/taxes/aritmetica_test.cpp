// The tax arithmetic, case by case: input beside the expected amounts, to the cent.

#include "services/functions/taxes/codigos_fiscais.h"
#include "services/functions/taxes/difal.h"
#include "services/functions/taxes/icms.h"
#include "services/functions/taxes/importacao.h"
#include "services/functions/taxes/retencoes.h"
#include "utils/message_callback.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace Impostos;

namespace {

TEST(ICMS, RateDifferenceFollowsTheDealershipsState)
{
    const struct
    {
        const char* caso;
        TDiferICMSReduzido item;
        double esperado;
    } casos[] = {
        {"other state", {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .UFRevenda = "SP"}, 60},
        {"freight joins the value",
         {.ValorItem = 900, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .VlrFSEE = 100, .UFRevenda = "SP"},
         60},
        {"PR grosses up by the interstate rate",
         {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .UFRevenda = "PR"},
         68.18},
        {"RS", {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .UFRevenda = "RS"}, 73.17},
        {"BA", {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .UFRevenda = "BA"}, 73.17},
        {"MG", {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .UFRevenda = "MG"}, 73.17},
        {"MG/SP mode",
         {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .DiferMGSP = true, .UFRevenda = "PR"},
         60},
        {"retained ICMS below the difference is taken off",
         {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .ValICMSRetido = 50, .UFRevenda = "SP"},
         7},
        {"retained ICMS above the difference is not",
         {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .ValICMSRetido = 100, .UFRevenda = "SP"},
         54},
        {"equal rates", {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 12, .UFRevenda = "SP"}, 0},
        {"destination below",
         {.ValorItem = 1000, .AliqICMSInterItem = 18, .AliqICMSDiferRev = 12, .UFRevenda = "MG"},
         0},
        {"no value", {.ValorItem = 0, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .UFRevenda = "SP"}, 0},
        {"a rate of 100 % grosses up to nothing",
         {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 100, .UFRevenda = "RS"},
         0},
        {"a rate of 100 % elsewhere divides by nothing",
         {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 100, .UFRevenda = "SP"},
         880},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(CalculaDiferICMSReduzido(c.item), c.esperado) << c.caso;
}

TEST(ICMS, ValueSplitsByItsTaxCode)
{
    const TCodigoTributacaoICMS tributado{.BaseICM = 100, .OperacaoFiscal = "1"};
    const TCodigoTributacaoICMS reduzido{.BaseICM = 60, .OperacaoFiscal = "1", .BCRedIsenOut = "O"};
    const TCodigoTributacaoICMS isento{.OperacaoFiscal = "2", .Substituicao = true};
    const TCodigoTributacaoICMS outros{.OperacaoFiscal = "3"};
    const struct
    {
        const char* caso;
        TCodigoTributacaoICMS codigo;
        bool arredonda;
        bool bcReduz;
        double valor;
        double aliquota;
        TICMSFSEE esperado;
    } casos[] = {
        {"exempt", isento, true, false, 500, 18, {.ValIsento = 500, .Substituicao = true}},
        {"other", outros, true, false, 500, 18, {.ValOutros = 500}},
        {"full base", tributado, true, false, 1000, 18, {.ICMS = 180, .ValBase = 1000}},
        // The ICMS given up on a full base is nothing.
        {"full base, reduced mode", tributado, true, true, 1000, 18, {.ICMS = 180, .ValBase = 1000}},
        {"reduced base in reduced mode",
         reduzido,
         true,
         true,
         1000,
         18,
         {.ICMS = 108, .ValBase = 1000, .ICMS_Reduzido = 72}},
        {"reduced base, the rest is exempt",
         reduzido,
         true,
         false,
         1000,
         18,
         {.ICMS = 108, .ValIsento = 400, .ValBase = 600}},
        {"rounded", tributado, true, false, 10.05, 15, {.ICMS = 1.51, .ValBase = 10.05}},
        {"cut", tributado, false, false, 10.05, 15, {.ICMS = 1.5, .ValBase = 10.05}},
    };
    for (const auto& c : casos) {
        const TICMSFSEE r = CalculaICMSFSEE(c.codigo, c.arredonda, c.bcReduz, c.valor, c.aliquota);
        const auto campos = [](const TICMSFSEE& v) {
            return std::tuple(v.ICMS, v.ValIsento, v.ValOutros, v.ValBase, v.ICMS_Reduzido, v.Substituicao);
        };
        EXPECT_EQ(campos(r), campos(c.esperado)) << c.caso;
    }
}

TEST(ICMS, RoundingChoicesAndPresumedCredit)
{
    EXPECT_DOUBLE_EQ(ArredondamentoISSQN("S", 101, 2.5), 2.53);
    EXPECT_DOUBLE_EQ(ArredondamentoISSQN("C", 101, 2.5), 2.52);
    EXPECT_DOUBLE_EQ(ArredondamentoISSQN("", 101, 2.5), 2.52);
    EXPECT_DOUBLE_EQ(ArredondamentoISSQN("", 100, 3.339), 3.33);
    EXPECT_DOUBLE_EQ(ArredondaUmValor("S", 2.345), 2.35);
    EXPECT_DOUBLE_EQ(ArredondaUmValor("N", 2.349), 2.34);

    const TCreditoPresumido credito = CalculaValorCredPresumido(1000, 18, 180, 12);
    EXPECT_DOUBLE_EQ(credito.AliqICMSEfetiva, 12);
    EXPECT_DOUBLE_EQ(credito.ValCredPresumido, 60);
    EXPECT_DOUBLE_EQ(CalculaValorCredPresumido(0, 18, 180, 12).ValCredPresumido, 0);
    EXPECT_DOUBLE_EQ(CalculaValorCredPresumido(1000, 18, 180, 0).AliqICMSEfetiva, 0);
}

TEST(ICMS, RelievedICMSByBaseAndByCST)
{
    EXPECT_DOUBLE_EQ(ICMSDesoneradoPelaBase(1000, 18, 100), 180);
    EXPECT_DOUBLE_EQ(ICMSDesoneradoPelaBase(1000, 18, 60), 108);
    const struct
    {
        const char* cst;
        double fcp;
        double reducao;
        double base;
        double esperado;
    } casos[] = {
        {"40", 0, 0, 100, 219.51},  {"040", 0, 0, 100, 219.51}, {"90", 2, 0, 100, 250}, {"20", 0, 0, 60, 131.71},
        {"070", 0, 60, 80, 131.71}, {" 20 ", 0, 0, 60, 131.71}, {"00", 0, 0, 100, 0},   {"10", 0, 0, 100, 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ICMSDesoneradoPorCST(c.cst, 1000, 18, c.fcp, c.reducao, c.base), c.esperado) << c.cst;
    EXPECT_DOUBLE_EQ(ICMSDesoneradoPorCST("40", 1000, 100, 0, 0, 100), 0) << "a rate of 100 %";
}

TEST(Difal, EachFormSharesTheDifferential)
{
    const TEntradaDifal venda{.ValorLiq = 1000, .AliqICMSUFDest = 18, .AliqICMSUFEnvol = 12, .PctPartilha = 100};
    const auto com = [&](auto muda) {
        TEntradaDifal e = venda;
        muda(e);
        return e;
    };
    const struct
    {
        const char* caso;
        TEntradaDifal entrada;
        // Base, destination ICMS, sender ICMS, differential, destination's share, sender's share, FCP.
        std::array<double, 7> esperado;
    } casos[] = {
        {"F", com([](auto&) {}), {1000, 180, 120, 60, 60, 0, 0}},
        {"F in 2017", com([](auto& e) { e.PctPartilha = 60; }), {1000, 180, 120, 60, 36, 24, 0}},
        {"F on half the value", com([](auto& e) { e.PctBase = 50; }), {500, 90, 60, 30, 30, 0, 0}},
        {"F with IPI", com([](auto& e) { e.ValIPI = 100; }), {1100, 198, 132, 66, 66, 0, 0}},
        {"F without share", com([](auto& e) { e.PctPartilha = 0; }), {0, 180, 120, 60, 0, 0, 0}},
        {"D", com([](auto& e) { e.Forma = "D"; }), {1219.51, 219.51, 136.36, 83.15, 83.15, 0, 0}},
        {"U", com([](auto& e) { e.Forma = "U"; }), {1219.51, 219.51, 146.34, 73.17, 73.17, 0, 0}},
        {"S", com([](auto& e) { e.Forma = "S"; }), {1000, 60, 120, 60, 60, 0, 0}},
        {"M", com([](auto& e) { e.Forma = "M", e.AliqICMSCombPobre = 2; }), {1250, 250, 150, 75, 75, 0, 25}},
        {"B", com([](auto& e) { e.Forma = "B"; }), {1219.51, 73.17, 0, 73.17, 73.17, 0, 0}},
        {"N", com([](auto& e) { e.Forma = "N"; }), {1073.17, 193.17, 120, 73.17, 73.17, 0, 0}},
        {"P", com([](auto& e) { e.Forma = "P"; }), {1219.51, 219.51, 146.34, 0, 73.17, 0, 0}},
        {"P without a sender rate", com([](auto& e) { e.Forma = "P", e.AliqICMSUFEnvol = 0; }), {0, 0, 0, 0, 0, 0, 0}},
        {"unknown form", com([](auto& e) { e.Forma = "X"; }), {0, 0, 0, 0, 0, 0, 0}},
        {"FCP on the base", com([](auto& e) { e.AliqICMSCombPobre = 2; }), {1000, 180, 120, 60, 60, 0, 20}},
        {"FCP on the caller's base",
         com([](auto& e) { e.AliqICMSCombPobre = 2, e.BCFCP = 500; }),
         {1000, 180, 120, 60, 60, 0, 10}},
    };
    for (const auto& c : casos) {
        const TValoresDifal r = CalculaValoresDifal(c.entrada);
        EXPECT_THAT((std::array{r.VBCUFDest, r.ValICMSDest, r.ValICMSOrig, r.Difal, r.ValICMSPartilUFDest,
                                r.ValICMSPartilUFRem, r.ValICMSCombPobreza}),
                    Pointwise(DoubleNear(1e-9), c.esperado))
            << c.caso;
    }

    const TValoresDifal p = CalculaValoresDifal(com([](auto& e) { e.Forma = "P"; }));
    EXPECT_DOUBLE_EQ(p.ValICMSNormal, 146.34);
    const TValoresDifal semTaxa = CalculaValoresDifal(com([](auto& e) { e.Forma = "P", e.AliqICMSUFEnvol = 0; }));
    EXPECT_EQ(std::pair(semTaxa.AliqICMSUFDest, semTaxa.AliqICMSUFEnvol), std::pair(0.0, 0.0));

    const TValoresDifal diferido =
        CalculaValoresDifal(com([](auto& e) { e.AliqICMSCombPobre = 2, e.PctFCPDiferido = 50; }));
    EXPECT_EQ(std::tuple(diferido.BCFCP, diferido.ValFCPDiferido, diferido.ValFCPEfetivo),
              std::tuple(1000.0, 10.0, 10.0));
    EXPECT_DOUBLE_EQ(CalculaValoresDifal(venda).BCFCP, 0) << "no FCP rate, no FCP base";
}

TEST(Importacao, AdditionsApportionTheirDeclaredBase)
{
    TValoresPorNCM tabela;
    tabela.PreparaValorPorNCM("123");
    tabela.AcumulaValorPorNCM(1, 10, "87089990 ", 1000, 2.1, 9.65, 100);
    tabela.AcumulaValorPorNCM(1, 20, "87089990", 3000, 2.1, 9.65, 100);
    tabela.AcumulaValorPorNCM(2, 30, "40111000", 500, 2.1, 9.65, 0);
    tabela.AcumulaValorPorNCM(3, 40, "40111000", 0, 2.1, 9.65, 50);
    const TValorPorNCM* adicao = tabela.Busca(1, "87089990");
    ASSERT_TRUE(adicao);
    EXPECT_EQ(std::tuple(adicao->VAL_BASE_PIS_COFINS, adicao->MAIOR_VALOR, adicao->ITEM_ESTOQUE_MAIOR_VLR),
              std::tuple(4000.0, 3000.0, 20));

    const auto rateia = [&](int numero, const QString& ncm, double valor, double base) {
        TPisCofinsItem item{.BaseCofins = -1};
        tabela.RateiaPisCofinsImportacao(numero, ncm, valor, base, item);
        return std::array{item.BasePis, item.ValorPis, item.BaseCofins, item.ValorCofins};
    };
    EXPECT_THAT(rateia(1, "87089990", 1000, 4400), ElementsAre(1100, 23.10, 1100, 106.15));
    EXPECT_THAT(rateia(2, "40111000", 500, 600), ElementsAre(0, 0, -1, 0)) << "a share of 0 keeps the COFINS base";
    EXPECT_THAT(rateia(3, "40111000", 100, 600), ElementsAre(0, 0, 0, 0)) << "an accumulated base of 0";
    EXPECT_THAT(rateia(9, "40111000", 100, 600), ElementsAre(0, 0, -1, 0)) << "no addition";
    EXPECT_EQ(std::tuple(adicao->BASE_PIS_COFINS_CALC, adicao->VAL_PIS, adicao->VAL_COFINS),
              std::tuple(1100.0, 23.10, 106.15));

    tabela.PreparaValorPorNCM("");
    EXPECT_TRUE(tabela.Busca(1, "87089990")) << "an empty invoice number keeps the table";
    tabela.PreparaValorPorNCM("124");
    EXPECT_FALSE(tabela.Busca(1, "87089990"));
}

struct Importacao2 : Test
{
    QStringList perguntas;
    std::vector<bool> respostas;
    TMessageCallback callback{[this](const IJsonNode& mensagem) {
        perguntas << mensagem.AsString();
        const bool sim = respostas.empty() || respostas.front();
        if (!respostas.empty())
            respostas.erase(respostas.begin());
        return IJsonNode(sim);
    }};
    TValoresPorNCM calculados;
    std::vector<TItemImportado> itens{{.ITEM_ESTOQUE = 10,
                                       .BASE_PIS = 100,
                                       .VAL_PIS = 2,
                                       .BASE_COFINS = 100,
                                       .VAL_COFINS = 9,
                                       .VAL_CUSTO_MEDIO = 500},
                                      {.ITEM_ESTOQUE = 20,
                                       .BASE_PIS = 300,
                                       .VAL_PIS = 6,
                                       .BASE_COFINS = 300,
                                       .VAL_COFINS = 27,
                                       .VAL_CUSTO_MEDIO = 1500}};

    Importacao2()
    {
        for (int adicao : {1, 2}) {
            calculados.AcumulaValorPorNCM(adicao, 10, "87089990", 100, 2, 9, 100);
            calculados.AcumulaValorPorNCM(adicao, 20, "87089990", 300, 2, 9, 100);
            for (double valor : {100, 300}) {
                TPisCofinsItem item;
                calculados.RateiaPisCofinsImportacao(adicao, "87089990", valor, 400, item);
            }
        }
    }
};

TEST_F(Importacao2, AcceptedDifferencesGoToTheItemOfGreatestValue)
{
    EXPECT_FALSE(InformouValoresPisCofins({{1, "87089990", 0, 0, 0}}));
    EXPECT_TRUE(InformouValoresPisCofins({{1, "87089990", 0, 0.002, 0}}));

    // Calculated: base 400, PIS 8, COFINS 36. Within the tolerance nobody is asked, but the item takes it.
    ASSERT_TRUE(
        ConfereValoresPisCofinsImportacao(calculados, {{1, "87089990", 400.004, 8.2, 0}}, callback, 0.5, itens));
    EXPECT_THAT(perguntas, IsEmpty());
    EXPECT_EQ(std::tuple(itens[1].BASE_PIS, itens[1].VAL_PIS, itens[1].VAL_CUSTO_MEDIO, itens[1].VAL_COFINS),
              std::tuple(300.0, 6.2, 1499.8, 27.0));

    ASSERT_TRUE(ConfereValoresPisCofinsImportacao(calculados, {{1, "87089990", 0, 9.5, 0}}, callback, 0.5, itens));
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0],
              "mtConfirmation#$#Valores de Base e/ou Valor do PIS/COFINS informados desta Adição [1] e deste NCM "
              "[87089990] \r\nBase PIS/COFINS [0,00]: \r\nValor PIS [9,50]: \r\nValor COFINS [0,00]: \r\nDiferem dos "
              "valores de Base e/ou Valor do PIS/COFINS calculados: \r\nBase PIS/COFINS [400,00]: \r\nValor PIS "
              "[8,00]: \r\nValor COFINS [36,00]: \r\n Aceitar o valor informado? ");
    EXPECT_EQ(std::tuple(itens[1].VAL_PIS, itens[1].VAL_CUSTO_MEDIO), std::tuple(7.7, 1498.3));
}

TEST_F(Importacao2, NothingToAskNothingToChange)
{
    const auto valores = [](const TItemImportado& i) {
        return std::tuple(i.BASE_PIS, i.VAL_PIS, i.BASE_COFINS, i.VAL_COFINS, i.VAL_CUSTO_MEDIO);
    };
    const struct
    {
        const char* caso;
        TValorInformado informado;
    } casos[] = {
        {"all informed values 0", {1, "87089990", 0, 0, 0}},
        {"a base 0.004 above rounds to 0.00", {1, "87089990", 400.004, 8, 36}},
    };
    for (const auto& c : casos) {
        std::vector<TItemImportado> ajustados = itens;
        EXPECT_TRUE(ConfereValoresPisCofinsImportacao(calculados, {c.informado}, callback, 0, ajustados)) << c.caso;
        EXPECT_THAT(perguntas, IsEmpty()) << c.caso;
        EXPECT_EQ(valores(ajustados[1]), valores(itens[1])) << c.caso;
    }
}

TEST_F(Importacao2, ARefusalStopsAndKeepsWhatWasAdjusted)
{
    respostas = {true, false};
    const std::vector<TValorInformado> informados{{1, "87089990", 401, 8, 36}, {2, "87089990", 402, 8, 36}};
    EXPECT_FALSE(ConfereValoresPisCofinsImportacao(calculados, informados, callback, 0, itens));
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(std::tuple(itens[1].BASE_PIS, itens[1].BASE_COFINS), std::tuple(301.0, 301.0));
}

TEST(Retencoes, TheLastServiceItemTakesTheTotalsDifference)
{
    const auto tres = [](const QString& tipo, const QString& modo) {
        TAcumuladoIR ir;
        std::vector<double> itens;
        for (int i = 1; i <= 3; ++i) {
            CalculaIrServico(i, 3, tipo, 33.20, 1.5, modo, ir);
            itens.push_back(ir.ValorIrItem);
        }
        itens.push_back(ir.ValorTotalItem);
        return itens;
    };
    EXPECT_THAT(tres("T", "A"), ElementsAre(0.50, 0.50, 0.49, DoubleEq(1.494)));
    EXPECT_THAT(tres("T", "N"), ElementsAre(0.49, 0.49, 0.51, DoubleEq(1.494)));
    EXPECT_THAT(tres("I", "A"), ElementsAre(0.50, 0.50, 0.50, DoubleEq(1.50)));

    const auto pcc = [](const QString& modo) {
        TAcumuladoPCC acumulado;
        std::vector<double> itens;
        for (int i = 1; i <= 3; ++i) {
            CalculaPCCServico(i, 3, "T", modo, 33.20, 0.65, acumulado);
            itens.push_back(acumulado.ValItemCalculado);
        }
        itens.push_back(acumulado.Diferenca);
        return itens;
    };
    EXPECT_THAT(pcc("A"), ElementsAre(0.22, 0.22, 0.21, DoubleNear(-0.01, 1e-9)));
    EXPECT_THAT(pcc("N"), ElementsAre(0.21, 0.21, 0.22, DoubleNear(0.01, 1e-9)));
}

TEST(Retencoes, PartsAreTaxedRunByRunOfCategory)
{
    const auto aliquota = [](const QString& categoria) { return categoria == u"P" ? 1.5 : 1.0; };
    EXPECT_THAT(SomaIrPorCategoria({{"P", 100}, {"A", 50}, {"P", 100}}, aliquota), Optional(DoubleEq(3.5)));
    EXPECT_THAT(SomaIrPorCategoria({{"P", 200}, {"A", 50}}, aliquota), Optional(DoubleEq(3.5)));
    // The tax of the earlier categories stands even when the last run has nothing to tax.
    EXPECT_THAT(SomaIrPorCategoria({{"P", 100}, {"A", 0}}, aliquota), Optional(DoubleEq(1.5)));
    EXPECT_EQ(SomaIrPorCategoria({}, aliquota), std::nullopt);
    EXPECT_EQ(SomaIrPorCategoria({{"X", 100}}, [](const QString&) { return 0.0; }), std::nullopt);

    EXPECT_EQ(DescricaoCategoriaIR("PECA"), "PEÇAS");
    EXPECT_EQ(DescricaoCategoriaIR("V"), "VEICULO");
    EXPECT_EQ(DescricaoCategoriaIR("Z"), "");
}

TEST(CodigosFiscais, RegisterAndModelOfADocument)
{
    const std::tuple<const char*, const char*, const char*> blocos[] = {
        {"55", "5102", "C100"}, {"57", "5102", "D100"},  {"06", "5102", "C500"}, {"22", "1303", "D500"},
        {"99", "5102", "F"},    {"SERVICO", "", "A100"}, {"99", "1252", "C500"}, {"", "", "F"},
    };
    for (const auto& [modelo, cfop, bloco] : blocos)
        EXPECT_EQ(RetornaBlocoPisCofins(modelo, cfop), bloco) << modelo << " " << cfop;

    const TNotaModelo vazia;
    const auto com = [&](auto muda) {
        TNotaModelo n = vazia;
        muda(n);
        return n;
    };
    const std::pair<TNotaModelo, const char*> modelos[] = {
        {com([](auto& n) { n.SERIE_NOTA_FISCAL = "ECF", n.COD_MODELO_NF_USOFISCAL = "55"; }), "2D"},
        {vazia, "01"},
        {com([](auto& n) { n.NFE_CHAVE_ACESSO = "4319"; }), "55"},
        {com([](auto& n) { n.TOT_servicos = 10; }), "SERVICO"},
        {com([](auto& n) { n.NFSE_CHAVE_ACESSO = "1"; }), "SERVICO"},
        {com([](auto& n) { n.COD_MODELO_NF_USOFISCAL = "65", n.NFE_CHAVE_ACESSO = "1"; }), "65"},
        {com([](auto& n) { n.COD_MODELO_NF_USOFISCAL = "57", n.NFE_CHAVE_ACESSO = "1"; }), "57"},
        {com([](auto& n) { n.COD_MODELO_NF_USOFISCAL = "99", n.CFOP = "1302", n.NFE_CHAVE_ACESSO = "1"; }), "99"},
        {com([](auto& n) {
             n.COD_MODELO_NF_USOFISCAL = "62", n.ChamadoDe = "SpedFiscal", n.VersaoLayOut = "17",
             n.NFE_CHAVE_ACESSO = "1";
         }),
         "62"},
        {com([](auto& n) {
             n.COD_MODELO_NF_USOFISCAL = "62", n.ChamadoDe = "SpedFiscal", n.VersaoLayOut = "16",
             n.NFE_CHAVE_ACESSO = "1";
         }),
         "55"},
        {com([](auto& n) { n.ChamadoDe = "SpedFiscal", n.NFE_CHAVE_ACESSO = "1"; }), "55"},
        {com([](auto& n) { n.ChamadoDe = "SpedFiscal", n.TOT_servicos = 10; }), "01"},
        {com([](auto& n) { n.COD_MODELO_NF_USOFISCAL = "2", n.ChamadoDe = "SpedFiscal", n.NFE_CHAVE_ACESSO = "1"; }),
         "2"},
    };
    for (const auto& [nota, esperado] : modelos)
        EXPECT_EQ(fRetornaModeloNF(nota), esperado)
            << nota.COD_MODELO_NF_USOFISCAL.toStdString() << " " << nota.ChamadoDe.toStdString();
}

TEST(CodigosFiscais, ExemptionMotivesByCST)
{
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"040", "8", true},    {"20", "90", false}, {"00", "5", true}, {"20 30", "9", true},
        {"20 30", "3", false}, {"200", "12", true}, {"70", "3", true},
    };
    for (const auto& [cst, motivo, aceito] : casos) {
        QString erro = "antes";
        EXPECT_EQ(VerificaMotivoDesoneracaoPorCST(cst, motivo, erro), aceito) << cst << " " << motivo;
        EXPECT_EQ(erro.isEmpty(), aceito);
    }
    QString erro;
    EXPECT_FALSE(VerificaMotivoDesoneracaoPorCST("040", "12", erro));
    EXPECT_EQ(erro, "Motivo da Desoneração informada \"12=Órgão de fomento e desenvolvimento agropecuário\" "
                    "Incorreta.\r\rInforme os seguintes motivos aceitos para esta(s) CST(s) \"040\":\r1=Táxi\r"
                    "3=Produtor Agropecuário\r4=Frotista/Locadora\r5=Diplomático/Consular\r6=Utilitários e "
                    "Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio (Resolução 714/88 e 790/94 - "
                    "CONTRAN e suas alterações)\r7=SUFRAMA\r8=Venda a Órgão Público\r9=Outros\r10=Deficiente "
                    "Condutor (Convênio ICMS 38/12)\r11=Deficiente Não Condutor (Convênio ICMS 38/12)");
    EXPECT_FALSE(VerificaMotivoDesoneracaoPorCST("20", "2", erro));
    EXPECT_TRUE(erro.startsWith("Motivo da Desoneração informada \"\" Incorreta.")) << "motive 2 has no description";
}

TEST(CodigosFiscais, PisCofinsCSTOfAnEntry)
{
    const std::tuple<double, const char*, const char*, const char*, const char*> casos[] = {
        {0, "1101", "", "J", "73"},   {10, "1351", "", "F", "60"}, {10, "1101", "D", "F", "50"},
        {10, "1101", "T", "F", "98"}, {10, "1101", "", "J", "50"}, {10, "5102", "", "J", "70"},
        {10, "5102", "", "F", "73"},  {10, "", "", "F", "73"},
    };
    for (const auto& [base, cfop, subtipo, pessoa, cst] : casos)
        EXPECT_EQ(RetornaCSTPisCofinsPorRegra(base, cfop, subtipo, pessoa), cst)
            << base << " " << cfop << " " << pessoa;

    EXPECT_EQ(RetornaNatBCCreditoPISCOFINSPorRegra("70"), "13");
    EXPECT_EQ(RetornaNatBCCreditoPISCOFINSPorRegra("50"), "03");
    EXPECT_EQ(RetornaNatBCCreditoPISCOFINSPorRegra("66"), "03");
    EXPECT_EQ(RetornaNatBCCreditoPISCOFINSPorRegra("67"), "");
    EXPECT_ANY_THROW(RetornaNatBCCreditoPISCOFINSPorRegra("X"));
}

} // namespace
