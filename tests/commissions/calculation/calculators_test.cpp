// The five calculators on documents made by hand, against amounts worked out by hand. No database: the calculators
// read none.

#include "commissions/calculation/calculators.h"
#include "support/printers.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

const TPeriodo abril{1, QDate(2026, 4, 1), QDate(2026, 4, 30)};

/// A formula of the sellers 5, 15 and 25 (or those listed), ready for the rules of one test.
class Formula
{
public:
    explicit Formula(TFormula formula = {.chave = {1, 1, 7}, .descricao = "VENDEDORES"}, TDiasUteis dias = {},
                     const QString& vendedores = "5,15,25")
        : m_apuracao(abril, formula, {{5, {"CINCO"}}, {15, {"QUINZE"}}, {25, {"VINTE E CINCO"}}}, dias)
    {
        m_apuracao.CarregaVendedoresFormula(vendedores);
    }

    TApuracaoFormula& operator*() { return m_apuracao; }

    TResultadoFormula Conclui() { return std::move(m_apuracao).Conclui(); }

private:
    TApuracaoFormula m_apuracao;
};

const TRegraComissao& Linha(const TResultadoFormula& resultado, int vendedor)
{
    const auto linha = std::ranges::find(resultado.regras, vendedor, &TRegraComissao::vendedor);
    if (linha == resultado.regras.end())
        throw Error(QString("No rule row of seller %1").arg(vendedor));
    return *linha;
}

const TResumo& Resumo(const TResultadoFormula& resultado, int vendedor)
{
    return *std::ranges::find(resultado.resumos, vendedor, &TResumo::vendedor);
}

/// Runs one calculator's rule over a formula.
template <typename Regra, typename Lidos>
TResultadoFormula Calcula(void (*calculadora)(const Regra&, Lidos, TApuracaoFormula&), const Regra& regra, Lidos lidos,
                          Formula formula = Formula())
{
    calculadora(regra, std::move(lidos), *formula);
    return formula.Conclui();
}

template <typename Analitico>
const std::vector<Analitico>& Analiticos(const TRegraComissao& linha)
{
    return std::get<std::vector<Analitico>>(linha.analiticos);
}

TFaixas Faixas(std::initializer_list<TFaixa> faixas)
{
    TFaixas todas{};
    std::ranges::copy(faixas, todas.begin());
    return todas;
}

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
        regra,
        {.documentos = {Veiculo(TFaseVeiculo::Venda, "V1", 10'000), Veiculo(TFaseVeiculo::Venda, "V2", 20'000)}},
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

// Workshop

TRegraOficina RegraOficina(TRegraOficina::Valor aplicarSobre)
{
    TRegraOficina regra;
    regra.aplicarSobre = aplicarSobre;
    regra.tipoFaixa = TRegraOficina::Valor::Total;
    return regra;
}

template <typename Documento>
Documento OS(const QString& tipoServico, double valor)
{
    Documento documento;
    documento.valorVenda = valor;
    documento.analitico.vendedorVenda = 15;
    documento.analitico.tipoServico = tipoServico;
    return documento;
}

TEST(CalculoOficina, TaxesComeOffTheLabourAndTheTotalPercentageLeavesTheFranchiseOut)
{
    TRegraOficina regra = RegraOficina(TRegraOficina::Valor::Total);
    regra.perComissaoTotal = 2;
    regra.impostosServicos = TImpostosServicos{.pis = true, .cofins = true, .perOutros = 10};
    auto servico = OS<TDocumentoMaoDeObra>("E", 1000);
    servico.pis = 16.50;
    servico.cofins = 76;
    servico.issqn = 50;
    TDocumentoFranquia franquia = OS<TDocumentoFranquia>("F", 300);
    const TResultadoFormula resultado =
        Calcula(CalculaRegraOficina, regra,
                {.maoDeObra = {servico}, .pecas = {OS<TDocumentoPecasOficina>("E", 500)}, .franquias = {franquia}});

    const TRegraComissao& linha = Linha(resultado, 15);
    const auto& documentos = Analiticos<TAnaliticoOficina>(linha);
    EXPECT_EQ(documentos[0].valVenda, 807.50);
    EXPECT_EQ(documentos[0].valImpostos, 192.50);
    EXPECT_EQ(linha.totalVendas, 807.50 + 500 + 300);
    // 2 % of 807.50 and 2 % of 500.
    EXPECT_EQ(linha.totalComissao, 26.15);
    EXPECT_EQ(Resumo(resultado, 15).totalServicos, 16.15);
    EXPECT_EQ(Resumo(resultado, 15).totalPecasOficina, 10);
}

TEST(CalculoOficina, TheFranchiseTakesTheConsideredKindLessItsShareOfTheDiscount)
{
    struct Caso
    {
        const char* nome;
        bool pecas;
        bool servicos;
        double liquido;
        double desconto;
        double valor;
    };
    const Caso casos[] = {
        // 200 of services less 50 x 200 / 500.
        {"services", false, true, 450, 50, 180},
        {"parts", true, false, 450, 50, 270},
        {"both", true, true, 450, 50, 450},
        {"no discount base", false, true, -50, 50, 200},
    };
    for (const Caso& caso : casos) {
        TRegraOficina regra = RegraOficina(TRegraOficina::Valor::Servicos);
        regra.consideraPecas = caso.pecas;
        regra.consideraServicos = caso.servicos;
        regra.perComissaoServico = 10;
        TDocumentoFranquia franquia = OS<TDocumentoFranquia>("F", caso.liquido);
        franquia.pecas = 300;
        franquia.servicos = 200;
        franquia.desconto = caso.desconto;
        const TResultadoFormula resultado = Calcula(CalculaRegraOficina, regra, {.franquias = {franquia}});

        const TRegraComissao& linha = Linha(resultado, 15);
        EXPECT_EQ(linha.totalFranquia, caso.valor) << caso.nome;
        EXPECT_EQ(linha.totalComissao, caso.valor / 10) << caso.nome;
    }
}

TEST(CalculoOficina, PercentagesAndBandsFollowTheirGates)
{
    struct Caso
    {
        const char* nome;
        TRegraOficina::Valor aplicarSobre;
        double perServico;
        TFaixas faixas;
        double comissao;
    };
    const Caso casos[] = {
        {"fixed services percentage on parts", TRegraOficina::Valor::Pecas, 5, {}, 0},
        {"fixed services percentage on services", TRegraOficina::Valor::Servicos, 5, {}, 50},
        {"first band from 0", TRegraOficina::Valor::Total, 0, Faixas({{.fim = 1e6, .percentual = 3}}), 0},
        {"band", TRegraOficina::Valor::Total, 0, Faixas({{.inicio = 1, .fim = 1e6, .percentual = 3}}), 45},
    };
    for (const Caso& caso : casos) {
        TRegraOficina regra = RegraOficina(caso.aplicarSobre);
        regra.perComissaoServico = caso.perServico;
        regra.faixas = caso.faixas;
        const TResultadoFormula resultado = Calcula(
            CalculaRegraOficina, regra,
            {.maoDeObra = {OS<TDocumentoMaoDeObra>("I", 1000)}, .pecas = {OS<TDocumentoPecasOficina>("I", 500)}});
        EXPECT_EQ(Linha(resultado, 15).totalComissao, caso.comissao) << caso.nome;
    }
}

TEST(CalculoOficina, AMechanicsFranchiseDiscountIsHisOwnEvenUnderATeamRule)
{
    TRegraOficina regra = RegraOficina(TRegraOficina::Valor::Servicos);
    regra.emEquipe = true;
    regra.perComissaoServico = 10;
    TDocumentoFranquia comDesconto = OS<TDocumentoFranquia>("F", 120);
    TDocumentoFranquia semDesconto = OS<TDocumentoFranquia>("F", 0);
    semDesconto.analitico.vendedorVenda = 25;
    const TResultadoFormula resultado =
        Calcula(CalculaRegraOficina, regra, {.franquiasDeMecanicos = {comDesconto, semDesconto}});

    ASSERT_EQ(resultado.regras.size(), 1);
    EXPECT_EQ(Linha(resultado, 15).totalComissao, 12);
}

// Parts window

TDocumentoBoqueta Requisicao(double valor, double desconto, double franquia, bool devolucao = false)
{
    TDocumentoBoqueta documento = OS<TDocumentoBoqueta>("I", valor);
    documento.desconto = desconto;
    documento.franquia = franquia;
    documento.devolucao = devolucao;
    return documento;
}

TEST(CalculoBoqueta, NetValuesOfIssuesLessReturnsEarnTheSellersPercentage)
{
    struct Caso
    {
        const char* nome;
        bool naoSubtrairFranquia;
        bool consideraDesconto;
        double perComissaoTotal;
        TFaixas faixas;
        double vendas;
        double comissao;
    };
    const Caso casos[] = {
        // 100 less a discount of 10 of which 4 is franchise, less a return of 30.
        {"discount without franchise", false, true, 5, {}, 64, 3.20},
        {"discount with franchise", true, true, 5, {}, 60, 3},
        {"gross", false, false, 5, {}, 70, 3.50},
        {"band", false, false, 0, Faixas({{.inicio = 0, .fim = 100, .percentual = 1}}), 70, 0.70},
        {"first band pays nothing", false, false, 0, Faixas({{.fim = 100}, {.fim = 100, .percentual = 1}}), 70, 0},
    };
    for (const Caso& caso : casos) {
        TRegraBoqueta regra;
        regra.naoSubtrairFranquia = caso.naoSubtrairFranquia;
        regra.consideraDesconto = caso.consideraDesconto;
        regra.perComissaoTotal = caso.perComissaoTotal;
        regra.faixas = caso.faixas;
        const TResultadoFormula resultado =
            Calcula(CalculaRegraBoqueta, regra, std::vector{Requisicao(100, 10, 4), Requisicao(30, 0, 0, true)});

        const TRegraComissao& linha = Linha(resultado, 15);
        EXPECT_EQ(linha.totalVendas, caso.vendas) << caso.nome;
        EXPECT_EQ(linha.totalComissao, caso.comissao) << caso.nome;
        EXPECT_EQ(Resumo(resultado, 15).totalBoqueta, caso.comissao) << caso.nome;
        EXPECT_EQ(Analiticos<TAnaliticoBoqueta>(linha)[1].valVenda, -30) << caso.nome;
    }
}

// Scheduling

TEST(CalculoAgendamento, PercentageFirstThenValuePerContactThenBands)
{
    struct Caso
    {
        const char* nome;
        double perComissao;
        double valPorContato;
        TFaixas faixas;
        double comissao;
        double valorAplicado;
    };
    const Caso casos[] = {
        {"percentage wins", 2, 15, {}, 20, 0},
        {"value per contact", 0, 15, {}, 180, 15},
        {"value band", 0, 0, Faixas({{.inicio = 10, .fim = 20, .valor = 10}}), 120, 10},
        {"first band ends at 0", 0, 0, Faixas({{.inicio = 10}, {.inicio = 10, .fim = 20, .valor = 10}}), 0, 0},
    };
    for (const Caso& caso : casos) {
        TRegraAgendamento regra;
        regra.perComissao = caso.perComissao;
        regra.valPorContato = caso.valPorContato;
        regra.faixas = caso.faixas;
        // Twelve contacts, one of them worth 1,000.
        std::vector<TDocumentoAgendamento> contatos(12);
        for (TDocumentoAgendamento& contato : contatos)
            contato.analitico.vendedorVenda = 25;
        contatos.front().analitico.valVenda = 1000;
        const TResultadoFormula resultado = Calcula(CalculaRegraAgendamento, regra, std::move(contatos));

        const TRegraComissao& linha = Linha(resultado, 25);
        EXPECT_EQ(linha.totalQtdeContatos, 12) << caso.nome;
        EXPECT_EQ(linha.totalComissao, caso.comissao) << caso.nome;
        EXPECT_EQ(linha.valPorContato, caso.valorAplicado) << caso.nome;
        EXPECT_EQ(Resumo(resultado, 25).totalAgendamento, caso.comissao) << caso.nome;
    }
}

} // namespace
