#include "services/general/aprovacoes.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct Approvals : Test, TestServices
{
    Approvals()
    {
        LogIn();
        db.Run(R"(
            update GER_USUARIO set TIPO_TELA_SOLICITACAO = 'L' where USUARIO = 1;
            insert into GER_USUARIO (USUARIO, NOME) values (9, 'CARLOS GERENTE');
            insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO) values (1, 4, '30 DIAS');
            insert into GER_APROVACAO (EMPRESA, REVENDA, APROVACAO, CONTATO, FUNCAO, USUARIO_APROV, APROVADO,
                VAL_SOLICITADO, PER_SOLICITADO_MO, CONDICAO, VAL_APROVADO) values (1, 1, 1, 50, 88, 9, 'N', 100, 5, 4, 0);
            insert into GER_APROVACAO (EMPRESA, REVENDA, APROVACAO, CONTATO, FUNCAO, USUARIO_APROV, APROVADO,
                VAL_SOLICITADO, PER_SOLICITADO_MO, CONDICAO, VAL_APROVADO) values (1, 1, 2, 50, 88, 9, 'S', 100, 5, 4, 1500);
            insert into GER_APROVACAO (EMPRESA, REVENDA, APROVACAO, CONTATO, FUNCAO, USUARIO_APROV)
                values (1, 1, 3, 51, 88, 9);
        )");
    }

    bool Aprovada(int contato, double valor, double percentualMO, bool verificaTela = true)
    {
        return aprovacoes.SolicitacaoAprovada(1, 1, contato, 88, 1, aguardando, valor, 0, 0, percentualMO,
                                              verificaTela);
    }

    TAprovacoes& aprovacoes = geral.Aprovacoes();
    ScriptedPrompts prompts;
    bool aguardando = true;
};

TEST_F(Approvals, ARequestCountsWhenApprovedWithTheSameValues)
{
    EXPECT_TRUE(Aprovada(50, 100, 5));
    EXPECT_FALSE(aguardando);
    EXPECT_TRUE(Aprovada(50, 100, 5.0005));
    EXPECT_FALSE(Aprovada(50, 100, 5.002));
    EXPECT_FALSE(Aprovada(50, 100.01, 5));
    // Values of 0 are not compared.
    EXPECT_TRUE(Aprovada(50, 0, 0));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    // A pending one is told, with the waiting flag; without the screen check it is simply not approved.
    EXPECT_FALSE(Aprovada(51, 100, 0));
    EXPECT_TRUE(aguardando);
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Solicitação já enviada para o usuário:\r\n[CARLOS GERENTE].\r\nAguarde aprovação."));
    EXPECT_FALSE(Aprovada(51, 100, 0, false));
    EXPECT_FALSE(aguardando);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    // A user of another request screen is never approved here.
    db.Run("update GER_USUARIO set TIPO_TELA_SOLICITACAO = 'T' where USUARIO = 1");
    EXPECT_FALSE(Aprovada(50, 100, 5));
    EXPECT_TRUE(Aprovada(50, 100, 5, false));
}

TEST_F(Approvals, ARequestWhoseApproverIsNoUserIsNotFound)
{
    db.Run("update GER_APROVACAO set USUARIO_APROV = 77 where APROVACAO in (2, 3)");
    // Neither the approved request nor the pending one is found: nothing is approved, and nothing is awaited.
    EXPECT_FALSE(Aprovada(50, 0, 0));
    EXPECT_FALSE(Aprovada(51, 0, 0));
    EXPECT_FALSE(aguardando);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(Approvals, AnApprovalCoversUpToItsValue)
{
    EXPECT_TRUE(aprovacoes.AutorizacaoLiberada(1, 1, 2, 0, 1500));
    EXPECT_FALSE(aprovacoes.AutorizacaoLiberada(1, 1, 2, 0, 1500.5));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Valor selecionado [1500,50] é maior que o último valor aprovado"
                                                 " [1500,00] para a condição [4 - 30 DIAS]."));
    // An approval that does not exist approved nothing.
    EXPECT_TRUE(aprovacoes.AutorizacaoLiberada(1, 1, 99, 0, 0));
    EXPECT_FALSE(aprovacoes.AutorizacaoLiberada(1, 1, 99, 0, 10));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Valor selecionado [10,00] é maior que o último valor aprovado"
                                                 " [0,00] para a condição [ - ]."));
}

TEST_F(Approvals, AWarrantyServiceClosesOnceItsMinimumShareIsRecorded)
{
    db.Run(R"(
        insert into OFI_TIPO_SERVICO (EMPRESA, REVENDA, TIPO_SERVICO, TIPO_SERVICO_OS) values (1, 1, 1, 'G');
        insert into OFI_TIPO_SERVICO (EMPRESA, REVENDA, TIPO_SERVICO, TIPO_SERVICO_OS) values (1, 1, 2, 'C');
        insert into OFI_PARAMETRO_CDT (EMPRESA, REVENDA, PERC_MIN_TRAB_OS_GAR) values (1, 1, 80);
        insert into OFI_CDT (EMPRESA, REVENDA, NRO_OS, SERVICO, APONTAMENTO, HORA_REAL) values (1, 1, 7, 3, 1, 1.5);
    )");
    const auto verifica = [&](double tpr, double atual, const char* tipo, bool mensagem = false) {
        return aprovacoes.VerificaTempoServicoGarantia(1, 1, 7, 3, tpr, atual, tipo, mensagem, "GOL", "TROCA");
    };
    // 1.5 recorded and 0.5 now of 2.5 standard hours is 80 %.
    EXPECT_EQ(verifica(2.5, 0.5, "1"), "");
    // 1.5 + 0.3 of 2.5 is 72 %.
    const QString recusa = "Percentual mínimo de conclusão do serviço em garantia não foi atingido. Parametrizado"
                           " [80,00] - Concluído [72,00].\r\nApontamento não pode ser encerrado.";
    EXPECT_EQ(verifica(2.5, 0.3, "1", true), recusa);
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Modelo [GOL] Mão-de-obra [TROCA]\r\n\r\nPercentual mínimo de conclusão"
                            " do serviço em garantia não foi atingido.\r\nParametrizado [80,00] -"
                            " Concluído [72,00].\r\nApontamento não pode ser encerrado."));
    // Not a warranty, no standard time, or "C" outside the brand that counts it.
    EXPECT_EQ(verifica(2.5, 0.3, "2"), "");
    EXPECT_EQ(verifica(0, 0.3, "1"), "");
    aplicacao.DadosRevenda.Marca = "SCA";
    EXPECT_EQ(verifica(2.5, 0.3, "2"), recusa);
    db.Run("update OFI_PARAMETRO_CDT set PERC_MIN_TRAB_OS_GAR = 0");
    EXPECT_EQ(verifica(2.5, 0.3, "1"), "");
}

TEST_F(Approvals, ReconditionedPartsGiveTheCustomersOrTheDealershipsDays)
{
    db.Run(R"(
        update PEC_PARAMETRO set DIASFAT_RECON = 30, DIASAVISO_RECON = 20;
        insert into FAT_CLIENTE (CLIENTE, NOME) values (7, 'SEM PRAZO');
        insert into FAT_CLIENTE (CLIENTE, NOME, DIASFAT_RECON) values (8, 'COM PRAZO', 15);
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_RECON) values (1, 1, 60, 1, 'S');
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_RECON) values (1, 1, 61, 1, 'N');
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_RECON) values (1, 1, 1, 62, 1, 'S');
        insert into CUM_KIRDANE (EMPRESA, REVENDA, PEDIDO, ITEM_RECON) values (1, 1, 63, 'S');
        insert into CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE_CUMMINS, ITEM_RECON)
            values (1, 1, 64, 901, 'S');
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_RECON) values (2, 3, 65, 1, 'S');
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_RECON) values (2, 3, 1, 66, 1, 'S');
        insert into CUM_KIRDANE (EMPRESA, REVENDA, PEDIDO, ITEM_RECON) values (2, 3, 67, 'S');
    )");
    struct Caso
    {
        int cliente;
        int contato;
        const char* tipo;
        int dias;
    };
    for (const Caso& caso : {Caso{7, 60, "B", 30}, Caso{7, 61, "B", 999}, Caso{8, 60, "B", 15}, Caso{7, 62, "O", 30},
                             Caso{7, 60, "O", 999}, Caso{7, 63, "P", 30}, Caso{7, 64, "C", 30}, Caso{7, 63, "C", 999},
                             Caso{7, 0, "A", 20}, Caso{8, 0, "A", 15}, Caso{7, 0, "F", 30},
                             // The counter and workshop parts count by the contact alone, the orders by dealership.
                             Caso{7, 65, "B", 30}, Caso{7, 66, "O", 30}, Caso{7, 67, "P", 999}})
        EXPECT_EQ(aprovacoes.VerificaRecon(1, 1, caso.cliente, caso.contato, caso.tipo), caso.dias)
            << caso.cliente << " " << caso.contato << " " << caso.tipo;
}

} // namespace
