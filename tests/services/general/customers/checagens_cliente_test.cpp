#include "services/general/customers/checagens_cliente.h"

#include "services/support/test_services.h"
#include "support/printers.h"

using namespace testing;

namespace {

struct BillingChecks : Test, TestServices
{
    BillingChecks()
    {
        db.Run(R"(
            insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO) values (1, 1, 'A');
            insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO) values (1, 2, 'P');
            insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, CLIENTE_ATENDIMENTO) values (1, 1, 100, 1, 10);
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 200, 20);
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONDICAO) values (1, 1, 100, 2);
            insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO_OS, CONDICAO)
                values (1, 1, 7, 'E', 1);
        )");
    }

    void Aprovacao(int contato, int numero, const ::Value& aprovado, int condicao = 0, double valor = 0)
    {
        db->Execute("insert into GER_APROVACAO (EMPRESA, REVENDA, CONTATO, FUNCAO, APROVACAO, APROVADO, CONDICAO,"
                    " VAL_SOLICITADO) values (1, 1, ?, 368, ?, ?, ?, ?)",
                    {contato, numero, aprovado, condicao, valor});
    }

    TChecagensCliente& checks = geral.Clientes();
};

TEST_F(BillingChecks, AnotherCustomerPaysCashOnlyWithAnApproval)
{
    EXPECT_EQ(checks.ValidaClienteFaturamento(1, 1, 100, 0, 10, ""), 0);
    // A counter sale on terms needs nothing, whoever pays.
    EXPECT_EQ(checks.ValidaClienteFaturamento(1, 1, 100, 0, 11, ""), 0);
    db.Run("update OFI_FORMA_PAGAMENTO set CONDICAO = 1");
    EXPECT_EQ(checks.ValidaClienteFaturamento(1, 1, 100, 0, 11, ""), 1);

    EXPECT_EQ(checks.ValidaClienteFaturamento(1, 1, 200, 7, 20, "E"), 0);
    EXPECT_EQ(checks.ValidaClienteFaturamento(1, 1, 200, 7, 21, "R"), 0);
    const std::vector<std::pair<::Value, int>> estados{{::Value(), 2}, {"N", 3}, {"C", 3},
                                                       {"S", 4},       {"B", 4}, {"X", 1}};
    int numero = 0;
    for (const auto& [aprovado, codigo] : estados) {
        Aprovacao(200, ++numero, aprovado);
        EXPECT_EQ(checks.ValidaClienteFaturamento(1, 1, 200, 7, 21, "E"), codigo) << aprovado.AsString().toStdString();
    }
}

TEST_F(BillingChecks, TheNewestApprovalOfTheConditionAndValue)
{
    Aprovacao(300, 1, "S", 5, 1500.5);
    Aprovacao(300, 2, ::Value(), 5, 99);
    Aprovacao(300, 3, "N", 6, 1500.5);
    int aprovacao = -1;
    EXPECT_EQ(checks.BuscaSituacaoAprovacao(1, 1, 300, 368, aprovacao, -1, 0), SituacaoAprovacao::Recusada);
    EXPECT_EQ(aprovacao, 3);
    EXPECT_EQ(checks.BuscaSituacaoAprovacao(1, 1, 300, 368, aprovacao, 5, 0), SituacaoAprovacao::Aguardando);
    EXPECT_EQ(aprovacao, 2);
    // The newest of the condition is not for that value.
    EXPECT_EQ(checks.BuscaSituacaoAprovacao(1, 1, 300, 368, aprovacao, 5, 1500.5), SituacaoAprovacao::Nenhuma);
    EXPECT_EQ(aprovacao, 0);
    EXPECT_EQ(checks.BuscaSituacaoAprovacao(1, 1, 300, 368, aprovacao, 6, 1500.5), SituacaoAprovacao::Recusada);
    EXPECT_EQ(checks.BuscaSituacaoAprovacao(1, 1, 301, 368, aprovacao, -1, 0), SituacaoAprovacao::Nenhuma);
}

TEST_F(BillingChecks, AZeroValueReturnIsRefusedWhereTheWorkshopBlocksZeroOrders)
{
    db.Run(R"(
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('E21', 'E', 'D');
        insert into OFI_PARAMETRO (EMPRESA, REVENDA, BLOQUEAR_OS_ZERADA) values (1, 1, 'N');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CONTATO, FATOPERACAO, FATOPERACAO_ORIGINAL) values (1, 1, 2, '1', 'E21', 1, 500, 2, 1);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, FATOPERACAO, TOT_NOTA_FISCAL, VALDESCONTO) values (1, 1, 1, '1', 'S21', 1, 1, 80, 80);
    )");
    EXPECT_FALSE(checks.BloqueiaCondicaoZerada(500));
    EXPECT_TRUE(checks.BloqueiaCondicaoZerada(501));
    db.Run("update FAT_MOVIMENTO_CAPA set VALDESCONTO = 79.99 where FATOPERACAO = 1");
    EXPECT_TRUE(checks.BloqueiaCondicaoZerada(500));
    db.Run("delete from FAT_MOVIMENTO_CAPA where FATOPERACAO = 1");
    EXPECT_TRUE(checks.BloqueiaCondicaoZerada(500));
}

TEST_F(BillingChecks, OtherCustomersWithTheSameAddressOrTelephone)
{
    db.Run(R"(
        insert into FAT_CLIENTE (CLIENTE, NOME, E_MAIL_CASA, E_MAIL_TRABALHO, DDD_TELEFONE, TELEFONE, DDD_CELULAR,
            CELULAR) values (7, 'SETE', 'a@x.br', 'b@x.br', 11, 33334444, 21, 999998888);
        insert into FAT_CLIENTE (CLIENTE, NOME, E_MAIL_CASA, TIPO_DEPENDENTE) values (8, 'OITO', 'c@x.br', 'D');
    )");
    EXPECT_EQ(checks.Procura_Email("", "b@x.br", 1), "SETE");
    EXPECT_EQ(checks.Procura_Email("b@x.br", "", 1), "SETE");
    EXPECT_EQ(checks.Procura_Email("a@x.br", "", 7), "");
    EXPECT_EQ(checks.Procura_Email("c@x.br", "", 1), "");

    EXPECT_EQ(checks.Procura_Telefones("11", "33334444", "", "", 1), "SETE");
    EXPECT_EQ(checks.Procura_Telefones("", "33334444", "21", "999998888", 1), "SETE");
    EXPECT_EQ(checks.Procura_Telefones("11", "33334444", "", "", 7), "");
    // Typed text that is not digits searches nothing.
    for (const char* numero : {"3333-4444", "33334444 or 1=1", "0x1f", "", " "})
        EXPECT_EQ(checks.Procura_Telefones("11", numero, "21", numero, 1), "") << numero;
    EXPECT_EQ(checks.Procura_Telefones("11) or (1=1", "1", "21", " 999998888 ", 1), "SETE");

    EXPECT_EQ(checks.BuscaNomeCliente(7), "SETE");
    EXPECT_EQ(checks.BuscaNomeCliente(9), "");
}

} // namespace
