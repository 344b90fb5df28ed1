// Excluding an invoice: what it gave back to stock, the items adjusted as of its day, and the invoice gone.

#include "estoque_nota_fixture.h"
#include "suite/pecas02.h"

namespace {

TEST_F(EstoqueNota, ExcluiDevolvendoOEstoqueEApagandoANota)
{
    db.Run("insert into FAT_MOVIMENTO_IMPOSTOS (ID_MOV_IMP, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR) values (1, 1, 1, 700, '1', 'V21', 1);"
           "insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, VENDEDOR) values (1, 1, 700, '1', 'V21', 1, 8)");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    ASSERT_EQ(Movimenta("E"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|10|100|100|0|0|0|0", "2|5|50|50|0|0|0|0", "3|2|30|24|0|0|0|0"}));
    EXPECT_EQ(db.Rows("select (select count(*) from FAT_MOVIMENTO_CAPA) + (select count(*) from FAT_MOVIMENTO_ITEM)"
                      " + (select count(*) from FAT_MOVIMENTO_IMPOSTOS) + (select count(*) from FAT_NOTAS_VENDEDOR)"
                      " from RDB$DATABASE"),
              QStringList({"0"}));
}

// An excluded sale has the second parts library adjust each item as of the sale's day, and then the day's moving
// average of taxes is rebuilt from what the day still holds. The attendance's vehicle keeps the invoice in its
// history while it exists, and only this invoice's history goes.
TEST_F(EstoqueNota, ExclusaoAcertaOsItensEAsMedias)
{
    db.Run("insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO) values (1, 1, 77);"
           "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, CHASSI) values (1, 1, 12, 77, '9BW123');"
           "update FAT_MOVIMENTO_CAPA set STATUS = 'F'");
    MediaDoDia();
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select CHASSI, NUMERO_NOTA_FISCAL, NRO_OS from OFI_FICHA_MOVIMENTO"),
              QStringList({"9BW123|700|12"}));
    // Another invoice of the same work order and vehicle, at another dealership, keeps its history.
    db.Run("insert into OFI_FICHA_MOVIMENTO (CHASSI, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR, NRO_OS) values ('9BW123', 1, 2, 701, '1', 'V21', 1, 12)");
    ASSERT_EQ(Movimenta("E"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, cast(DTA_ACERTO as date) - current_date, SITUACAO from PEC_ACERTO_ESTOQUE"
                      " order by ITEM_ESTOQUE"),
              QStringList({"1|0|P", "2|0|P", "3|0|P"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, DTA_OPERACAO - current_date, VL_UNIT_ICMS_OP_ESTOQUE"
                      " from EFD_MEDIA_MOVEL_PONDERADA"),
              QStringList({"1|0|7"}));
    EXPECT_EQ(db.Rows("select REVENDA, NUMERO_NOTA_FISCAL from OFI_FICHA_MOVIMENTO"), QStringList({"2|701"}));
}

// Excluding a sale of two lines gives their stock back and has each item adjusted once as of the sale's day; the
// lines are gone, so no closing entry is posted and no reservation worked out for them.
TEST_F(EstoqueNota, ExclusaoAcertaCadaItemUmaVez)
{
    struct TAcertos : ZGPecas02
    {
        QStringList itens;
        void DLL_AcertaEstoque(Database& banco, int empresa, int revenda, int item, const QDateTime& data, bool flag,
                               int reservado) override
        {
            itens << QString::number(item);
            ZGPecas02::DLL_AcertaEstoque(banco, empresa, revenda, item, data, flag, reservado);
        }
    } acertos;
    ZGPecas02::Override acertosEmUso{acertos};
    db.Run("delete from FAT_MOVIMENTO_ITEM where ORDEM = 3");
    MediaDoDia();
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    // A reservation that no request holds, which only a working out afresh would clear.
    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'F' where NUMERO_NOTA_FISCAL = 700;"
           "update PEC_ITEM_REVENDA set QTD_ORCADA = 2 where ITEM_ESTOQUE = 1");
    pecas.encerrados.clear();
    acertos.itens.clear();
    ASSERT_EQ(Movimenta("E"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, QTD_ORCADA from PEC_ITEM_REVENDA"
                      " order by ITEM_ESTOQUE"),
              QStringList({"1|10|100|2", "2|5|50|0", "3|2|30|0"}));
    EXPECT_TRUE(pecas.encerrados.isEmpty());
    EXPECT_EQ(acertos.itens, QStringList({"1", "2"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, cast(DTA_ACERTO as date) - current_date, SITUACAO from PEC_ACERTO_ESTOQUE"
                      " order by ITEM_ESTOQUE"),
              QStringList({"1|0|P", "2|0|P"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, DTA_OPERACAO - current_date, VL_UNIT_ICMS_OP_ESTOQUE"
                      " from EFD_MEDIA_MOVEL_PONDERADA"),
              QStringList({"1|0|7"}));
}

} // namespace
