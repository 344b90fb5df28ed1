#include "finance/parcelas.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace Financeiro;

namespace {

/// The amounts of every instalment of a receivable condition, each taking what the earlier ones left.
std::vector<double> Receber(TParcelaReceber regra, const std::vector<double>& percentuais)
{
    std::vector<double> valores;
    double lancado = 0;
    for (std::size_t i = 0; i < percentuais.size(); ++i) {
        regra.posicao = {.percentual = percentuais[i],
                         .ultima = i + 1 == percentuais.size(),
                         .primeiraDeVarias = i == 0 && percentuais.size() > 1,
                         .jaLancado = lancado};
        valores.push_back(ValorParcelaReceber(regra));
        lancado += valores.back();
    }
    return valores;
}

TEST(ParcelasReceber, TheLastInstalmentTakesWhatTheOthersLeft)
{
    struct Caso
    {
        const char* nome;
        TParcelaReceber regra;
        std::vector<double> percentuais;
        std::vector<double> esperado;
    };
    const Caso casos[] = {
        {"1000.00 in 30, 30 and 40 %", {.valorCondicao = 1000}, {30, 30, 40}, {300, 300, 400}},
        {"100.00 in thirds", {.valorCondicao = 100}, {33.33, 33.33, 33.34}, {33.33, 33.33, 33.34}},
        {"the last one whatever its share", {.valorCondicao = 100}, {33.33, 33.33, 50}, {33.33, 33.33, 33.34}},
        {"a fee of 2.5 % off one instalment", {.valorCondicao = 1000, .taxa = 2.5, .descontaTaxa = true}, {100}, {975}},
        {"a fee not deducted", {.valorCondicao = 1000, .taxa = 2.5}, {100}, {1000}},
        {"the first of two bears the withheld ISS",
         {.valorCondicao = 1000, .issRetido = 50, .descontaIss = true},
         {50, 50},
         {475, 525}},
        {"ISS not deducted", {.valorCondicao = 1000, .issRetido = 50}, {50, 50}, {500, 500}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(Receber(caso.regra, caso.percentuais), caso.esperado);
    }
    // An amount asked for loses only the fee.
    EXPECT_DOUBLE_EQ(ValorParcelaReceber({.valorInformado = 200, .taxa = 2.5, .descontaTaxa = true}), 195);
}

TEST(ParcelasPagar, TheLastInstalmentTakesTheRemainderOfValueAndWithholding)
{
    std::vector<double> valores;
    std::vector<double> retidos;
    TParcelaPagar parcela{.valorCondicao = 1000, .retidoNota = 46.5};
    const std::vector<double> percentuais{33.33, 33.33, 33.34};
    for (std::size_t i = 0; i < percentuais.size(); ++i) {
        parcela.posicao = {.percentual = percentuais[i],
                           .ultima = i == 2,
                           .jaLancado = std::accumulate(valores.begin(), valores.end(), 0.0)};
        const TValorPagar valor = ValorParcelaPagar(parcela);
        parcela.retidoJaLancado += valor.retido;
        valores.push_back(valor.valor);
        retidos.push_back(valor.retido);
    }
    EXPECT_EQ(valores, (std::vector<double>{333.3, 333.3, 333.4}));
    EXPECT_EQ(retidos, (std::vector<double>{15.5, 15.5, 15.5}));
    EXPECT_DOUBLE_EQ(ValorParcelaPagar({.valorInformado = 80, .retidoNota = 10}).valor, 80);
    EXPECT_DOUBLE_EQ(ValorParcelaPagar({.valorInformado = 80, .retidoNota = 10}).retido, 0);
}

TEST(Retencoes, AnInstalmentTakesItsShareOfTheNote)
{
    struct Caso
    {
        const char* nome;
        double total;
        double parcela;
        TRetencoes esperado;
    };
    const TRetencoes nota{.csll = 10, .pis = 6.5, .cofins = 30};
    const Caso casos[] = {
        {"the whole note", 1000, 1000, {.csll = 10, .pis = 6.5, .cofins = 30}},
        {"a third, halves away from zero", 1000, 333.33, {.csll = 3.33, .pis = 2.17, .cofins = 10}},
        {"an exact half cent goes away from zero", 1000, 250, {.csll = 2.5, .pis = 1.63, .cofins = 7.5}},
        {"a note of 0 shares nothing", 0, 100, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TRetencoes parte = CalculaPCCProporcional(caso.total, caso.parcela, nota);
        EXPECT_DOUBLE_EQ(parte.csll, caso.esperado.csll);
        EXPECT_DOUBLE_EQ(parte.pis, caso.esperado.pis);
        EXPECT_DOUBLE_EQ(parte.cofins, caso.esperado.cofins);
    }
}

TEST(Vencimentos, SpecialAgreementsFallOnTheirDayOfMonthAndWeek)
{
    struct Caso
    {
        const char* nome;
        QDate inicio;
        int carencia;
        int diaEspecifico;
        int diaSemana;
        QDate esperado;
    };
    const Caso casos[] = {
        {"day 10 from the 20th: next month", QDate(2024, 3, 20), 0, 10, 0, QDate(2024, 4, 10)},
        {"day 10 from the 5th: this month", QDate(2024, 3, 5), 0, 10, 0, QDate(2024, 3, 10)},
        {"day 31 of a month of 30", QDate(2024, 4, 2), 0, 31, 0, QDate(2024, 4, 30)},
        {"day 30 of February after the 31st", QDate(2024, 1, 31), 0, 30, 0, QDate(2024, 2, 29)},
        {"Friday from a Tuesday adds 3", QDate(2024, 3, 5), 0, 0, 6, QDate(2024, 3, 8)},
        {"Friday from a Saturday adds 6", QDate(2024, 3, 9), 0, 0, 6, QDate(2024, 3, 15)},
        {"Friday on a Friday stays", QDate(2024, 3, 8), 0, 0, 6, QDate(2024, 3, 8)},
        {"10 days of grace first", QDate(2024, 3, 1), 10, 0, 0, QDate(2024, 3, 11)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(VencimentoEspecial(caso.inicio, caso.carencia, caso.diaEspecifico, caso.diaSemana), caso.esperado);
    }
}

TEST(Vencimentos, CardInstalments)
{
    const auto semana = [](QDate dia) { return dia.dayOfWeek() < 6; };
    struct Caso
    {
        const char* nome;
        QDate entrada;
        int dias;
        int parcela;
        bool fixo;
        QDate esperado;
    };
    const Caso casos[] = {
        {"30 days, first", QDate(2024, 3, 11), 30, 1, false, QDate(2024, 4, 10)},
        {"30 days, second", QDate(2024, 3, 11), 30, 2, false, QDate(2024, 5, 10)},
        {"30 days, third, even on a Sunday", QDate(2024, 3, 11), 30, 3, false, QDate(2024, 6, 9)},
        {"0 days counts as 30", QDate(2024, 3, 11), 0, 1, false, QDate(2024, 4, 10)},
        {"fixed day of a shorter month: the next day", QDate(2023, 1, 31), 30, 1, true, QDate(2023, 3, 1)},
        {"fixed day", QDate(2024, 3, 1), 30, 1, true, QDate(2024, 4, 1)},
        {"fixed day on a Saturday: Monday", QDate(2024, 3, 11), 30, 2, true, QDate(2024, 5, 13)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(VencimentoCartao(caso.entrada, caso.dias, caso.parcela, caso.fixo, semana), caso.esperado);
    }
}

} // namespace
