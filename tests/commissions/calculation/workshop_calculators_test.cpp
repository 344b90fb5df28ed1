// The workshop, parts-window and scheduling calculators on documents made by hand, against amounts worked out by hand.

#include "calculators_fixture.h"
#include "support/printers.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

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
