#include "finance/cronograma.h"
#include "finance/datas.h"
#include "finance/integracao_financeira_server.h"
#include "finance/valores.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace Financeiro;

namespace {

TEST(Duplicata, FillsToTheWidthAndKeepsLongerNumbers)
{
    EXPECT_EQ(FormataDuplicata(3), "03");
    EXPECT_EQ(FormataDuplicata(123), "123");
    EXPECT_EQ(FormataDuplicata(0), "00");
}

TEST(ParcelasCartao, SplitTheValueAndTheFeeByTheBanksRounding)
{
    struct Caso
    {
        const char* nome;
        TRegraCartao regra;
        TParcelasCartao esperado;
    };
    const Caso casos[] = {
        {"100.00 in 3, remainder first",
         {.valorCondicao = 100, .parcelas = 3},
         {.parcelaResto = 1, .valorParcela = 33.33, .ajusteValorTitulo = 0.01}},
        {"200.00 in 3 rounds to 66.67 and gives back a cent",
         {.valorCondicao = 200, .parcelas = 3, .restoNaPrimeira = false},
         {.parcelaResto = 3, .valorParcela = 66.67, .ajusteValorTitulo = -0.01}},
        {"any other mode cuts",
         {.valorCondicao = 200, .parcelas = 3, .modoArredondamento = "T"},
         {.parcelaResto = 1, .valorParcela = 66.66, .ajusteValorTitulo = 0.02}},
        {"a fee of 2.5 % comes off the titles",
         {.valorCondicao = 1000, .taxa = 2.5, .parcelas = 4},
         {.parcelaResto = 1,
          .totalTaxaAdm = 25,
          .parcelaTaxaAdm = 6.25,
          .ajusteTaxaAdm = 0,
          .valorParcela = 243.75,
          .ajusteValorTitulo = 0}},
        {"a fee taken when paid leaves the titles whole",
         {.valorCondicao = 1000, .taxa = 2.5, .parcelas = 4, .descontaTaxaNoPagamento = true},
         {.parcelaResto = 1, .totalTaxaAdm = 25, .parcelaTaxaAdm = 6.25, .valorParcela = 250}},
        {"a fee that does not split evenly",
         {.valorCondicao = 100, .taxa = 3, .parcelas = 7},
         {.parcelaResto = 1,
          .totalTaxaAdm = 3,
          .parcelaTaxaAdm = 0.43,
          .ajusteTaxaAdm = -0.01,
          .valorParcela = 13.86,
          .ajusteValorTitulo = -0.02}},
        {"no instalments counts as one", {.valorCondicao = 50, .parcelas = 0}, {.valorParcela = 50}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TParcelasCartao obtido = CalculaParcelasCartao(caso.regra);
        EXPECT_EQ(obtido.parcelaResto, caso.esperado.parcelaResto);
        EXPECT_DOUBLE_EQ(obtido.totalTaxaAdm, caso.esperado.totalTaxaAdm);
        EXPECT_DOUBLE_EQ(obtido.parcelaTaxaAdm, caso.esperado.parcelaTaxaAdm);
        EXPECT_NEAR(obtido.ajusteTaxaAdm, caso.esperado.ajusteTaxaAdm, 1e-9);
        EXPECT_DOUBLE_EQ(obtido.valorParcela, caso.esperado.valorParcela);
        EXPECT_NEAR(obtido.ajusteValorTitulo, caso.esperado.ajusteValorTitulo, 1e-9);
    }
}

TEST(BasePcc, IsTheTitlesShareOfTheNotesBase)
{
    EXPECT_DOUBLE_EQ(BasePccTitulo(250, 300, 200), 166.67);
    EXPECT_DOUBLE_EQ(BasePccTitulo(50, 200, 100.10), 25.03);
    EXPECT_DOUBLE_EQ(BasePccTitulo(250, 300, 0), 0);
    EXPECT_DOUBLE_EQ(BasePccTitulo(250, 0, 200), 0);
}

TEST(SaldoEmAberto, IsTheValueLessPaymentsAndReturnsCutToCents)
{
    struct Caso
    {
        double valor, pago, devolvido, saldo;
    };
    const Caso casos[] = {
        {1000, 400, 0, 600},  {600.005, 0, 0, 600}, {1000, 400, 0.009, 599.99},
        {0.3, 0.1, 0.1, 0.1}, {800, 0, 300, 500},   {100, 100.005, 0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor);
        EXPECT_DOUBLE_EQ(SaldoEmAberto(caso.valor, caso.pago, caso.devolvido), caso.saldo);
    }
}

TEST(StatusPorSaldo, ToleratesLessThanHalfACent)
{
    EXPECT_EQ(StatusPorSaldo(100, 0.003), "PT");
    EXPECT_EQ(StatusPorSaldo(100, 0.01), "PP");
    EXPECT_EQ(StatusPorSaldo(100, 99.997), "EM");
}

TEST(Datas, DueDatesOfFormulaLines)
{
    struct Caso
    {
        const char* tipo;
        int dias;
        QDate data;
        QDate esperada;
    };
    const Caso casos[] = {
        {"S", 31, {2024, 1, 15}, {2024, 2, 29}},  {"S", 0, {2024, 1, 31}, {2024, 2, 29}},
        {"S", 10, {2024, 12, 20}, {2025, 1, 10}}, {"C", 31, {2024, 4, 5}, {2024, 4, 30}},
        {"C", 0, {2024, 4, 5}, {2024, 4, 5}},     {"D", 30, {2024, 4, 5}, {2024, 5, 5}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(CalculaVencimentoFormula(caso.tipo, caso.dias, caso.data), caso.esperada) << caso.tipo << caso.dias;
}

TEST(Datas, TheMonthStepOfSpecialConditions)
{
    const QTime hora(14, 30);
    EXPECT_EQ(SomaMesNaData({{2024, 1, 31}, hora}), QDateTime({2024, 2, 1}, hora));
    EXPECT_EQ(SomaMesNaData({{2024, 12, 31}, hora}), QDateTime({2025, 1, 31}, hora));
    EXPECT_EQ(SomaMesNaData({{2024, 5, 10}, hora}), QDateTime({2024, 6, 10}, hora));
    EXPECT_EQ(SomaMesNaData({{2024, 3, 31}, hora}).date(), QDate(2024, 4, 30));
}

TEST(Datas, InstalmentDueDates)
{
    EXPECT_EQ(RetornaDataSePrimeiraParcela(true, {2024, 3, 11}, 30), QDate(2024, 3, 11));
    EXPECT_EQ(RetornaDataSePrimeiraParcela(false, {2024, 3, 11}, 30), QDate(2024, 4, 10));
    // The module answers the same without a run.
    EXPECT_EQ(TdmIntegracaoFinanceiraServer::RetornaDataSePrimeiraParcela(false, {2024, 3, 11}, 30),
              QDate(2024, 4, 10));
    EXPECT_EQ(TdmIntegracaoFinanceiraServer::SomaMesNaData(QDateTime({2024, 1, 31}, {})), QDateTime({2024, 2, 1}, {}));
}

TEST(Datas, WorkingDaysByTheCalendar)
{
    const QDate sexta(2024, 3, 8);
    const QDate sabado(2024, 3, 9);
    const QDate domingo(2024, 3, 10);
    EXPECT_TRUE(EhDiaUtil(std::nullopt, sexta));
    EXPECT_FALSE(EhDiaUtil(std::nullopt, sabado));
    EXPECT_FALSE(EhDiaUtil(std::nullopt, domingo));
    EXPECT_TRUE(EhDiaUtil("N", domingo));
    for (const char* tipo : {"1", "2", "F", "X"})
        EXPECT_FALSE(EhDiaUtil(QString(tipo), sexta)) << tipo;

    const auto semCalendario = [](QDate data) { return EhDiaUtil(std::nullopt, data); };
    EXPECT_EQ(SomaDiasUteis(sexta, 3, semCalendario), QDate(2024, 3, 13));
    EXPECT_EQ(SomaDiasUteis(sexta, 0, semCalendario), sexta);
    const auto feriadoNaSegunda = [](QDate data) {
        return data == QDate(2024, 3, 11) ? false : EhDiaUtil(std::nullopt, data);
    };
    EXPECT_EQ(SomaDiasUteis(sexta, 1, feriadoNaSegunda), QDate(2024, 3, 12));
}

TEST(Datas, DaysToLeaveAHolidayOrAWeekend)
{
    const QDate sexta(2024, 3, 8);
    const QDate sabado(2024, 3, 9);
    const QDate domingo(2024, 3, 10);
    const auto dias = [](const std::optional<QString>& tipo, QDate data) {
        return DiasParaSairDoFeriado(TipoDiaCalendario(tipo, data), data);
    };
    EXPECT_EQ(dias(std::nullopt, domingo), 0);
    EXPECT_EQ(dias("F", sabado), 1);
    EXPECT_EQ(dias("F", domingo), 1);
    EXPECT_EQ(dias("F", sexta), 1);
    EXPECT_EQ(dias("N", sabado), 2);
    EXPECT_EQ(dias("N", domingo), 1);
    EXPECT_EQ(dias("N", sexta), 0);
}

TEST(Cronograma, ASpecialAgreementFallsDueByItsInterval)
{
    const auto dias = [](std::vector<TParcelaEspecial> parcelas) {
        QStringList linhas;
        for (const TLinha& linha : CronogramaEspecial(std::move(parcelas)))
            linhas << QString("%1: %2 dias %3 %")
                          .arg(linha.Texto("PARCELA"), linha.Texto("QUANTIDADE_DIAS"), linha.Texto("PERAMORTIZA"));
        return linhas;
    };
    EXPECT_EQ(dias({{3, 15, 40}, {1, 15, 30}, {2, 15, 30}}),
              QStringList({"1: 0 dias 30 %", "2: 15 dias 30 %", "3: 30 dias 40 %"}));
    // Without instalments of its own, one of 100 % on the base date.
    EXPECT_EQ(dias({}), QStringList({"1: 0 dias 100 %"}));
}

} // namespace
