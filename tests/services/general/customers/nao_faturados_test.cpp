#include "services/general/customers/credito_cliente.h"

#include "services/support/test_services.h"
#include "support/printers.h"

using namespace testing;

namespace {

/// Customer 10 has a counter attendance (200), a workshop attendance with a work order (300), a valid budget without
/// work order (400) and an expired one (500).
struct Unbilled : Test, TestServices
{
    Unbilled()
    {
        aplicacao.DataProcessamento = QDate(2024, 3, 15);
        db.Run(R"(
            insert into FIN_PARAMETRO (EMPRESA, REVENDA) values (1, 1);
            insert into FAT_CLIENTE (CLIENTE, GRUPO_CLIENTE) values (10, 3);
            insert into FAT_CLIENTE (CLIENTE, GRUPO_CLIENTE) values (11, 3);
            insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, BLOQUEIA_CREDITO) values (1, 7, 'S');
            insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, BLOQUEIA_CREDITO) values (1, 8, 'N');

            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CLIENTE_FATURAMENTO, ORIGEM, SITUACAO)
                values (1, 1, 200, 10, 'P', 0);
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONDICAO, ORIGEM, VALOR)
                values (1, 1, 200, 7, 'P', 100);
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONDICAO, ORIGEM, VALOR)
                values (1, 1, 200, 8, 'P', 50);
            insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, VAL_TOTAL) values (1, 1, 200, 1, 180);

            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CLIENTE_FATURAMENTO, ORIGEM, SITUACAO)
                values (1, 1, 300, 10, 'O', 1);
            insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO_EXTERNO) values (1, 1, 30, 300, 1);
            insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO_OS, CONDICAO, ORIGEM, VALOR)
                values (1, 1, 30, 'E', 7, 'P', 70);
            insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO_OS, CONDICAO, ORIGEM, VALOR)
                values (1, 1, 30, 'R', 7, 'P', 20);
            insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO_OS)
                values (1, 1, 300, 1, 'E');
            insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, VAL_UNITARIO, QUANTIDADE,
                VAL_DESCONTO) values (1, 1, 300, 1, 10, 2, 1);
            insert into OFI_SERVICO_SOLICITADO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, VAL_UNITARIO, QUANTIDADE)
                values (1, 1, 300, 1, 30, 1);
            insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO_OS, NRO_ORCAMENTO)
                values (1, 1, 300, 2, 'E', 9);
            insert into OFI_ORCAMENTO (EMPRESA, REVENDA, NRO_ORCAMENTO, CONTATO, DTA_VALIDADE)
                values (1, 1, 9, 300, '2024-01-01');
            insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, VAL_UNITARIO, QUANTIDADE)
                values (1, 1, 300, 2, 5, 1);

            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CLIENTE_FATURAMENTO, ORIGEM, SITUACAO)
                values (1, 1, 400, 10, 'O', 0);
            insert into OFI_ORCAMENTO (EMPRESA, REVENDA, NRO_ORCAMENTO, CONTATO, DTA_VALIDADE)
                values (1, 1, 11, 400, '2024-03-15');
            insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO_OS, NRO_ORCAMENTO)
                values (1, 1, 400, 1, 'R', 11);
            insert into OFI_SERVICO_SOLICITADO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, VAL_UNITARIO, QUANTIDADE)
                values (1, 1, 400, 1, 25, 2);
            insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO_OS, NRO_ORCAMENTO)
                values (1, 1, 400, 2, 'E', 11);
            insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, VAL_UNITARIO, QUANTIDADE)
                values (1, 1, 400, 2, 10, 3);
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONDICAO, ORIGEM, VALOR)
                values (1, 1, 400, 7, 'P', 40);

            insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CLIENTE_FATURAMENTO, ORIGEM, SITUACAO)
                values (1, 1, 500, 10, 'O', 0);
            insert into OFI_ORCAMENTO (EMPRESA, REVENDA, NRO_ORCAMENTO, CONTATO, DTA_VALIDADE)
                values (1, 1, 12, 500, '2024-03-14');
            insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO_OS, NRO_ORCAMENTO)
                values (1, 1, 500, 1, 'E', 12);
            insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, VAL_UNITARIO, QUANTIDADE)
                values (1, 1, 500, 1, 1000, 1);
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONDICAO, ORIGEM, VALOR)
                values (1, 1, 500, 7, 'P', 1000);
        )");
    }

    void Switches(const QString& balcao, const QString& oficina, const QString& orcamentos, const QString& todo)
    {
        db->Execute("update FIN_PARAMETRO set SOMAR_VENDAS_BALCAO = ?, SOMAR_VENDAS_OFICINA = ?,"
                    " SOMAR_VENDAS_ORCAMENTOS = ?, SOMAR_TODO_ATENDIMENTO = ?",
                    {balcao, oficina, orcamentos, todo});
    }

    double Sum(TNaoFaturados pedido = {.pCliente = 10}) { return credito.BuscaValoresNaoFaturados(pedido); }

    TCreditoCliente& credito = geral.Credito();
};

TEST_F(Unbilled, EachSwitchAddsItsSalesByPaymentLinesOrByTheirWholeValue)
{
    struct Caso
    {
        const char* balcao;
        const char* oficina;
        const char* orcamentos;
        const char* todo;
        double soma;
    };
    // Counter: the blocking line 100, or the parts 180. Workshop: the live line 70 of a type without budget, or the
    // request without budget, 2 x 10 - 1 + 30. Budgets: the attendance's line 40 and the work order's 70, or both
    // requests of the valid budget, 50 + 30, and the work order's request with a budget, 5.
    const std::vector<Caso> casos{
        {"N", "N", "N", "N", 0},  {"S", "N", "N", "N", 100}, {"S", "N", "N", "S", 180},
        {"N", "S", "N", "N", 70}, {"N", "S", "N", "S", 49},  {"N", "N", "S", "N", 110},
        {"N", "N", "S", "S", 85}, {"S", "S", "S", "N", 280}, {"S", "S", "S", "S", 314},
    };
    for (const Caso& caso : casos) {
        Switches(caso.balcao, caso.oficina, caso.orcamentos, caso.todo);
        EXPECT_DOUBLE_EQ(Sum(), caso.soma) << caso.balcao << caso.oficina << caso.orcamentos << caso.todo;
    }
}

TEST_F(Unbilled, TheGroupOtherCompaniesAndTheAttendanceBeingDecided)
{
    Switches("S", "S", "S", "S");
    db.Run(R"(
        update OFI_ATENDIMENTO set CLIENTE_FATURAMENTO = 11 where CONTATO = 200;
        insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CLIENTE_FATURAMENTO, ORIGEM, SITUACAO)
            values (2, 5, 600, 10, 'P', 0);
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, VAL_TOTAL) values (2, 5, 600, 1, 1.5);
    )");
    EXPECT_DOUBLE_EQ(Sum(), 135.5);
    EXPECT_DOUBLE_EQ(Sum({.pCliente = 10, .pGrupo = 3}), 315.5);
    EXPECT_DOUBLE_EQ(Sum({.pCliente = 10, .pGrupo = 3, .pcontato = 200, .pConsideraContatoAtual = false}), 135.5);
    EXPECT_DOUBLE_EQ(Sum({.pCliente = 10, .pGrupo = 3, .pcontato = 200, .pConsideraContatoAtual = true}), 315.5);
}

TEST_F(Unbilled, AutoSearchOrdersCountOnlyOnTheDealersCredit)
{
    aplicacao.DadosRevenda.Marca = "FORD";
    db.Run(R"(
        insert into FOR_PARAMETRO (EMPRESA, REVENDA, INTEGRA_AUTO_BUSCA) values (1, 1, 'S');
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORDER_ID_AUTO_BUSCA) values (1, 1, 200, 5);
        insert into FOR_AUTO_BUSCA_PEDIDO (EMPRESA, REVENDA, ORDER_ID, PAYMENT_CODE) values (1, 1, 5, 'CARD');
    )");
    EXPECT_DOUBLE_EQ(Sum(), 0);
    db.Run("update FOR_AUTO_BUSCA_PEDIDO set PAYMENT_CODE = 'DEALER_CREDIT'");
    EXPECT_DOUBLE_EQ(Sum(), 100);
    db.Run("delete from CAC_CONTATO");
    EXPECT_DOUBLE_EQ(Sum(), 100);
}

} // namespace
