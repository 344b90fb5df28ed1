#include "platform/error.h"
#include "services/functions/consultas_negocio.h"
#include "services/functions/reports/sql_fulfillment.h"
#include "services/support/test_services.h"

using namespace testing;

namespace {

struct Fulfillment : Test, TestServices
{
    Fulfillment()
    {
        LogIn();
        db.Run(R"(
            update PEC_PARAMETRO set TIPO_TRANSACAO_NFFULFILL = 'T99';
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('V10', 'S', 'F');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('V11', 'S', 'N');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('T99', 'S', 'T');
            insert into FAT_CLIENTE (CLIENTE, NOME) values (7, 'PARCEIRO');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, ORIGEM, OPERACAO_FISCAL)
                values (1, 5, '00', '0', 'T');
            insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO) values (1, 'GM', 3, 'FILTROS');
            insert into PEC_CLASS_FISCAL (CLASSIFICACAO, COD_SEGMENTO_NCM, CEST) values ('84212300', 1, '0100100');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, MARCA, GRUPO, CODIGO_TRIBUTACAO_S,
                POSICAO_FISCAL, COD_SEGMENTO_NCM) values (1, 100, 'F100', 'GM', 3, 5, '84212300', 1);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, MARCA, GRUPO, CODIGO_TRIBUTACAO_S)
                values (1, 200, 'F200', 'GM', 3, 5);
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, BASE_ICMS_RETIDO) values (1, 1, 100, 12.5);
            insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE) values (1, 1, 200);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, INTEGRACAO_LIVRO_FISCAL)
                values (1, 1, 5102, 'S');
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, INTEGRACAO_LIVRO_FISCAL)
                values (1, 1, 5949, 'N');
        )");
        Nota(1, "V10", "2024-03-05", 'F');
        Item(1, "V10", 1, 100, 2, 5102);
        Item(1, "V10", 2, 200, 1, 5102);
        Item(1, "V10", 3, 100, 9, 5949);
        Nota(2, "V10", "2024-03-20", 'F');
        db->Execute("insert into FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, CODIGO_ITEM, QUANTIDADE, VAL_TOTAL_NOTA_ITEM)"
                    " values (1, 1, 2, 'U', 'V10', 1, 1, 'F200', 4, 40)");
        Nota(3, "T99", "2024-03-10", 'F');
        Item(3, "T99", 1, 200, 5, 5949);
        // Neither a fulfilment sale, nor billed.
        Nota(4, "V11", "2024-03-10", 'F');
        Item(4, "V11", 1, 100, 1, 5102);
        Nota(5, "V10", "2024-03-10", 'C');
        Item(5, "V10", 1, 100, 1, 5102);
    }

    void Nota(int numero, const char* transacao, const char* data, char status)
    {
        db->Execute(
            "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, STATUS, CLIENTE, DTA_ENTRADA_SAIDA) values (1, 1, ?, 'U', ?, 1, ?, 7, ?)",
            {numero, transacao, QString(status), QDate::fromString(data, Qt::ISODate)});
    }
    void Item(int numero, const char* transacao, int ordem, int item, double quantidade, int cfop)
    {
        db->Execute(
            "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
            " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, CODFISCAL_OPERACAO)"
            " values (1, 1, ?, 'U', ?, 1, ?, ?, ?, ?, ?)",
            {numero, transacao, ordem, item, quantidade, quantidade * 10, cfop});
    }

    QStringList Movimentos(TQtdFulfillment consulta)
    {
        consulta.pEmpresa = 1;
        consulta.pTipoFulfillment = "F";
        const QString sql = "select TIP, NUMERO_NOTA_FISCAL, ITEM_ESTOQUE, QUANTIDADE, ORDEM from ("
                            + funcoes.Negocio().MontaSQLQtdFulfillment(consulta) + ") M order by 1, 2, 3, 4";
        return db.Rows(sql);
    }
};

TEST_F(Fulfillment, SalesOfPartnerStockAndTransfersAreListedItemByItem)
{
    EXPECT_THAT(Movimentos({.pRevenda = "1"}),
                ElementsAre("S|3|200|5|null", "X|1|100|2|1", "X|1|200|1|2", "X|2|200|4|null"));
    // One item, which leaves the range out; then a range from 150 up.
    EXPECT_THAT(Movimentos({.pRevenda = "1", .pItemEstoque = 100, .PPItem = 150}), ElementsAre("X|1|100|2|1"));
    EXPECT_THAT(Movimentos({.pRevenda = "1", .PPItem = 150}),
                ElementsAre("S|3|200|5|null", "X|1|200|1|2", "X|2|200|4|null"));
    EXPECT_THAT(Movimentos({.pRevenda = "1, 2", .sPfPecas = "100"}), ElementsAre("X|1|100|2|1"));
    // Only an upper bound, and only with both dates.
    EXPECT_THAT(Movimentos({.pRevenda = "1", .pDataFinal = "'2024-03-10'"}), SizeIs(4));
    EXPECT_THAT(Movimentos({.pRevenda = "1", .pDataInicial = "'2024-03-06'", .pDataFinal = "'2024-03-10'"}),
                ElementsAre("S|3|200|5|null", "X|1|100|2|1", "X|1|200|1|2"));
    // The extra filter goes with a table of the caller's, never alone.
    EXPECT_THAT(Movimentos({.pRevenda = "1", .pAnoMesTabela = " and 1 = 0"}), SizeIs(4));
    EXPECT_THAT(Movimentos({.pRevenda = "1", .pTabela = " PEC_ITEM_REVENDA PIR ", .pAnoMesTabela = " and 1 = 0"}),
                ElementsAre("S|3|200|5|null", "X|2|200|4|null"));

    const QString sql =
        funcoes.Negocio().MontaSQLQtdFulfillment({.pEmpresa = 1, .pRevenda = "1", .pTipoFulfillment = "F"});
    EXPECT_THAT(db.Rows("select CEST, CEST_ITEM, BASE_ICMS_RETIDO, DES_GRUPO, NOME, CODIGO_CST, TIPO from (" + sql
                        + ") M where ITEM_ESTOQUE = 100"),
                ElementsAre("0100100|null|12,5|FILTROS|PARCEIRO|00|S"));
}

TEST_F(Fulfillment, ListsTakeOnlyWholeNumbers)
{
    EXPECT_THROW(MontaSQLQtdFulfillment({.pRevenda = "1) or (1 = 1"}, "T99"), ConversionError);
    EXPECT_THROW(MontaSQLQtdFulfillment({.pRevenda = "1", .sPfPecas = "100,x"}, "T99"), ConversionError);
    EXPECT_THROW(MontaSQLQtdFulfillment({.pRevenda = ""}, "T99"), ConversionError);
    for (const char* lista : {"-1", "1.5", "+2", "100, 2e3"})
        EXPECT_THROW(MontaSQLQtdFulfillment({.pRevenda = "1", .sPfPecas = lista}, "T99"), ConversionError) << lista;
    EXPECT_THROW(MontaSQLQtdFulfillment({.pRevenda = "1,-2"}, "T99"), ConversionError);
    const QString sql = MontaSQLQtdFulfillment({.pRevenda = "1", .pTipoFulfillment = "F'"}, "T'9");
    EXPECT_TRUE(sql.contains("SUBTIPO_TRANSACAO = 'F'''"));
    EXPECT_TRUE(sql.contains("C.TIPO_TRANSACAO = 'T''9'"));
}

} // namespace
