#include "platform/error.h"
#include "services/general/checagens_pecas.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct PartsChecks : Test, TestServices
{
    PartsChecks() { LogIn(); }

    TChecagensPecas& checagens = geral.ChecagensPecas();
};

TEST_F(PartsChecks, PartsReportsWaitForTheStockClassificationOfTheirPeriod)
{
    aplicacao.Empresa = 5;
    db.Run(R"(
        insert into PEC_PARAMETRO (EMPRESA, REVENDA, DATA_ENCERRAMENTO) values (5, 1, '2024-02-29');
        insert into PEC_PARAMETRO (EMPRESA, REVENDA, DATA_ENCERRAMENTO) values (5, 2, '2024-03-31');
        insert into PEC_PARAMETRO (EMPRESA, REVENDA, DATA_ENCERRAMENTO) values (5, 3, '2023-12-31');
        update PEC_PARAMETRO set DATA_ENCERRAMENTO = '2024-12-31' where EMPRESA = 1;
    )");
    const QString inicio =
        "A classificação de itens referente ao período informado não foi realizada na(s) revenda(s) [";
    const QString fim = "]. Esse processo deve ser realizado em Peças > Gerenciamento do Estoque > Planejamento >"
                        " Classificação por Freqüencia e Valor.";
    EXPECT_EQ(checagens.BloqueiaRelPecas(QDate(2024, 3, 15), " 1, 2 ", ""), inicio + "5.1" + fim);
    EXPECT_EQ(checagens.BloqueiaRelPecas(QDate(2024, 2, 15), "1,2", ""), "");
    EXPECT_EQ(checagens.BloqueiaRelPecas(QDate(2024, 3, 15), "", ""), "");
    // The whole company, and pairs of company and dealership.
    EXPECT_EQ(checagens.BloqueiaRelPecas(QDate(2024, 3, 15), "1", "A"), inicio + "5.1,5.3" + fim);
    EXPECT_EQ(checagens.BloqueiaRelPecas(QDate(2024, 3, 15), "5.3,1.1", ""), inicio + "5.3" + fim);
    // The month after December is January of the next year.
    EXPECT_EQ(checagens.BloqueiaRelPecas(QDate(2024, 12, 10), "1.1", "B"),
              inicio + "1.1" + fim + " É necessário a classificação do período 1/2025.");
    EXPECT_EQ(checagens.BloqueiaRelPecas(QDate(2024, 11, 10), "1.1", "B"), "");
    EXPECT_THROW(checagens.BloqueiaRelPecas(QDate(2024, 3, 15), "1) or (1=1", ""), ConversionError);
}

TEST_F(PartsChecks, StoredPartsShowWhatIsStillAvailable)
{
    db.Run(R"(
        insert into FAT_CLIENTE (CLIENTE, NOME) values (7, 'GUARDA');
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, ARMAZENAGEM) values ('A01', 'S');
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, ARMAZENAGEM) values ('V01', 'N');
        insert into PEC_ARMAZENAGEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
            ITEM_ESTOQUE, CLIENTE, DTA_VENDA, QTDE_VENDIDA) values (1, 1, 10, 'U', 'A01', 1, 100, 7, '2024-03-01', 10);
        insert into PEC_ARMAZENAGEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
            ITEM_ESTOQUE, CLIENTE, DTA_VENDA, QTDE_VENDIDA) values (1, 1, 11, 'U', 'A01', 1, 100, 7, '2024-03-02', 1);
        insert into PEC_ARMAZENAGEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
            ITEM_ESTOQUE, CLIENTE, DTA_VENDA, QTDE_VENDIDA) values (1, 1, 12, 'U', 'V01', 1, 100, 7, '2024-03-02', 5);
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE,
            EMPRESA_REFERENCIAL_ARMAZ, REVENDA_REFERENCIAL_ARMAZ, NOTA_FISCAL_REFERENCIAL_ARMAZ, SERIE_REFERENCIAL_ARMAZ,
            TRANSACAO_REFERENCIAL_ARMAZ, CONTADOR_REFERENCIAL_ARMAZ) values (1, 1, 80, 1, 100, 2, 1, 1, 10, 'U', 'A01', 1);
        insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE,
            EMPRESA_REFERENCIAL_ARMAZ, REVENDA_REFERENCIAL_ARMAZ, NOTA_FISCAL_REFERENCIAL_ARMAZ, SERIE_REFERENCIAL_ARMAZ,
            TRANSACAO_REFERENCIAL_ARMAZ, CONTADOR_REFERENCIAL_ARMAZ) values (1, 1, 81, 1, 100, 1, 1, 1, 11, 'U', 'A01', 1);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, STATUS) values (1, 1, 50, 'U', 'V01', 1, 'F');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, STATUS) values (1, 1, 51, 'U', 'V01', 1, 'C');
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, EMPRESA_REFERENCIAL_ARMAZ, REVENDA_REFERENCIAL_ARMAZ,
            NOTA_FISCAL_REFERENCIAL_ARMAZ, SERIE_REFERENCIAL_ARMAZ, TRANSACAO_REFERENCIAL_ARMAZ,
            CONTADOR_REFERENCIAL_ARMAZ) values (1, 1, 50, 'U', 'V01', 1, 1, 100, 3, 1, 1, 10, 'U', 'A01', 1);
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, EMPRESA_REFERENCIAL_ARMAZ, REVENDA_REFERENCIAL_ARMAZ,
            NOTA_FISCAL_REFERENCIAL_ARMAZ, SERIE_REFERENCIAL_ARMAZ, TRANSACAO_REFERENCIAL_ARMAZ,
            CONTADOR_REFERENCIAL_ARMAZ) values (1, 1, 51, 'U', 'V01', 1, 1, 100, 4, 1, 1, 10, 'U', 'A01', 1);
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_ESTOQUE, QUANTIDADE,
            TIPO_LANCAMENTO, SITUACAO, EMPRESA_REFERENCIAL_ARMAZ, REVENDA_REFERENCIAL_ARMAZ,
            NOTA_FISCAL_REFERENCIAL_ARMAZ, SERIE_REFERENCIAL_ARMAZ, TRANSACAO_REFERENCIAL_ARMAZ,
            CONTADOR_REFERENCIAL_ARMAZ) values (1, 1, 1, 90, 1, 100, 1, 1, 'R', 1, 1, 10, 'U', 'A01', 1);
        insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, CONTATO, NRO_LANCAMENTO, ITEM_ESTOQUE, QUANTIDADE,
            TIPO_LANCAMENTO, SITUACAO, EMPRESA_REFERENCIAL_ARMAZ, REVENDA_REFERENCIAL_ARMAZ,
            NOTA_FISCAL_REFERENCIAL_ARMAZ, SERIE_REFERENCIAL_ARMAZ, TRANSACAO_REFERENCIAL_ARMAZ,
            CONTADOR_REFERENCIAL_ARMAZ) values (1, 1, 1, 90, 2, 100, 1, 2, 'R', 1, 1, 10, 'U', 'A01', 1);
    )");
    // 10 sold, less 2 returned at the counter, 3 billed and 1 used in a work order; note 11 has nothing left and 12
    // is no storage.
    EXPECT_THAT(db.Rows(checagens.VerificaArmazem(0, 100, "") + " order by 3"),
                ElementsAre("1|1|10|U|A01|1|01/03/2024|10|4"));
    EXPECT_THAT(db.Rows(checagens.VerificaArmazem(0, 200, "")), IsEmpty());
}

TEST_F(PartsChecks, ATransferTakesTheReceivingDealershipsType)
{
    db.Run("insert into FAT_MAPA_TIPO_TRANSACAO (EMPRESA, REVENDA, REVENDA_ORIGEM, TIPO_TRANSACAO_ORIGEM,"
           " TIPO_TRANSACAO_DESTINO) values (1, 2, 1, 'T01', 'E07')");
    EXPECT_EQ(checagens.RetornaTipoTransacao(1, 1, 2, "T01"), "E07");
    EXPECT_EQ(checagens.RetornaTipoTransacao(1, 2, 1, "T01"), "");
}

} // namespace

namespace {

TEST_F(PartsChecks, AnInvoiceTypedAgainForTheSameSupplierIsRefusedUnlessTheUserMayAndAgrees)
{
    db.Run(R"(
        insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (20, 'FORNECEDOR', 'J');
        insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (21, 'MESMO CNPJ', 'J');
        insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (22, 'OUTRO', 'J');
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO) values ('E01', 'E');
        insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (20, 11222333000181);
        insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (21, 11222333000181);
        insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (22, 11444777000161);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CLIENTE, STATUS) values (2, 3, 4567, '1', 'E01', 1, 20, 'F');
    )");
    ScriptedPrompts prompts;
    QString numero;
    QString serie;
    QString fornecedor;
    EXPECT_FALSE(checagens.ExisteNFMesmaNumeracaoSerieFornecedor("4567", "1", "22", numero, serie, fornecedor));
    EXPECT_FALSE(checagens.ExisteNFMesmaNumeracaoSerieFornecedor("4567", "2", "21", numero, serie, fornecedor));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    const QString texto =
        "Nota Fiscal/Série já foi digitada para o mesmo fornecedor(CNPJ/CPF).\r\nNota Fiscal [4567 - 1]"
        "\r\nFornecedor  [20]\r\nEmpresa/Revenda [2.3] %1\r\n\r\nNão será possível cadastrar a nova"
        " nota\r\nO usuário deve possuir a função 456 para incluir uma nova nota com a mesma"
        " numeração.";
    EXPECT_TRUE(checagens.ExisteNFMesmaNumeracaoSerieFornecedor("4567", "1", "21", numero, serie, fornecedor));
    EXPECT_EQ(numero + " " + serie + " " + fornecedor, "4567 1 20");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(texto.arg("")));

    Grant(SeededUser, {456});
    prompts.answers = {Button::Yes, Button::No};
    EXPECT_FALSE(checagens.ExisteNFMesmaNumeracaoSerieFornecedor("4567", "1", "21", numero, serie, fornecedor));
    EXPECT_TRUE(checagens.ExisteNFMesmaNumeracaoSerieFornecedor("4567", "1", "21", numero, serie, fornecedor));
    ASSERT_THAT(prompts.shown, SizeIs(2));
    EXPECT_EQ(prompts.shown.last().defaultButton, Button::No);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(texto.arg(". Prosseguir?"), texto.arg(". Prosseguir?")));
}

} // namespace
