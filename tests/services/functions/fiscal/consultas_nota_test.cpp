#include "services/functions/fiscal/consultas_nota.h"

#include "platform/data/dataset.h"
#include "services/support/test_services.h"

using namespace testing;

namespace {

struct ConsultasNota : Test, TestServices
{
    ConsultasNota()
    {
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
    }

    /// A finished note of vehicle V1 with contact `contato`, of transaction `transacao`.
    void Nota(int numero, const QString& transacao, int contato, const QString& data, int cliente = 10)
    {
        db->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, CLIENTE, CONTATO, STATUS, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO)"
                    " values (1, 1, ?, 'U', ?, 1, ?, ?, 'F', ?, ?)",
                    {numero, transacao, cliente, contato, QDate::fromString(data, Qt::ISODate),
                     QDateTime(QDate::fromString(data, Qt::ISODate), QTime(10, 0))});
        db->Execute("insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO) values (1, 1, ?, 'U', ?, 1, 1, 'V1')",
                    {numero, transacao});
    }

    TConsultasNota& consultas = funcoes.ConsultasNota();
};

TEST_F(ConsultasNota, ANotesTotalsAreWorkedOutAgainFromItsItems)
{
    db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, TOT_MERCADORIA) values (1, 1, 70, '1', 'V21', 0, 1);"
           "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, TOT_MERCADORIA) values (1, 1, 70, '1', 'V21', 1, 1)");
    const auto item = [&](int ordem, int contador, double total, double ipi) {
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, VAL_TOTAL_REAL_ITEM, VAL_IPI, BASE_ICMS, VAL_ICMS,"
                    " VAL_BASE_ICM_RETIDO, VAL_ICMS_RETIDO) values (1, 1, 70, '1', 'V21', ?, ?, ?, ?, ?, ?, ?, ?)",
                    {contador, ordem, total, ipi, total, total * 0.18, total * 1.4, total * 0.05});
    };
    item(1, 0, 100.5, 0.0002);
    item(2, 0, 200.25, 0.0003);
    item(3, 1, 999, 50);
    Dataset capa({{.name = "EMPRESA", .type = FieldType::Integer},
                  {.name = "REVENDA", .type = FieldType::Integer},
                  {.name = "NUMERO_NOTA_FISCAL", .type = FieldType::Integer},
                  {.name = "SERIE_NOTA_FISCAL"},
                  {.name = "TIPO_TRANSACAO"}});
    capa.AppendRecord({1, 1, 70, "1", "V21"});
    consultas.TotalizaNF(capa);
    // IPI of 0.0005 in all is none to calculate; the second counter is left alone.
    EXPECT_THAT(db.Rows("select CONTADOR, TOT_MERCADORIA, VAL_BASE_ICMS, VAL_ICMS, VAL_BASE_ICM_RETIDO,"
                        " VAL_ICMS_RETIDO, TOT_IPI, CALCULAR_IPI from FAT_MOVIMENTO_CAPA order by CONTADOR"),
                ElementsAre("0|300,75|300,75|54,14|421,05|15,04|0|N", "1|1|null|null|null|null|null|null"));
    db.Run("update FAT_MOVIMENTO_ITEM set VAL_IPI = 7.5 where ORDEM = 1");
    consultas.TotalizaNF(capa);
    EXPECT_THAT(db.Rows("select TOT_IPI, CALCULAR_IPI from FAT_MOVIMENTO_CAPA where CONTADOR = 0"),
                ElementsAre("7,5|S"));
}

TEST_F(ConsultasNota, ACMC7LineIsSplitIntoItsFields)
{
    db.Run("insert into GER_CONFIGURACAO_CMC7 (NRO_BANCO, NRO_DIGITOS_CONTA) values (341, 6)");
    // Bank 341, agency 0912, cheque 123456, and a six-digit account from character 27.
    const QString linha = QString("<3410912") + "0<018" + "123456" + ">" + "500000" + "123456" + "78:";
    TCMC7 campos;
    ASSERT_TRUE(consultas.RetornaCMC7Dividido(linha, campos));
    EXPECT_EQ(campos.pBanco, 341);
    EXPECT_EQ(campos.pAgencia, 912);
    EXPECT_EQ(campos.pNroCheque, 123456);
    EXPECT_EQ(campos.pConta, "123456");

    QString outroBanco = linha;
    outroBanco.replace(1, 3, "001");
    ASSERT_TRUE(consultas.RetornaCMC7Dividido(outroBanco, campos));
    EXPECT_EQ(campos.pConta, "");
    // A bank of twelve digits reads them all, from character 21.
    db.Run("insert into GER_CONFIGURACAO_CMC7 (NRO_BANCO, NRO_DIGITOS_CONTA) values (1, 12)");
    ASSERT_TRUE(consultas.RetornaCMC7Dividido(outroBanco, campos));
    EXPECT_EQ(campos.pConta, "500000123456");

    QString semBanco = linha;
    semBanco.replace(1, 3, "3A1");
    EXPECT_FALSE(consultas.RetornaCMC7Dividido(semBanco, campos));
    EXPECT_EQ(campos.pBanco, 0);
    EXPECT_EQ(campos.pAgencia, 0);
    EXPECT_EQ(campos.pNroCheque, 0);
}

TEST_F(ConsultasNota, TheInventoryPropertyCodeFollowsTheLastMovementWithAContact)
{
    db.Run("insert into FAT_CLIENTE (CLIENTE, FISJUR) values (10, 'J');"
           "insert into FAT_CLIENTE (CLIENTE, FISJUR) values (11, 'F');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('E1', 'E', 'S');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('S1', 'S', 'S');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('S2', 'S', 'N')");
    TClienteInventario cliente;
    EXPECT_EQ(consultas.RetornaCodPropriedadeVeiculoInventario(1, 1, "V1", "31/12/2024", cliente), "0");
    EXPECT_EQ(cliente.pCliente, 0);

    Nota(1, "E1", 5, "2024-01-10", 11);
    EXPECT_EQ(consultas.RetornaCodPropriedadeVeiculoInventario(1, 1, "V1", "31/12/2024", cliente), "2");
    EXPECT_EQ(cliente.pCliente, 11);
    EXPECT_EQ(cliente.pFisJur, "F");
    Nota(2, "S1", 6, "2024-02-10");
    EXPECT_EQ(consultas.RetornaCodPropriedadeVeiculoInventario(1, 1, "V1", "31/12/2024", cliente), "1");
    EXPECT_EQ(cliente.pCliente, 10);
    // The highest contact decides, not the latest date.
    Nota(3, "S2", 3, "2024-03-10", 11);
    EXPECT_EQ(consultas.RetornaCodPropriedadeVeiculoInventario(1, 1, "V1", "31/12/2024", cliente), "1");
    EXPECT_EQ(cliente.pCliente, 10);
    // Up to the limit only, in any form the date may be typed.
    EXPECT_EQ(consultas.RetornaCodPropriedadeVeiculoInventario(1, 1, "V1", "31/1/24", cliente), "2");
    EXPECT_EQ(consultas.RetornaCodPropriedadeVeiculoInventario(1, 1, "V1", "9/2/2024", cliente), "2");
    // A movement without a contact does not count, even when it is the only one.
    Nota(4, "S1", 0, "2023-12-01");
    EXPECT_EQ(consultas.RetornaCodPropriedadeVeiculoInventario(1, 1, "V1", "31/12/2023", cliente), "0");
    EXPECT_EQ(cliente.pCliente, 0);
    EXPECT_EQ(consultas.RetornaCodPropriedadeVeiculoInventario(1, 1, "V1", "not a date", cliente), "0");
}

TEST_F(ConsultasNota, TheContractsOfAChassisInForce)
{
    aplicacao.DataProcessamento = QDate(2024, 6, 1);
    db.Run(
        "insert into OFI_CONTRATO_MANUTENCAO (EMPRESA, REVENDA, CONTRATO, DTA_INICIAL, DTA_FINAL)"
        " values (1, 1, 7, '2024-01-01', null);"
        "insert into OFI_CONTRATO_MANUTENCAO (EMPRESA, REVENDA, CONTRATO, DTA_INICIAL, DTA_FINAL)"
        " values (1, 1, 8, '2024-01-01', '2024-06-01');"
        "insert into OFI_CONTRATO_MANUTENCAO (EMPRESA, REVENDA, CONTRATO, DTA_INICIAL, DTA_FINAL)"
        " values (1, 1, 9, '2024-01-01', '2024-05-31');"
        "insert into OFI_CONTRATO_MANUTENCAO (EMPRESA, REVENDA, CONTRATO, DTA_INICIAL) values (1, 1, 10, '2024-06-02');"
        "insert into OFI_CONTRATO_CHASSI (EMPRESA, REVENDA, CONTRATO, CHASSI) values (1, 1, 7, '9BW''X');"
        "insert into OFI_CONTRATO_CHASSI (EMPRESA, REVENDA, CONTRATO, CHASSI) values (1, 1, 8, '9BW''X');"
        "insert into OFI_CONTRATO_CHASSI (EMPRESA, REVENDA, CONTRATO, CHASSI) values (1, 1, 9, '9BW''X');"
        "insert into OFI_CONTRATO_CHASSI (EMPRESA, REVENDA, CONTRATO, CHASSI) values (1, 1, 10, '9BW''X')");
    EXPECT_EQ(consultas.RetornaContratosManutencao("9BW'X"), "7, 8");
    EXPECT_EQ(consultas.RetornaContratosManutencao("OUTRO"), "");
}

TEST_F(ConsultasNota, NoteChecksTakeTheirKeysAsNumbers)
{
    db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, PROCESSO_CUMMINS, OPERACAO, STATUS, TIPO_NF, NFE_SITUACAO) values (1, 1, 50, '1', 'E1', 1, 'C',"
           " 300, 'F', 'E', 'A');"
           "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, PROCESSO_CUMMINS, OPERACAO, STATUS, TIPO_NF, NFE_SITUACAO) values (1, 1, 51, '1', 'E1', 1, null,"
           " 300, 'F', 'E', null)");
    EXPECT_TRUE(consultas.VerificaSeNotaDravel("1", "1", "50"));
    EXPECT_FALSE(consultas.VerificaSeNotaDravel("1", "1", "51"));
    EXPECT_FALSE(consultas.VerificaSeNotaDravel("1", "1", "50 or 1=1"));

    // Authorised, or without a situation: validated.
    EXPECT_TRUE(consultas.NotasOrigemValidadasSefaz(1, 1, 300));
    db.Run("update FAT_MOVIMENTO_CAPA set NFE_SITUACAO = 'R' where NUMERO_NOTA_FISCAL = 51");
    EXPECT_FALSE(consultas.NotasOrigemValidadasSefaz(1, 1, 300));
    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'C' where NUMERO_NOTA_FISCAL = 51");
    EXPECT_TRUE(consultas.NotasOrigemValidadasSefaz(1, 1, 300));
}

TEST_F(ConsultasNota, AVehiclesLastNoteMustBeOfALinkedType)
{
    db.Run("insert into VEI_VEICULO (EMPRESA, VEICULO) values (1, 'V1');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO) values ('E1', 'COMPRA');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO) values ('E2', 'CONSIGNACAO');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO) values ('S1', 'VENDA')");
    QString erro;
    EXPECT_TRUE(consultas.VerificaTransacoesVinculadas(1, "V1", "S1", erro));
    db.Run("insert into FAT_TIPO_TRANSACAO_VINCULADA (TIPO_TRANSACAO, TIPO_TRANSACAO_VINCULADA) values ('S1', 'E1');"
           "insert into FAT_TIPO_TRANSACAO_VINCULADA (TIPO_TRANSACAO, TIPO_TRANSACAO_VINCULADA) values ('S1', 'E2')");
    EXPECT_TRUE(consultas.VerificaTransacoesVinculadas(1, "V1", "S1", erro));
    Nota(1, "E2", 1, "2024-01-10");
    EXPECT_TRUE(consultas.VerificaTransacoesVinculadas(1, "V1", "S1", erro));
    Nota(2, "S1", 2, "2024-02-10");
    EXPECT_FALSE(consultas.VerificaTransacoesVinculadas(1, "V1", "S1", erro));
    EXPECT_EQ(erro, "Nota do tipo [S1] está vinculada as seguintes transações:\r\n\r\n"
                    "[E1] COMPRA\r\n[E2] CONSIGNACAO\r\n\r\n"
                    "Última nota emitida para o veículo [V1]:\r\n-Nota: 2\r\n-Série: U\r\n-Transação: S1\r\n"
                    "-Data: 10/02/2024\r\n\r\n*VERIFIQUE O CADASTRO DE TIPOS DE TRANSAÇÃO*");
}

TEST_F(ConsultasNota, ASalesOrderDeliveredIsMarkedBilled)
{
    db.Run("insert into FOR_PARAMETRO (EMPRESA, REVENDA, NUMERO_DN, UTILIZA_SALES_FORCE) values (1, 1, '0123', 'S');"
           "insert into FOR_PARAMETRO (EMPRESA, REVENDA, NUMERO_DN, UTILIZA_SALES_FORCE) values (1, 2, '0456', 'N');"
           "insert into VEI_AGENDA_ENTREGA (EMPRESA, REVENDA, PROPOSTA, DTA_ENTREGA_PREVISTA)"
           " values (1, 1, 88, '2024-05-20');"
           "insert into FOR_SALES_PEDIDO (NUMERO_PEDIDO_GVX, NUMERO_DN, STATUS) values (88, '0123', 'Open');"
           "insert into FOR_SALES_PEDIDO (NUMERO_PEDIDO_GVX, NUMERO_DN, STATUS) values (88, '0456', 'Open')");
    EXPECT_TRUE(consultas.AtualizaPedidoSalesFord(1, 1, 88, "Entrega"));
    EXPECT_THAT(
        db.Rows("select NUMERO_DN, STATUS, STATUS_ENVIO, DATA_ENTREGA from FOR_SALES_PEDIDO order by NUMERO_DN"),
        ElementsAre("0123|Billed|A|20/05/2024", "0456|Open|null|null"));
    EXPECT_TRUE(consultas.AtualizaPedidoSalesFord(1, 1, 88, "Cancelado"));
    EXPECT_THAT(db.Rows("select STATUS from FOR_SALES_PEDIDO where NUMERO_DN = '0123'"), ElementsAre("Cancelado"));
}

} // namespace
