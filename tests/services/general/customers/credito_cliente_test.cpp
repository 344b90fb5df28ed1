#include "services/general/customers/credito_cliente.h"

#include "services/support/test_services.h"
#include "support/printers.h"

using namespace testing;

namespace {

const QDate Hoje(2024, 3, 15);

TEST(CreditDecision, EachCodeByTheFiguresThatDecideIt)
{
    struct Caso
    {
        const char* nome;
        TFigurasCredito figuras;
        int codigo;
    };
    const TFigurasCredito aPrazo{.bloqueio = "1", .limite = 1000, .vendaAPrazo = true};
    const auto com = [&](auto muda) {
        TFigurasCredito figuras = aPrazo;
        muda(figuras);
        return figuras;
    };
    const std::vector<Caso> casos{
        {"nothing against the sale", com([](auto& f) { f.exposicoes = {1000}; }), 0},
        {"block 0 leaves only the movement", com([](auto& f) {
             f.bloqueio = "0";
             f.exposicoes = {5000};
         }),
         0},
        {"situation 0", com([](auto& f) { f.situacao = "0"; }), 1},
        {"situation 1", com([](auto& f) {
             f.situacao = "1";
             f.bloqueio = "2";
         }),
         2},
        {"situation 1 under block 1", com([](auto& f) { f.situacao = "1"; }), 0},
        {"a month above the limit", com([](auto& f) {
             f.exposicoes = {900, 1000.01, 2000};
         }),
         3},
        {"block 3 gives way to the limit", com([](auto& f) {
             f.bloqueio = "3";
             f.exposicoes = {1001};
         }),
         3},
        {"no term payment, no limit", com([](auto& f) {
             f.vendaAPrazo = false;
             f.exposicoes = {5000};
         }),
         0},
        {"overdue as long as allowed", com([](auto& f) {
             f.limiteDias = 10;
             f.maiorAtraso = 10;
         }),
         4},
        {"overdue less than allowed", com([](auto& f) {
             f.limiteDias = 10;
             f.maiorAtraso = 9;
         }),
         0},
        {"overdue with a day limit of 0", com([](auto& f) {
             f.limiteDias = 0;
             f.maiorAtraso = 0;
         }),
         4},
        {"overdue without a day limit", com([](auto& f) { f.maiorAtraso = 400; }), 0},
        {"no day test for status 2 without term", com([](auto& f) {
             f.status = 2;
             f.vendaAPrazo = false;
             f.limiteDias = 0;
             f.maiorAtraso = 5;
         }),
         0},
        {"day test for status 4 without term", com([](auto& f) {
             f.status = 4;
             f.vendaAPrazo = false;
             f.limiteDias = 0;
             f.maiorAtraso = 5;
         }),
         4},
        {"returned cheques replace the limit", com([](auto& f) {
             f.exposicoes = {1001};
             f.chequeDevolvido = true;
         }),
         8},
        {"returned cheques yield to overdue", com([](auto& f) {
             f.limiteDias = 1;
             f.maiorAtraso = 3;
             f.chequeDevolvido = true;
         }),
         4},
        {"missing movement overrules all", com([](auto& f) {
             f.exposicoes = {1001};
             f.semMovimento = true;
         }),
         9},
        {"missing movement under block 0", com([](auto& f) {
             f.bloqueio = "0";
             f.semMovimento = true;
         }),
         9},
        {"block 2", com([](auto& f) {
             f.bloqueio = "2";
             f.vendaAPrazo = false;
         }),
         10},
        {"block 5", com([](auto& f) {
             f.bloqueio = "5X";
             f.vendaAPrazo = false;
         }),
         13},
        {"block 6 means nothing", com([](auto& f) {
             f.bloqueio = "6";
             f.vendaAPrazo = false;
         }),
         0},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(DecideCredito(caso.figuras), caso.codigo) << caso.nome;

    EXPECT_TRUE(SemMovimentoRecente("F", 31, 30, 0));
    EXPECT_FALSE(SemMovimentoRecente("F", 30, 30, 0));
    EXPECT_FALSE(SemMovimentoRecente("J", 400, 30, 0));
    EXPECT_TRUE(SemMovimentoRecente("J", std::nullopt, 0, 60));
}

TEST(CreditDecision, ExposureAndTheRuleBasedCodeCombine)
{
    EXPECT_EQ(DecideExposicao({.bloqueio = "1", .limite = 1000, .prazo = 1000.01}), 14);
    EXPECT_EQ(DecideExposicao({.bloqueio = "0", .limite = 0, .prazo = 5000}), 0);
    EXPECT_EQ(DecideExposicao({.bloqueio = "", .limite = 0, .prazo = 0.01}), 14);
    EXPECT_EQ(DecideExposicao({.bloqueio = "1", .limite = 1000, .prazo = 1000}), 0);

    EXPECT_FALSE(ConsultaRegras(14, 1));
    EXPECT_TRUE(ConsultaRegras(14, 4));
    EXPECT_TRUE(ConsultaRegras(0, 1));
    EXPECT_EQ(CombinaCodigos(0, 3, 1), 3);
    EXPECT_EQ(CombinaCodigos(14, 4, 4), 4);
    EXPECT_EQ(CombinaCodigos(14, 3, 4), 14);
    EXPECT_EQ(CombinaCodigos(0, 0, 4), 0);

    EXPECT_THAT(DiasDasParcelas("30||100,00\r\n60||100,00\n"), ElementsAre(30, 60));
    EXPECT_THROW(DiasDasParcelas("30;100"), Error);
    EXPECT_THROW(DiasDasParcelas("trinta||100"), Error);
}

/// Customer 10, attendance 100 of dealership 1.1 at the counter, on 15 March 2024.
struct Credit : Test, TestServices
{
    Credit()
    {
        aplicacao.DataProcessamento = Hoje;
        db.Run(R"(
            insert into FIN_PARAMETRO (EMPRESA, REVENDA, CONS_LIMITECRED_CTARECEBER) values (1, 1, 'S');
            insert into FAT_CLIENTE (CLIENTE, NOME, BLOQUEIO_CREDITO, LIMITE_CREDITO, FISJUR) values
                (10, 'ANA', '1', 1000, 'F');
            insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, IDENTIFICACAO) values (1, 1, 5, 'B');
            insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, IDENTIFICACAO) values (1, 1, 6, 'O');
            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, DEPARTAMENTO) values (1, 1, 100, 5);
            insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO, BLOQUEIA_CREDITO) values (1, 7, 'P', 'S');
            insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO) values (1, 8, 'A');
        )");
    }

    /// A receivable of customer 10 (or another) due on that date.
    void Titulo(int titulo, const QString& status, double valor, QDate vencimento, const QString& tipo = "CR",
                int cliente = 10, int operacao = 0)
    {
        db->Execute("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO,"
                    " PAGAR_RECEBER, STATUS, DTA_VENCIMENTO) values (1, 1, ?, '1', ?, ?, ?, ?, 'R', ?, ?)",
                    {titulo, cliente, tipo, operacao, valor, status, vencimento});
    }
    void Pagamento(int titulo, double valor, const QString& tipo = "CR")
    {
        db->Execute("insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO,"
                    " VAL_PAGAMENTO) values (1, 1, ?, '1', 10, ?, ?)",
                    {titulo, tipo, valor});
    }
    /// Billed with a vehicle: its titles never count.
    void DeVeiculo(int operacao)
    {
        db->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, CLIENTE, CONTATO, OPERACAO) values (1, 1, ?, '1', 'V21', 1, 10, ?, ?)",
                    {operacao, 900 + operacao, operacao});
        db->Execute("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM) values (1, 1, ?, 10, 'V')",
                    {900 + operacao});
    }
    /// The sale of attendance 100 on terms.
    void VendaAPrazo(double valor)
    {
        db->Execute("insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, CONDICAO, ORIGEM, VALOR)"
                    " values (1, 1, 100, 1, 7, 'P', ?)",
                    {valor});
    }

    int Check(int status = 1, const QString& parcelas = {})
    {
        return credito.VerificaCreditoClienteA({.Empresa = 1,
                                                .Revenda = 1,
                                                .Contato = 100,
                                                .Contador = 1,
                                                .Cliente = 10,
                                                .Status = status,
                                                .DataProcessamento = QDateTime(Hoje, QTime(10, 0)),
                                                .pParcelas = parcelas});
    }

    TCreditoCliente& credito = geral.Credito();
};

TEST_F(Credit, TheLimitWeighsOpenTitlesLessPaymentsPlusTheSaleItself)
{
    Titulo(1, "EM", 500, Hoje.addDays(20));
    Titulo(2, "PP", 400, Hoje.addDays(40));
    Pagamento(2, 150);
    Titulo(3, "EM", 5000, Hoje.addDays(20), "CR", 10, 77);
    DeVeiculo(77);
    Titulo(4, "CA", 5000, Hoje.addDays(20));
    Titulo(5, "EM", 5000, Hoje.addDays(20), "CT");
    VendaAPrazo(250);
    // 500 + 400 - 150 + 250: the vehicle's, the cancelled and the card's titles do not count.
    EXPECT_EQ(Check(), 0);
    db.Run("update OFI_FORMA_PAGAMENTO set VALOR = 250.01");
    EXPECT_EQ(Check(), 3);

    db.Run("insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO,"
           " VAL_DEVOLUCAO) values (1, 1, 1, '1', 10, 'CR', 1, 0.01)");
    EXPECT_EQ(Check(), 0);
    db.Run("insert into FIN_DEVOLUCAO_CHEQUE (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_DEVOLUCAO)"
           " values (1, 1, 1, '1', 10, 'CR', 0.01)");
    EXPECT_EQ(Check(), 3);
}

TEST_F(Credit, AWorkOrderWeighsItsOwnPaymentLines)
{
    db.Run(R"(
        insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO_OS, CONDICAO, ORIGEM, VALOR)
            values (1, 1, 55, 'E', 7, 'G', 1000.01);
        insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, CONDICAO, ORIGEM, VALOR)
            values (1, 1, 100, 1, 7, 'P', 2000);
    )");
    const TVendaCredito ordem{.Empresa = 1,
                              .Revenda = 1,
                              .Contato = 100,
                              .Contador = 1,
                              .Nro_OS = 55,
                              .Cliente = 10,
                              .Status = 1,
                              .Tipo_Servico_OS = "E",
                              .DataProcessamento = QDateTime(Hoje, QTime())};
    EXPECT_EQ(credito.VerificaCreditoClienteA(ordem), 3);
    db.Run("update OFI_FORMA_PAGAMENTO_OS set VALOR = 1000");
    EXPECT_EQ(credito.VerificaCreditoClienteA(ordem), 0);
}

TEST_F(Credit, SituationsAndBlocksOfTheCustomerOrItsGroup)
{
    for (const auto& [bloqueio, codigo] : {std::pair{"2", 10}, {"3", 11}, {"4", 12}, {"5", 13}, {"0", 0}, {"", 0}}) {
        db->Execute("update FAT_CLIENTE set BLOQUEIO_CREDITO = ?", {QString(bloqueio)});
        EXPECT_EQ(Check(2), codigo) << bloqueio;
    }
    db.Run("update FAT_CLIENTE set BLOQUEIO_CREDITO = '1', SITUACAO_CREDITO = '0'");
    EXPECT_EQ(Check(2), 0);
    VendaAPrazo(10);
    EXPECT_EQ(Check(2), 1);

    db.Run(R"(
        update FIN_PARAMETRO set UTILIZAR_LIMITE_GRUPO = 'S';
        update FAT_CLIENTE set GRUPO_CLIENTE = 3;
        insert into FAT_CLIENTE (CLIENTE, GRUPO_CLIENTE) values (11, 3);
        insert into FAT_GRUPO_CLIENTE (GRUPO_CLIENTE, SITUACAO_CREDITO, BLOQUEIO_CREDITO, LIMITE_CREDITO)
            values (3, '1', '2', 500);
    )");
    EXPECT_EQ(Check(2), 2);
    Titulo(1, "EM", 490.01, Hoje, "CR", 11);
    EXPECT_EQ(Check(2), 3);
}

TEST_F(Credit, ACustomerWithoutAGroupIsJudgedAlone)
{
    db.Run("update FIN_PARAMETRO set UTILIZAR_LIMITE_GRUPO = 'S'; update FAT_CLIENTE set GRUPO_CLIENTE = 0");
    VendaAPrazo(1000.01);
    EXPECT_EQ(Check(), 3);
    TExposicaoCredito valores;
    EXPECT_EQ(
        credito.VerificaCreditoClienteB(
            {.Empresa = 1, .Revenda = 1, .Contato = 100, .Contador = 1, .Cliente = 10, .Status = 1}, valores, true),
        3);
    EXPECT_DOUBLE_EQ(valores.dPfTotPrazo, 0);
}

TEST_F(Credit, OverdueTitlesReturnedChequesAndAnApproval)
{
    db.Run("update FIN_PARAMETRO set DIAS_BLOQUEIO_CREDITO = 10, DIAS_BLOQUEIO_CREDITO_BALCAO = 'S'");
    Titulo(1, "EM", 10, Hoje.addDays(-9));
    EXPECT_EQ(Check(), 0);
    Titulo(2, "PP", 10, Hoje.addDays(-10));
    EXPECT_EQ(Check(), 4);
    // Without a term payment, status 2 does not look at overdue titles.
    EXPECT_EQ(Check(2), 0);
    db.Run("update FIN_PARAMETRO set DIAS_BLOQUEIO_CREDITO_BALCAO = 'N'");
    EXPECT_EQ(Check(), 0);
    Titulo(3, "CD", 10, Hoje.addDays(30));
    EXPECT_EQ(Check(), 8);

    db.Run("insert into GER_APROVACAO (EMPRESA, REVENDA, CONTATO, APROVACAO, APROVADO) values (1, 1, 100, 1, 'S')");
    EXPECT_EQ(Check(3), 0);
    VendaAPrazo(10);
    EXPECT_EQ(Check(4), 8);
    db.Run("insert into GER_APROVACAO (EMPRESA, REVENDA, CONTATO, APROVACAO, APROVADO) values (1, 1, 100, 2, 'N')");
    EXPECT_EQ(Check(3), 8);
}

TEST_F(Credit, AWorkshopCustomerWhoStaysAway)
{
    db.Run(R"(
        update OFI_ATENDIMENTO set DEPARTAMENTO = 6;
        update FAT_CLIENTE set BLOQUEIO_CREDITO = '0', DTA_ULTIMO_MOVIMENTO = '2024-02-14';
        insert into OFI_PARAMETRO (EMPRESA, REVENDA, BLOQUEAR_SEM_ORCAMENTO, BLOQUEAR_PF_SEM_PASSAGEM)
            values (1, 1, 'S', 30);
    )");
    // 30 days before the processing date.
    EXPECT_EQ(Check(), 0);
    db.Run("update FAT_CLIENTE set DTA_ULTIMO_MOVIMENTO = '2024-02-13'");
    EXPECT_EQ(Check(), 9);
    db.Run("update FAT_CLIENTE set FISJUR = 'J'");
    EXPECT_EQ(Check(), 0);
    db.Run("update FAT_CLIENTE set FISJUR = 'F'; update OFI_ATENDIMENTO set DEPARTAMENTO = 5");
    EXPECT_EQ(Check(), 0);
}

TEST_F(Credit, MonthlyLimitsTakeTheMonthsOfTheInstalments)
{
    db.Run("update FIN_PARAMETRO set LIMITE_CREDITO_MENSAL = 'S'");
    VendaAPrazo(5000);
    Titulo(1, "EM", 900, {2024, 4, 10});
    Titulo(2, "EM", 1000, {2024, 5, 31});
    Titulo(3, "PG", 600, {2024, 3, 1});
    Pagamento(3, 600);
    Titulo(4, "EM", 100, {2024, 5, 2});
    Pagamento(4, 100);
    const QString parcelas = "30||100\r\n60||100\r\n90||100";
    EXPECT_EQ(Check(1, parcelas), 0);
    // May reaches 1000.01: the payment of a March title does not count against it.
    Titulo(5, "EM", 0.01, {2024, 5, 15});
    EXPECT_EQ(Check(1, parcelas), 3);
    // Without instalments, the whole exposure and the sale: 900 + 1000 + 600 + 100 + 0.01 - 700 + 5000.
    EXPECT_EQ(Check(1, " "), 3);
    db.Run("update OFI_FORMA_PAGAMENTO set VALOR = 0; update FAT_CLIENTE set LIMITE_CREDITO = 1900.01");
    EXPECT_EQ(Check(1, ""), 0);
    EXPECT_THROW(Check(1, "30"), Error);
}

struct Exposure : Credit
{
    int Check(int status, TExposicaoCredito& valores, bool atual = true)
    {
        return credito.VerificaCreditoClienteB(
            {.Empresa = 1, .Revenda = 1, .Contato = 100, .Contador = 1, .Cliente = 10, .Status = status}, valores,
            atual);
    }
};

TEST_F(Exposure, TermTitlesPartlyPaidAndOverdueAgainstTheLimit)
{
    Titulo(1, "EM", 700, Hoje);
    Titulo(2, "EM", 300, Hoje.addDays(10));
    Titulo(3, "PP", 100, Hoje.addDays(60));
    Pagamento(3, 150);
    Titulo(4, "EM", 250, Hoje.addDays(-1));
    Titulo(5, "EM", 50, Hoje.addDays(-90));
    Titulo(6, "EM", 4000, Hoje.addDays(5), "CR", 10, 77);
    Titulo(7, "EM", 80, Hoje.addDays(-3), "CR", 10, 78);
    DeVeiculo(77);
    DeVeiculo(78);
    db.Run("insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO,"
           " VAL_DEVOLUCAO) values (1, 1, 1, '1', 10, 'CR', 1, 100)");

    TExposicaoCredito valores;
    // 700 + 300 - 100, and the partly paid 100 whole, as its payments exceed it.
    EXPECT_EQ(Check(1, valores), 0);
    EXPECT_DOUBLE_EQ(valores.dPfTotPrazo, 1000);
    EXPECT_DOUBLE_EQ(valores.dPfTotVencido, 300);

    db.Run("update FAT_CLIENTE set LIMITE_CREDITO = 999.99");
    EXPECT_EQ(Check(1, valores), 14);
    db.Run("update FIN_PARAMETRO set DIAS_BLOQUEIO_CREDITO = 30, DIAS_BLOQUEIO_CREDITO_BALCAO = 'S'");
    EXPECT_EQ(Check(1, valores), 14);
    // Status 4 hands over to the overdue titles, and then counts the vehicles' too.
    EXPECT_EQ(Check(4, valores), 4);
    EXPECT_DOUBLE_EQ(valores.dPfTotVencido, 380);

    db.Run("update FAT_CLIENTE set BLOQUEIO_CREDITO = '0'");
    EXPECT_EQ(Check(1, valores), 0);
    db.Run("update FAT_CLIENTE set BLOQUEIO_CREDITO = '3', LIMITE_CREDITO = 1000");
    EXPECT_EQ(Check(1, valores), 4);
}

TEST_F(Exposure, MonthlyModeStopsAtTheFirstMonthAboveTheLimit)
{
    db.Run("update FIN_PARAMETRO set LIMITE_CREDITO_MENSAL = 'S'");
    Titulo(1, "EM", 600, {2024, 4, 20});
    Titulo(2, "EM", 1200, {2024, 5, 20});
    Titulo(3, "PP", 300, {2024, 5, 2});
    Pagamento(3, 100);
    Titulo(4, "EM", 5000, {2024, 6, 20});
    TExposicaoCredito valores;
    const auto verifica = [&](const QString& parcelas) {
        return credito.VerificaCreditoClienteB(
            {.Empresa = 1, .Revenda = 1, .Contato = 100, .Cliente = 10, .Status = 1, .pParcelas = parcelas}, valores,
            true);
    };
    EXPECT_EQ(verifica("30||1"), 0);
    // April's 600, and the partly paid 200 once more.
    EXPECT_DOUBLE_EQ(valores.dPfTotPrazo, 800);
    // May's 1200 and 200: June is not looked at.
    EXPECT_EQ(verifica("30||1\n60||1\n90||1"), 14);
    EXPECT_DOUBLE_EQ(valores.dPfTotPrazo, 1600);
    EXPECT_DOUBLE_EQ(valores.dPfTotVencido, 0);
}

TEST_F(Exposure, UnbilledSalesAndTheAttendanceBeingDecided)
{
    db.Run(R"(
        update FIN_PARAMETRO set SOMAR_VENDAS_NAOREALIZADAS = 'S', SOMAR_VENDAS_BALCAO = 'S';
        update OFI_ATENDIMENTO set CLIENTE_FATURAMENTO = 10, ORIGEM = 'P', SITUACAO = 0;
        insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CLIENTE_FATURAMENTO, ORIGEM, SITUACAO)
            values (2, 1, 101, 10, 'P', 1);
        insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, CONDICAO, ORIGEM, VALOR)
            values (1, 1, 100, 1, 7, 'P', 600);
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO, BLOQUEIA_CREDITO) values (2, 7, 'P', 'S');
        insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, CONDICAO, ORIGEM, VALOR)
            values (2, 1, 101, 1, 7, 'P', 400.01);
    )");
    TExposicaoCredito valores;
    EXPECT_EQ(Check(1, valores), 14);
    EXPECT_DOUBLE_EQ(valores.dPfTotPrazo, 1000.01);
    EXPECT_EQ(Check(1, valores, false), 0);
    EXPECT_DOUBLE_EQ(valores.dPfTotPrazo, 400.01);
}

} // namespace
