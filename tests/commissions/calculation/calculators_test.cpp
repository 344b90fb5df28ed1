// The vehicle and parts calculators, the rule rows and paid weekly rest on documents made by hand, against amounts
// worked out by hand. No database: the calculators read none.

#include "calculators_fixture.h"
#include "support/printers.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

// Vehicles

TDocumentoVeiculo Veiculo(TFaseVeiculo fase, const QString& veiculo, double valor, const QString& novoUsado = "N")
{
    static const char* const tipos[] = {"VV", "DV", "VD", "UC"};
    TDocumentoVeiculo documento{.fase = fase, .empresaVeiculo = 1, .valorVenda = valor};
    documento.analitico.tipoVenda = tipos[int(fase)];
    documento.analitico.tipoTransacao = fase == TFaseVeiculo::VendaDireta ? "VD" : "V21";
    documento.analitico.vendedorVenda = 5;
    documento.analitico.veiculo = veiculo;
    documento.analitico.novoUsado = novoUsado;
    documento.analitico.totNotaFiscal = valor;
    return documento;
}

TRegraVeiculo RegraVeiculo()
{
    TRegraVeiculo regra;
    regra.codRegra = 1;
    regra.aplicarSobre = TRegraVeiculo::Base::Venda;
    regra.comissaoVendaDireta = TRegraVeiculo::ComissaoDireta::DoVeiculo;
    return regra;
}

TResultadoFormula CalculaVeiculos(const TRegraVeiculo& regra, TDocumentosVeiculos lidos, Formula formula = Formula())
{
    return Calcula(CalculaRegraVeiculo, regra, std::move(lidos), std::move(formula));
}

TEST(CalculoVeiculos, FlatPercentageRoundsNewDirectAndUsedApartAndSubtractsReturns)
{
    TRegraVeiculo regra = RegraVeiculo();
    regra.perComissao = 1.5;
    TDocumentoVeiculo direta = Veiculo(TFaseVeiculo::VendaDireta, "V3", 40'000);
    direta.comissaoVendedor = 500;
    TDocumentoVeiculo devolucao = Veiculo(TFaseVeiculo::Devolucao, "V9", 20'000.33);
    devolucao.desconto = 300;
    const TResultadoFormula resultado =
        CalculaVeiculos(regra, {.documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 50'000.99),
                                               Veiculo(TFaseVeiculo::Venda, "V2", 30'000.03, "U"), direta, devolucao}});

    // New: 1.5 % of 30,000.66 = 450.0099; used: 1.5 % of 30,000.03 = 450.00045; direct: as registered.
    const TRegraComissao& linha = Linha(resultado, 5);
    EXPECT_EQ(linha.totalComissao, 1400.01);
    EXPECT_EQ(linha.totalQtde, 2);
    EXPECT_EQ(linha.totalDescontos, -300);
    EXPECT_EQ(linha.perComissao, 1.5);
    const TResumo& resumo = Resumo(resultado, 5);
    EXPECT_EQ(resumo.totalVendaNormal, 450.01);
    EXPECT_EQ(resumo.totalUsados, 450);
    EXPECT_EQ(resumo.totalVendaDireta, 500);
    EXPECT_EQ(resumo.totalSalario, 1400.01);
}

TEST(CalculoVeiculos, EachKindOfProfitTakesTheCostingLinesByItsOwnSign)
{
    // Sold for 10,000: a line of 6,000 in every cost, a fixed 500 whatever its history, one that counts in no sum,
    // and 200 that the cost adds but the gross profit gives back.
    const QList<TLinhaCusteio> linhas = {
        {.valHistorico = 6000, .conta = true, .lucroBruto = 1, .margemContribuicao = 1, .custoTotal = 1},
        {.valHistorico = 9999,
         .valorFixo = 500,
         .usaValorFixo = true,
         .conta = true,
         .lucroBruto = 1,
         .margemContribuicao = 1,
         .custoTotal = 1},
        {.valHistorico = 1000, .conta = false, .lucroBruto = 1, .margemContribuicao = 1, .custoTotal = 1},
        {.valHistorico = 200, .conta = true, .lucroBruto = -1, .custoTotal = 1},
    };
    const struct
    {
        TRegraVeiculo::Lucro lucro;
        double valLucro;
    } casos[] = {
        {TRegraVeiculo::Lucro::Bruto, 3700},
        {TRegraVeiculo::Lucro::Gerencial, 3500},
        {TRegraVeiculo::Lucro::SobreCusto, 3300},
    };
    for (const auto& caso : casos) {
        TRegraVeiculo regra = RegraVeiculo();
        regra.aplicarSobre = TRegraVeiculo::Base::Lucro;
        regra.lucroAplicarSobre = caso.lucro;
        regra.perComissao = 10;
        TDocumentosVeiculos lidos{
            .documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 10000), Veiculo(TFaseVeiculo::Venda, "V2", 800)}};
        lidos.custeio[{1, "V1"}] = linhas;
        const TResultadoFormula resultado = CalculaVeiculos(regra, std::move(lidos));

        const std::vector<TAnaliticoVeiculo>& analiticos = Analiticos<TAnaliticoVeiculo>(Linha(resultado, 5));
        ASSERT_EQ(analiticos.size(), 2);
        const auto v1 = std::ranges::find(analiticos, QString("V1"), &TAnaliticoVeiculo::veiculo);
        const auto v2 = std::ranges::find(analiticos, QString("V2"), &TAnaliticoVeiculo::veiculo);
        EXPECT_EQ(v1->valLucro, caso.valLucro) << char(caso.lucro);
        EXPECT_EQ(v2->valLucro, 800) << "a vehicle without costing lines";
        EXPECT_EQ(Linha(resultado, 5).totalComissao, (caso.valLucro + 800) / 10) << char(caso.lucro);
    }
}

TEST(CalculoVeiculos, ValuePerUnitCountsAReturnAsMinusOneAndShowsUnderPurchases)
{
    TRegraVeiculo regra = RegraVeiculo();
    regra.valComissao = 150;
    TDocumentosVeiculos lidos;
    for (const char* veiculo : {"V1", "V2", "V3", "V4"})
        lidos.documentos.push_back(Veiculo(TFaseVeiculo::Venda, veiculo, 1000));
    lidos.documentos.push_back(Veiculo(TFaseVeiculo::Devolucao, "V9", 1000));
    const TResultadoFormula resultado = CalculaVeiculos(regra, std::move(lidos));

    EXPECT_EQ(Linha(resultado, 5).totalQtde, 3);
    EXPECT_EQ(Linha(resultado, 5).totalComissao, 450);
    EXPECT_EQ(Resumo(resultado, 5).totalCompraUsados, 450);
}

TEST(CalculoVeiculos, PerVehicleBandsNegateTheValueAndTheCostingCommissionOfAReturn)
{
    TRegraVeiculo regra = RegraVeiculo();
    regra.porVeiculo = true;
    regra.tipoFaixa = TRegraVeiculo::Medida::Venda;
    regra.faixas = Faixas({{.inicio = 0, .fim = 1e9, .valor = 200}, {.inicio = -1e9, .fim = -0.01, .valor = 200}});
    TDocumentosVeiculos lidos{.documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 50'000),
                                             Veiculo(TFaseVeiculo::Venda, "V2", 30'000, "U"),
                                             Veiculo(TFaseVeiculo::Devolucao, "V9", 20'000)}};
    lidos.formulaCusteio["V1"] = {{.pagaPercentual = true, .valor = 12'345.67, .perComissao = 1.5}};
    lidos.formulaCusteio["V9"] = {{.valor = 100}};
    const TResultadoFormula resultado = CalculaVeiculos(regra, std::move(lidos));

    // V1: 200 and 185.19 of costing (185.18505); V2: 200, also shown as used; V9: -200 and -100.
    const TRegraComissao& linha = Linha(resultado, 5);
    EXPECT_EQ(linha.totalComissao, 285.19);
    const auto& documentos = Analiticos<TAnaliticoVeiculo>(linha);
    ASSERT_EQ(documentos.size(), 3);
    const auto devolucao = std::ranges::find(documentos, QString("DV"), &TAnaliticoVeiculo::tipoVenda);
    EXPECT_EQ(devolucao->valComissao, -200);
    EXPECT_EQ(devolucao->valComissaoCusteio, -100);
    EXPECT_EQ(Resumo(resultado, 5).totalVendaNormal, 285.19);
    EXPECT_EQ(Resumo(resultado, 5).totalUsados, 200);
}

TEST(CalculoVeiculos, BandsOnTheTotalFollowTheirGates)
{
    struct Caso
    {
        const char* nome;
        TRegraVeiculo::Medida medida;
        TFaixas faixas;
        double comissao;
    };
    const TFaixa ate5{.inicio = 1, .fim = 5, .valor = 300};
    const Caso casos[] = {
        // A value band is paid once more when used cars were sold.
        {"value band", TRegraVeiculo::Medida::Quantidade, Faixas({ate5}), 600},
        {"first band empty", TRegraVeiculo::Medida::Quantidade, Faixas({{}, ate5}), 0},
        {"unknown measure", TRegraVeiculo::Medida('X'), Faixas({ate5}), 0},
        {"percentage band", TRegraVeiculo::Medida::Venda, Faixas({{.inicio = 0, .fim = 1e6, .percentual = 1}}), 800},
        {"gap", TRegraVeiculo::Medida::Venda, Faixas({{.inicio = 0, .fim = 10}, {.inicio = 90'000, .fim = 1e6}}), 0},
    };
    for (const Caso& caso : casos) {
        TRegraVeiculo regra = RegraVeiculo();
        regra.tipoFaixa = caso.medida;
        regra.faixas = caso.faixas;
        const TResultadoFormula resultado =
            CalculaVeiculos(regra, {.documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 50'000),
                                                   Veiculo(TFaseVeiculo::Venda, "V2", 30'000, "U")}});
        EXPECT_EQ(Linha(resultado, 5).totalComissao, caso.comissao) << caso.nome;
    }
}

TEST(CalculoVeiculos, AZeroDivisorGivesADiscountPercentageOfZero)
{
    TDocumentoVeiculo venda = Veiculo(TFaseVeiculo::Venda, "V1", -100);
    venda.desconto = 100;
    venda.analitico.totNotaFiscal = 0;
    TRegraVeiculo regra = RegraVeiculo();
    regra.perComissao = 1;
    const TResultadoFormula resultado = CalculaVeiculos(regra, {.documentos = {venda}});

    const TRegraComissao& linha = Linha(resultado, 5);
    EXPECT_EQ(linha.perDescontos, 0);
    EXPECT_EQ(Analiticos<TAnaliticoVeiculo>(linha).front().perDescontos, 0);
    EXPECT_TRUE(std::isfinite(linha.perLucro));
}

TEST(CalculoVeiculos, ATeamRuleCreditsEveryDocumentToEachSellerOfTheFormula)
{
    TRegraVeiculo regra = RegraVeiculo();
    regra.emEquipe = true;
    regra.perComissao = 1;
    const TResultadoFormula resultado =
        CalculaVeiculos(regra, {.documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 10'000)}});

    ASSERT_EQ(resultado.regras.size(), 3);
    for (const int vendedor : {5, 15, 25}) {
        EXPECT_EQ(Linha(resultado, vendedor).totalComissao, 100) << vendedor;
        EXPECT_EQ(Analiticos<TAnaliticoVeiculo>(Linha(resultado, vendedor)).front().vendedorVenda, 5);
    }
}

// Each seller listed is credited once per document, in the order of the formula's list, which numbers the rows.
TEST(CalculoVeiculos, ATeamRuleCreditsTheSellersInTheOrderOfTheFormulasList)
{
    TRegraVeiculo regra = RegraVeiculo();
    regra.emEquipe = true;
    regra.perComissao = 1;
    const TResultadoFormula resultado = CalculaVeiculos(
        regra, {.documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 10'000), Veiculo(TFaseVeiculo::Venda, "V2", 20'000)}},
        Formula({.chave = {1, 1, 7}, .descricao = "VENDEDORES"}, {}, "25,5,15,5"));

    std::map<int, std::vector<int>> ordens;
    for (const int vendedor : {5, 15, 25})
        for (const TAnaliticoVeiculo& analitico : Analiticos<TAnaliticoVeiculo>(Linha(resultado, vendedor)))
            ordens[vendedor].push_back(analitico.ordem);
    EXPECT_EQ(ordens, (std::map<int, std::vector<int>>{{25, {1, 4}}, {5, {2, 5}}, {15, {3, 6}}}));
    EXPECT_EQ(Linha(resultado, 5).totalComissao, 300);
}

// The rule rows

TEST(ApuracaoRegra, WhenReturnsCancelTheSalesOutThePercentagesStayAsTheLastSalesLeftThem)
{
    Formula formula;
    TApuracaoRegra apuracao(*formula, TRegra{.codRegra = 1}, TTipoRegra::Veiculos);
    TAnaliticoVeiculo analitico;
    analitico.vendedorVenda = 5;
    for (const TCredito& credito : {TCredito{.venda = 100, .lucro = 20, .desconto = 25},
                                    TCredito{.venda = 200, .lucro = 10}, TCredito{.venda = -300, .lucro = -30}})
        apuracao.Credita(analitico, credito);
    analitico.vendedorVenda = 15;
    apuracao.Credita(analitico, TCredito{.lucro = 5, .desconto = 5});

    std::map<int, std::pair<double, double>> vistos;
    apuracao.Fecha([&](TRegraComissao& linha, TResumo&) {
        vistos[linha.vendedor] = {linha.perLucro, linha.perDescontos};
    });
    const TResultadoFormula resultado = formula.Conclui();

    // Seller 5's last sales were 300 with a profit of 30 and discounts of 25; seller 15 never had sales.
    const std::map<int, std::pair<double, double>> esperados{{5, {10, 7.69}}, {15, {0, 0}}};
    EXPECT_EQ(vistos, esperados);
    for (const auto& [vendedor, percentuais] : esperados) {
        EXPECT_EQ(Linha(resultado, vendedor).perLucro, percentuais.first) << vendedor;
        EXPECT_EQ(Linha(resultado, vendedor).perDescontos, percentuais.second) << vendedor;
    }
    EXPECT_EQ(Linha(resultado, 5).totalVendas, 0);
}

// Paid weekly rest

TEST(DescansoSemanal, IsTakenOverEachRuleCommissionAndEmbeddedOrPaidOnTop)
{
    // 22 working days and 5 of rest: a commission of 1,100 has a rest of 250.
    for (const bool embutido : {false, true}) {
        Formula formula({.chave = {1, 1, 7}, .calcDsr = true, .dsrEmbutido = embutido}, {22, 5});
        TRegraVeiculo regra = RegraVeiculo();
        regra.valComissao = 1100;
        const TResultadoFormula resultado =
            CalculaVeiculos(regra, {.documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 1)}}, std::move(formula));

        const TResumo& resumo = Resumo(resultado, 5);
        EXPECT_EQ(resumo.totalDsr, 250);
        EXPECT_EQ(resumo.totalComissao, embutido ? 850 : 1100);
        EXPECT_EQ(resumo.totalSalario, embutido ? 1100 : 1350);
        EXPECT_EQ(Linha(resultado, 5).totalSalario, 1100) << "the rest never reaches a rule row";
    }
}

TEST(DescansoSemanal, ACalendarWithoutWorkingDaysEndsTheRunNamingTheDealership)
{
    Formula formula({.chave = {1, 2, 7}, .calcDsr = true}, {0, 4});
    TRegraVeiculo regra = RegraVeiculo();
    regra.valComissao = 10;
    try {
        CalculaRegraVeiculo(regra, {.documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 1)}}, *formula);
        FAIL() << "calculated a rest over no working day";
    } catch (const Error& erro) {
        EXPECT_THAT(erro.Message().toStdString(), testing::HasSubstr("revenda 1.2"));
    }
}

// Parts

TDocumentoPecas Peca(int revenda, int operacao, double valor, double quantidade, double custo = 0)
{
    TDocumentoPecas documento{.valorVenda = valor, .custo = custo, .quantidade = quantidade};
    documento.analitico.vendedorVenda = 5;
    documento.analitico.empresaFatoperacao = 1;
    documento.analitico.revendaFatoperacao = revenda;
    documento.analitico.fatoperacao = operacao;
    return documento;
}

TRegraPecas RegraPecas(TRegraPecas::Calculo calculo)
{
    TRegraPecas regra;
    regra.tipoCalculo = calculo;
    regra.tipoFaixa = TRegraPecas::Medida::Venda;
    return regra;
}

TEST(CalculoPecas, PerItemPercentageTakesTheTicksTaxesOffSalesButNotOffReturns)
{
    TRegraPecas regra = RegraPecas(TRegraPecas::Calculo::Item);
    regra.perComissao = 5;
    regra.impostosVenda = {.pis = true, .cofins = true};
    TDocumentoPecas venda = Peca(1, 10, 1000, 2, 600);
    venda.impostos = {.pis = 1.65, .cofins = 7.60, .icms = 170};
    TDocumentoPecas devolucao = Peca(1, 11, 100, 1, 60);
    devolucao.impostos = venda.impostos;
    const TResultadoFormula resultado =
        Calcula(CalculaRegraPecas, regra, {.vendas = {venda}, .devolucoes = {devolucao}});

    // Sale: 5 % of 990.75 is 49.5375; return: 5 % of 100, negated.
    const TRegraComissao& linha = Linha(resultado, 5);
    EXPECT_EQ(linha.totalComissao, 44.54);
    EXPECT_EQ(linha.totalVendas, 890.75);
    EXPECT_EQ(linha.totalQtde, 1);
    const auto& documentos = Analiticos<TAnaliticoPecas>(linha);
    EXPECT_EQ(documentos[1].valImpostos, -179.25);
    EXPECT_EQ(documentos[1].valCusto, -60);
    EXPECT_EQ(Resumo(resultado, 5).totalPecas, 44.54);
}

TEST(CalculoPecas, CashAndTermPercentagesGoByTheOperationOfTheDocumentsOwnDealership)
{
    TRegraPecas regra = RegraPecas(TRegraPecas::Calculo::Item);
    regra.faixas = Faixas({{.inicio = 0, .fim = 9999, .percentual = 1, .perAVista = 3, .perAPrazo = 2}});
    const TResultadoFormula resultado =
        Calcula(CalculaRegraPecas, regra,
                {.vendas = {Peca(1, 10, 1000, 1), Peca(2, 10, 1000, 1), Peca(2, 11, 1000, 1)},
                 .operacoesAVista = {{1, 1, 10}},
                 .operacoesAPrazo = {{1, 2, 11}, {2, 2, 11}}});

    const auto& documentos = Analiticos<TAnaliticoPecas>(Linha(resultado, 5));
    EXPECT_EQ(documentos[0].valComissao, 30);
    EXPECT_EQ(documentos[1].valComissao, 10) << "operation 10 of dealership 2 is no cash operation";
    EXPECT_EQ(documentos[2].valComissao, 20);
}

TEST(CalculoPecas, TotalsUseTheBandsPlainPercentageAndTheirOwnGate)
{
    const TFaixa pagaAVista{.inicio = 1, .fim = 9999, .percentual = 1, .perAVista = 3};
    struct Caso
    {
        const char* nome;
        TFaixa faixa;
        double comissao;
    };
    const Caso casos[] = {
        {"band on the totals", pagaAVista, 20},
        // With FAIXA1_INI 0 the totals keep the sum of the documents, whose gate is FAIXA1_FIM: 3 % of each.
        {"no band on the totals", {.fim = 9999, .percentual = 1, .perAVista = 3}, 60},
    };
    for (const Caso& caso : casos) {
        TRegraPecas regra = RegraPecas(TRegraPecas::Calculo::Total);
        regra.faixas = Faixas({caso.faixa});
        const TResultadoFormula resultado = Calcula(
            CalculaRegraPecas, regra,
            {.vendas = {Peca(1, 10, 1000, 1), Peca(1, 11, 1000, 1)}, .operacoesAVista = {{1, 1, 10}, {1, 1, 11}}});
        EXPECT_EQ(Linha(resultado, 5).totalComissao, caso.comissao) << caso.nome;
    }
}

TEST(CalculoPecas, QuantityBands)
{
    TRegraPecas regra = RegraPecas(TRegraPecas::Calculo::Total);
    regra.tipoFaixa = TRegraPecas::Medida::Quantidade;
    regra.faixas = Faixas({{.inicio = 1, .fim = 10, .valor = 2}});

    // Per document, the value times the quantity; a return's is negated.
    TResultadoFormula resultado =
        Calcula(CalculaRegraPecas, regra, {.vendas = {Peca(1, 10, 500, 4)}, .devolucoes = {Peca(1, 11, 50, 3)}});
    const auto& documentos = Analiticos<TAnaliticoPecas>(Linha(resultado, 5));
    EXPECT_EQ(documentos[0].valComissao, 8);
    EXPECT_EQ(documentos[1].valComissao, -6);
    EXPECT_EQ(documentos[1].quantidade, -3);
    // On the totals the value is multiplied by the seller's quantity, 4 - 3...
    EXPECT_EQ(Linha(resultado, 5).totalComissao, 2);

    // ...or, so configured, paid once, and the sales get no commission of their own.
    regra.tratarTipoCalculoQtd = true;
    resultado = Calcula(CalculaRegraPecas, regra, {.vendas = {Peca(1, 10, 500, 2), Peca(1, 12, 500, 3)}});
    EXPECT_EQ(Linha(resultado, 5).totalComissao, 2);
    EXPECT_EQ(Analiticos<TAnaliticoPecas>(Linha(resultado, 5))[0].valComissao, 0);
}

TEST(CalculoPecas, ATeamRuleAddsNeitherCommissionNorQuantityPerItem)
{
    TRegraPecas regra = RegraPecas(TRegraPecas::Calculo::Item);
    regra.emEquipe = true;
    regra.perComissao = 10;
    const TResultadoFormula resultado = Calcula(CalculaRegraPecas, regra, {.vendas = {Peca(1, 10, 100, 2)}});

    ASSERT_EQ(resultado.regras.size(), 3);
    const TRegraComissao& linha = Linha(resultado, 25);
    EXPECT_EQ(linha.totalComissao, 0);
    EXPECT_EQ(linha.totalQtde, 0);
    EXPECT_EQ(linha.totalVendas, 100);
    EXPECT_EQ(Analiticos<TAnaliticoPecas>(linha).front().valComissao, 10);
}

} // namespace
