#include "estoque_nota_fixture.h"

namespace {

// Billing takes the quantities and costs out and counts the workshop's demand; a line without cost moves the stock
// value by a cent, and the line that empties its item carries the item's whole value as its cost.
//
// Item 3's value without withheld ICMS does not come back whole (30, then 0, then 24), and that is the rule: the line
// that empties the item takes the whole stock value only as its cost, while its cost without withheld ICMS stays the
// line's 24; the 6 left over is cleared with the rest of an item without stock, and the cancellation gives back 24.
TEST_F(EstoqueNota, FaturaECancelaDevolvendoTudo)
{
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|7|70|70|3|1|3|0", "2|4|49,99|49,99|1|1|1|0", "3|0|0|0|2|1|2|0"}));
    EXPECT_EQ(
        db.Rows("select ORDEM, VAL_CUSTO_MEDIO, QTD_DISPONIVEL, CALCULADO from FAT_MOVIMENTO_ITEM order by ORDEM"),
        QStringList({"1|30|10|F", "2|0|5|F", "3|30|2|F"}));
    EXPECT_EQ(db.Rows("select STATUS, TOT_CUSTO_MEDIO, TOT_CUSTO_MEDIO_SEM_ICMSRET from FAT_MOVIMENTO_CAPA"),
              QStringList({"F|60|54"}));
    EXPECT_EQ(db.Rows("select count(*) from PEC_ITEM_REVENDA where DTA_SAIDA = current_date"), QStringList({"3"}));

    ASSERT_EQ(Movimenta("C"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|10|100|100|0|0|0|0", "2|5|50|50|0|0|0|0", "3|2|30|24|0|0|0|0"}));
    EXPECT_EQ(db.Rows("select STATUS, USUARIO_CANCELAMENTO, DTA_CANCELAMENTO_NOTA - current_date"
                      " from FAT_MOVIMENTO_CAPA"),
              QStringList({"C|4|0"}));
}

// An entry of 10 can be cancelled while the stock still holds 10 within a thousandth, and not below.
TEST_F(EstoqueNota, CancelamentoDeEntradaSoComEstoque)
{
    db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, STATUS, DTA_ENTRADA_SAIDA) values (1, 1, 800, '1', 'C01', 1, 'A', current_date);"
           "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET)"
           " values (1, 1, 800, '1', 'C01', 1, 1, 1, 10, 80, 80)");
    {
        // The stock is marked as changed when the workstation's clock says, not at the movement's time.
        const FixedClock relogio(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
        ASSERT_EQ(Movimenta("N", "C01", 800), 0) << estoque.UltimoErro().toStdString();
    }
    EXPECT_EQ(db.Rows("select QTD_CONTABIL, VAL_ESTOQUE, QTD_ULT_ENTRADA, CUS_ULT_ENTRADA,"
                      " DTA_ULT_ENTRADA - current_date, extract(year from DTA_ESTOQUE_ALTERADO),"
                      " extract(second from DTA_ESTOQUE_ALTERADO) from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
              QStringList({"20|180|10|8|0|2031|9"}));

    struct Caso
    {
        double estoque;
        int resultado;
        QString depois;
    };
    for (const Caso& caso : {Caso{9.99, 1, "9,99|99,99"}, Caso{9.9995, 0, "0|0"}}) {
        SCOPED_TRACE(caso.estoque);
        db->Execute("update PEC_ITEM_REVENDA set QTD_CONTABIL = ?, VAL_ESTOQUE = 99.99 where ITEM_ESTOQUE = 1",
                    {caso.estoque});
        EXPECT_EQ(Movimenta("C", "C01", 800), caso.resultado);
        EXPECT_EQ(db.Rows("select QTD_CONTABIL, VAL_ESTOQUE from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
                  QStringList({caso.depois}));
    }
}

TEST_F(EstoqueNota, RecusaNomeiaOItem)
{
    db.Run(
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, STATUS, DTA_ENTRADA_SAIDA) values (1, 1, 800, '1', 'C01', 1, 'F', current_date);"
        "insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO) values (1, 1, 800, '1', 'C01', 1, 1, 2, 6, 6)");
    EXPECT_EQ(Movimenta("C", "C01", 800), 1);
    EXPECT_EQ(estoque.UltimoErro(), "Quantidade em Estoque do Item [B2] não permite Cancelamento/Exclusão.");
    db.Run("update PEC_ITEM_REVENDA set QTD_CONTABIL = 20, QTD_ALOCADA = -1 where ITEM_ESTOQUE = 2");
    EXPECT_EQ(Movimenta("C", "C01", 800), 2);
    EXPECT_EQ(estoque.UltimoErro(), "Item [B2] possui quantidade negativa. Verificar!");
}

// Each row: an invoice of one line of item 1 (10 in stock, worth 100.00) and what billing leaves, then what
// cancelling leaves.
TEST_F(EstoqueNota, QuantidadesLaterais)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('T01', 'S', 'T');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('Z01', 'E', 'Z');"
           "insert into GER_REVENDA (EMPRESA, REVENDA, CLIENTE) values (1, 2, 55);"
           "insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_TRANSITO) values (1, 2, 1, 0);"
           "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, COMPROMETIDO,"
           " CONTATO_BOUTIQUE) values (1, 1, 78, 1, 1, 'S', 'N');"
           "insert into PEC_PARAMETRO (EMPRESA, REVENDA, COMPROMETE_ITEM_PENDENTE) values (1, 1, 'S');"
           "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA)"
           " values (1, 1, 40, 1, 1, 10, 0);"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 1, 1, 40, 1, 2, '0')");
    const QString Item =
        "select QTD_CONTABIL, VAL_ESTOQUE, coalesce(QTD_MOV_INTERNA, 0), coalesce(QTD_ENTREGA_FUTURA, 0),"
        " QTD_NEGOCIACAO, QTD_COMPROMETIDA from PEC_ITEM_REVENDA where REVENDA = 1 and ITEM_ESTOQUE = 1";
    struct Caso
    {
        const char* nome;
        QString tipo;
        double q;
        QString capa, linha, serie, antes;
        QStringList faturada, cancelada;
    };
    const std::vector<Caso> casos = {
        // One SET names the internal-movement quantity twice; its two terms cancel out.
        {"fechamento AJMI", "C01", 4, "NF_FECHA_MOV_INT = 'S'", {}, "AJMI", {}, {"10|110|0|0|0|0"}, {"10|100|0|0|0|0"}},
        // The guard keeps 3 when the delivery brings 5; the clamp clears only what is below a cent.
        {"entrega futura guardada",
         "C01",
         5,
         "ENCOMENDA_ENTREGA_FUTURA = 'S'",
         {},
         "1",
         "QTD_ENTREGA_FUTURA = 3",
         {"15|110|0|3|0|0"},
         {"10|100|0|8|0|0"}},
        {"entrega futura baixada",
         "C01",
         5,
         "ENCOMENDA_ENTREGA_FUTURA = 'S'",
         {},
         "1",
         "QTD_ENTREGA_FUTURA = 8",
         {"15|110|0|3|0|0"},
         {"10|100|0|8|0|0"}},
        // Contact 78's attendance held 5; once billed, what is negotiated is worked out afresh from the attendances
        // that still commit the item: none.
        {"balcao", "V21", 3, "CONTATO = 78", {}, "1", "QTD_NEGOCIACAO = 5", {"7|90|0|0|0|0"}, {"10|100|0|0|0|0"}},
        // An entry against an order with a customer waiting commits what it brings, and its reversal gives it back.
        {"compromete pendente",
         "C01",
         2,
         {},
         "PEDIDO = 40, REVENDA_PEDIDO = 1",
         "1",
         {},
         {"12|110|0|0|0|2"},
         {"10|100|0|0|0|0"}},
        // With 5 committed to other requests the billing commits the line's own 2 only, so the 5 cannot come back.
        {"compromete pendente sobre outro",
         "C01",
         2,
         {},
         "PEDIDO = 40, REVENDA_PEDIDO = 1",
         "1",
         "QTD_COMPROMETIDA = 5",
         {"12|110|0|0|0|2"},
         {"10|100|0|0|0|0"}},
    };
    int numero = 900;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ++numero;
        db.Run("update PEC_ITEM_REVENDA set QTD_CONTABIL = 10, VAL_ESTOQUE = 100, QTD_MOV_INTERNA = null,"
               " QTD_ENTREGA_FUTURA = null, QTD_NEGOCIACAO = 0, QTD_COMPROMETIDA = 0 where REVENDA = 1 and "
               "ITEM_ESTOQUE = 1");
        if (!caso.antes.isEmpty())
            db->Execute("update PEC_ITEM_REVENDA set " + caso.antes + " where REVENDA = 1 and ITEM_ESTOQUE = 1");
        Nota(numero, caso.tipo, caso.q, caso.capa, caso.linha, caso.serie);
        ASSERT_EQ(Movimenta("N", caso.tipo, numero, caso.serie), 0) << estoque.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows(Item), caso.faturada);
        ASSERT_EQ(Movimenta("C", caso.tipo, numero, caso.serie), 0) << estoque.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows(Item), caso.cancelada);
    }

    // A transfer to dealership 2 (customer 55) puts the quantity in transit there; a warehouse entry without a
    // customer of its own keeps the goods under the invoice's customer.
    Nota(950, "T01", 2, "CLIENTE = 55");
    ASSERT_EQ(Movimenta("N", "T01", 950, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_TRANSITO from PEC_ITEM_REVENDA where REVENDA = 2"), QStringList({"2"}));
    Nota(951, "Z01", 6);
    ASSERT_EQ(Movimenta("N", "Z01", 951, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(
        db.Rows("select CLIENTE_ARMAZEM, ANO - extract(year from current_date), QUANTIDADE from PEC_ITEM_ARMAZEM"),
        QStringList({"10|0|6"}));
}

// A future-delivery entry moves the quantity to deliver without counting a transaction of the item of its own: the
// item's transaction order and the one its line carries go up once, by the main update.
TEST_F(EstoqueNota, EntregaFuturaContaUmaTransacao)
{
    db.Run("update PEC_ITEM_REVENDA set QTD_ENTREGA_FUTURA = 8 where ITEM_ESTOQUE = 1");
    Nota(950, "C01", 5, "ENCOMENDA_ENTREGA_FUTURA = 'S'");
    ASSERT_EQ(Movimenta(estoque, 950), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_ENTREGA_FUTURA, ORDEM_TRANSACAO from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
              QStringList({"3|1"}));
    EXPECT_EQ(db.Rows("select ORDEM_TRANSACAO from FAT_MOVIMENTO_ITEM where NUMERO_NOTA_FISCAL = 950"),
              QStringList({"1"}));
}

// A boutique counter sale of three lines: one stock document with a line per invoice line, the attendance archived
// and closed with its CRM action, and each item's closing entry posted; cancelling writes a second document of
// entries. When the parts library refuses a closing entry nothing of the sale is kept. The document is dated and
// the archive purged by the session's processing date, 2 March 2026: the archive keeps attendance 55, invoiced on
// 1 June 2022 (less than 1440 days before it), and drops attendance 56, invoiced in 2021.
TEST_F(EstoqueNota, BoutiqueEAtendimentoDeBalcao)
{
    db.Run(
        "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, CONTATO_BOUTIQUE, ORIGEM) values (1, 1, 77, 'S', 'P');"
        "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM, USUARIO_ABRIU, FORMA_CONTATO)"
        " values (1, 1, 77, 'P', 5, 2);"
        "insert into PEC_PARAMETRO (EMPRESA, REVENDA, PECA_MAIS_DE_UMA_TRIBUTACAO, CANCEL_NF_RET_PECAS_E_CONTATO)"
        " values (1, 1, 'N', 'S');"
        "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL)"
        " values (1, 1, 77, 1, 1, 3, 45);"
        "insert into PEC_PECA_BALCAO_NFEMITIDA (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)"
        " values (1, 1, 55, 1, 1, 10);"
        "insert into PEC_PECA_BALCAO_NFEMITIDA (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)"
        " values (1, 1, 56, 1, 1, 10);"
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, STATUS, DTA_DOCUMENTO, CONTATO) values (1, 1, 655, '1', 'V21', 1, 'F', '2022-06-01', 55);"
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, STATUS, DTA_DOCUMENTO, CONTATO) values (1, 1, 656, '1', 'V21', 1, 'F', '2021-06-01', 56);"
        "update PEC_ITEM_REVENDA set QTD_BOUTIQUE = 6");
    TContextoEstoque contexto = Contexto();
    contexto.dataProcessamento = QDate(2026, 3, 2);
    TdmEstoquePecasServer boutique{contexto, funcoes.Tributos().MediaImpostos()};
    const auto movimenta = [&](const QString& operacao) { return Movimenta(boutique, 700, operacao, "V21"); };
    pecas.recusa = true;
    EXPECT_EQ(movimenta("N"), 3);
    EXPECT_EQ(boutique.UltimoErro(), "Encerramento recusado.");
    EXPECT_EQ(db.Rows(Itens), EstoqueInicial);
    pecas.recusa = false;
    pecas.encerrados.clear();
    ASSERT_EQ(movimenta("N"), 0) << boutique.UltimoErro().toStdString();
    EXPECT_EQ(pecas.encerrados, QStringList({"1", "2", "3"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTD_BOUTIQUE from PEC_ITEM_REVENDA order by ITEM_ESTOQUE"),
              QStringList({"1|3", "2|5", "3|0"}));
    EXPECT_EQ(db.Rows("select C.DOCUMENTO, C.DATA_EMISSAO, C.ENTRADA_SAIDA, C.OBSERVACAO, C.TIPO, I.SEQUENCIA,"
                      " I.ITEM_ESTOQUE, I.QUANTIDADE from PEC_BOUTIQUE_CAPA C join PEC_BOUTIQUE_ITEM I on"
                      " I.EMPRESA = C.EMPRESA and I.REVENDA = C.REVENDA and I.DOCUMENTO = C.DOCUMENTO"
                      " order by C.DOCUMENTO, I.SEQUENCIA"),
              QStringList({"1|02/03/2026|S|VENDA DA BOUTIQUE - CONTATO: 77|A|1|1|-3",
                           "1|02/03/2026|S|VENDA DA BOUTIQUE - CONTATO: 77|A|2|2|-1",
                           "1|02/03/2026|S|VENDA DA BOUTIQUE - CONTATO: 77|A|3|3|-2"}));
    EXPECT_EQ(db.Rows("select ATENDE_BALCAO, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL from PEC_PECA_BALCAO_NFEMITIDA"
                      " order by ATENDE_BALCAO"),
              QStringList({"55|1|null|10", "77|1|3|45"}));
    EXPECT_TRUE(db.Rows("select * from PEC_PECA_BALCAO").isEmpty());
    // The contact closes, and its action is dated, on the movement's day.
    EXPECT_EQ(db.Rows("select SITUACAO, RESULTADO, DTA_FECHAMENTO = current_date from CAC_CONTATO"),
              QStringList({"F|R|S"}));
    EXPECT_EQ(db.Rows("select PROVIDENCIA, USUARIO, FORMA_CONTATO, TIPO_PROVIDENCIA, SUB_TIPO_PROVIDENCIA,"
                      " DES_PROVIDENCIA, ATIVO_PASSIVO, USUARIO_ENCAMINHADO, DTA_PROVIDENCIA = current_date"
                      " from CAC_PROVIDENCIA"),
              QStringList({"1|5|2|F|N|VENDA EXECUTADA|P|5|S"}));

    ASSERT_EQ(movimenta("C"), 0) << boutique.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select DOCUMENTO, ENTRADA_SAIDA, OBSERVACAO from PEC_BOUTIQUE_CAPA order by DOCUMENTO").last(),
              "2|E|CANCELAMENTO DE NOTA BOUTIQUE - CONTATO: 77");
    EXPECT_EQ(db.Rows("select sum(QUANTIDADE) from PEC_BOUTIQUE_ITEM where DOCUMENTO = 2"), QStringList({"6"}));
}

// A purchase of an item whose group prices automatically: unit price 10.00 with a margin of 30 gives 13.00, on the
// item master for dealership 1, in the dealership's own price tables (made on first use) for another one.
TEST_F(EstoqueNota, PrecoAutomaticoDaCompra)
{
    db.Run(
        "insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, PRECO_AUTOMATICO, PCT_LUCRO, PRECO_REVENDA)"
        " values (1, 'VW', 3, 'S', 30, 'S');"
        "update PEC_ITEM_ESTOQUE set MARCA = 'VW', GRUPO = 3, PRECO_PUBLICO_ATUAL = 11, DTA_PRECO_ATUAL = '2025-01-02'"
        " where ITEM_ESTOQUE = 1;"
        "insert into PEC_PARAMETRO (EMPRESA, REVENDA) values (1, 2)");
    Nota(995, "C01", 2, "DTA_DOCUMENTO = '2026-03-01'", "VAL_TOTAL_NOTA_ITEM = 21, VAL_DESCONTO = 1");
    ASSERT_EQ(Movimenta("N", "C01", 995, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select PRECO_PUBLICO_ATUAL, PRECO_A_VISTA, DTA_PRECO_ATUAL, PRECO_PUBLICO_ANTER, DTA_PRECO_ANTER"
                      " from PEC_ITEM_ESTOQUE where ITEM_ESTOQUE = 1"),
              QStringList({"13|13|01/03/2026|11|02/01/2025"}));
    EXPECT_EQ(db.Rows("select DTA_ULT_COMPRA, QTD_ULT_COMPRA, CUS_ULT_COMPRA from PEC_ITEM_REVENDA where"
                      " ITEM_ESTOQUE = 1"),
              QStringList({"01/03/2026|2|10"}));

    TdmEstoquePecasServer outra{Contexto({}, 2), funcoes.Tributos().MediaImpostos()};
    Nota(996, "C01", 2, "DTA_DOCUMENTO = '2026-03-01'", "VAL_TOTAL_NOTA_ITEM = 21, VAL_DESCONTO = 1");
    ASSERT_EQ(outra.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                   .revenda = 1,
                                                   .numeroNota = 996,
                                                   .serie = "1",
                                                   .tipoTransacao = "C01",
                                                   .contador = 1,
                                                   .operacao = "N",
                                                   .dataHora = QDateTime::currentDateTime()}),
              0);
    EXPECT_EQ(db.Rows("select T.TABELA, T.DESCRICAO, I.PRECO, I.DTA_PRECO_ATUAL from PEC_TABELA_PRECO T join"
                      " PEC_TABELA_PRECO_ITEM I on I.EMPRESA = T.EMPRESA and I.TABELA = T.TABELA order by T.TABELA"),
              QStringList({"1|PRECO_PUBLICO_1.2|13|01/03/2026", "2|PRECO_A_VISTA_1.2|13|01/03/2026"}));
    EXPECT_EQ(db.Rows("select PRECO_PUBLICO_ATUAL, PRECO_A_VISTA from PEC_PARAMETRO where REVENDA = 2"),
              QStringList({"1|2"}));
}

// A return is credited to the sellers of the sale it returns, once however often it is stored; excluding it takes
// them away. Its goods come back into stock, and the attendance's vehicle keeps it in its history, whatever the width
// of the series the invoice key holds.
TEST_F(EstoqueNota, DevolucaoLevaOsVendedoresDaVenda)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('D01', 'E', 'D');"
           "update FAT_MOVIMENTO_CAPA set TOT_MERCADORIA = 60;"
           "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO) values (1, 1, 77);"
           "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, CHASSI) values (1, 1, 12, 77, '9BW123');"
           "insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, VENDEDOR, TIPO_VENDEDOR) values (1, 1, 700, '1', 'V21', 1, 8, 'V');"
           "insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, VENDEDOR, TIPO_VENDEDOR) values (1, 1, 700, '1', 'V21', 1, 8, 'V')");
    const struct
    {
        int numero;
        QString serie;
        QString contabil;
    } Devolucoes[] = {{980, "1", "14"}, {981, "AJMI", "16"}, {982, "12345", "18"}};
    for (const auto& d : Devolucoes) {
        SCOPED_TRACE(d.serie.toStdString());
        Nota(d.numero, "D01", 2, "FATOPERACAO_ORIGINAL = 900", {}, d.serie);
        const QString Vendedores = QString("select NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, VENDEDOR, TIPO_VENDEDOR"
                                           " from FAT_NOTAS_VENDEDOR where NUMERO_NOTA_FISCAL = %1")
                                       .arg(d.numero);
        for (int vez = 0; vez < 2; ++vez)
            ASSERT_EQ(Movimenta("N", "D01", d.numero, d.serie), 0) << estoque.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows(Vendedores), QStringList({QString("%1|%2|8|V").arg(d.numero).arg(d.serie)}));
        EXPECT_EQ(db.Rows("select QTD_CONTABIL from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
                  QStringList({d.contabil}));
        EXPECT_EQ(db.Rows(QString("select SERIE_NOTA_FISCAL from OFI_FICHA_MOVIMENTO where NUMERO_NOTA_FISCAL = %1")
                              .arg(d.numero)),
                  QStringList({d.serie}));
        ASSERT_EQ(Movimenta("E", "D01", d.numero, d.serie), 0) << estoque.UltimoErro().toStdString();
        EXPECT_TRUE(db.Rows(Vendedores).isEmpty());
    }
}

// The demand of the month counts only sales of this very month: the same month of last year does not reset it nor
// add to it.
TEST_F(EstoqueNota, DemandaSoDoMesCorrente)
{
    db.Run("update PEC_ITEM_REVENDA set DEMANDA_MES = 7, OCORRENCIA_VENDAS = 2, DEMANDA_BALCAO = 7");
    Nota(960, "V21", 1, "DTA_ENTRADA_SAIDA = dateadd(-12 month to current_date)");
    ASSERT_EQ(estoque.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                     .revenda = 1,
                                                     .numeroNota = 960,
                                                     .serie = "1",
                                                     .tipoTransacao = "V21",
                                                     .contador = 1,
                                                     .operacao = "N",
                                                     .dataHora = QDateTime::currentDateTime().addYears(-1)}),
              0);
    EXPECT_EQ(
        db.Rows("select DEMANDA_MES, OCORRENCIA_VENDAS, DEMANDA_BALCAO from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
        QStringList({"7|2|7"}));
    Nota(961, "V21", 2);
    ASSERT_EQ(Movimenta("N", "V21", 961, "1"), 0);
    EXPECT_EQ(
        db.Rows("select DEMANDA_MES, OCORRENCIA_VENDAS, DEMANDA_BALCAO from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
        QStringList({"2|1|2"}));
}

// A sale that serves the engine maker's portal orders holds what it bills for checking; cancelling it gives the
// checked quantity back and frees the order line to be billed again.
TEST_F(EstoqueNota, IntegracaoDePedidosDesfeitaNoCancelamento)
{
    db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 77, 'S');"
           "insert into MBB_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA, ORDEM_NOTA_SAIDA) values (1, 1, 700, '1', 'V21', 1, 1);"
           "update PEC_ITEM_REVENDA set QTD_CONFERENCIA = 3 where ITEM_ESTOQUE = 1");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_CONFERENCIA from PEC_ITEM_REVENDA order by ITEM_ESTOQUE"),
              QStringList({"0", "0", "0"}));
    ASSERT_EQ(Movimenta("C"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_CONFERENCIA from PEC_ITEM_REVENDA order by ITEM_ESTOQUE"),
              QStringList({"3", "1", "2"}));
    EXPECT_EQ(db.Rows("select NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, SITUACAO_ITEM"
                      " from MBB_RECOMPRA"),
              QStringList({"null|null|null|null|C"}));

    db.Run("delete from MBB_RECOMPRA;"
           "insert into CUM_PARTNET (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO, QTD_ATENDIDA, QTD_SELECAO,"
           " SITUACAO_ITEM, PEDIDO, ROMANEIO) values (1, 1, 700, '1', 'V21', 1, 1, 1, 2, 3, 1, 'A', 'P1', 5);"
           "insert into CUM_PARAMETRO (EMPRESA, REVENDA, QTD_CONTROLE_SALDO_ITENS) values (1, 1, 1);"
           "update PEC_ITEM_REVENDA set QTD_CONFERENCIA = 0, QTD_COMPROMETIDA = 3 where ITEM_ESTOQUE = 1");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QTD_CONFERENCIA, QTD_COMPROMETIDA from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
              QStringList({"0|0"}));
    ASSERT_EQ(Movimenta("C"), 0) << estoque.UltimoErro().toStdString();
    // Served: 3 - 3 + 0.0001; the line still has a back order, so it goes back to the selection with what it had.
    EXPECT_EQ(db.Rows("select NUMERO_NOTA_SAIDA, CONTADOR_SAIDA, ROMANEIO, QTD_ATENDIDA, SITUACAO_ITEM, QTD_SELECAO"
                      " from CUM_PARTNET"),
              QStringList({"null|0|null|0,0001|B|4"}));
    EXPECT_EQ(db.Rows("select QTD_CONFERENCIA, QTD_COMPROMETIDA from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
              QStringList({"0|3"}));

    // An invoice of the engine maker's order process undoes its order line the same way, and stamps the order
    // with the session's date and time.
    db.Run("delete from CUM_PARTNET;"
           "update FAT_MOVIMENTO_CAPA set PROCESSO_CUMMINS = 'C' where NUMERO_NOTA_FISCAL = 700;"
           "insert into CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA,"
           " TIPO_TRANSACAO_SAIDA, CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO,"
           " QTD_ATENDIDA, QTD_SELECAO, SITUACAO_ITEM, PEDIDO) values (1, 1, 700, '1', 'V21', 1, 1, 1, 0, 3, 1, 'A',"
           " 'D1');"
           "insert into CUM_DRAVEL_ORDER (EMPRESA, REVENDA, ID) values (1, 1, 'D1');"
           "update CUM_PARAMETRO set QTD_CTRL_SALDO_ITENS_DRAVEL = 1;"
           "update FAT_MOVIMENTO_CAPA set STATUS = 'A' where NUMERO_NOTA_FISCAL = 700");
    TContextoEstoque contexto = Contexto();
    contexto.dataHora = QDateTime(QDate(2026, 3, 2), QTime(10, 30));
    TdmEstoquePecasServer dravel{contexto, funcoes.Tributos().MediaImpostos()};
    ASSERT_EQ(Movimenta(dravel, 700, "N", "V21"), 0) << dravel.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select DTA_ATUALIZACAO_ERP from CUM_DRAVEL_ORDER"), QStringList({"null"}));
    ASSERT_EQ(Movimenta(dravel, 700, "C", "V21"), 0) << dravel.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select NUMERO_NOTA_SAIDA, SITUACAO_ITEM from CUM_DRAVEL_PEDIDO_ITENS"), QStringList({"null|S"}));
    EXPECT_EQ(db.Rows("select DTA_ATUALIZACAO_ERP from CUM_DRAVEL_ORDER"), QStringList({"02/03/2026 10:30:00"}));
}

// A return to the supplier of 12 when 10 are in stock is refused, unless it is the outgoing note of a maker's
// buy-back, whose parts are not checked against what is free for sale.
TEST_F(EstoqueNota, DevolucaoDeRecompraSemConferirODisponivel)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('D01', 'S', 'D')");
    Nota(970, "D01", 12);
    EXPECT_EQ(Movimenta("N", "D01", 970, "1"), 1);
    db.Run("insert into MBB_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,"
           " CONTADOR_SAIDA, ORDEM_NOTA_SAIDA) values (1, 1, 970, '1', 'D01', 1, 1)");
    EXPECT_EQ(Movimenta("N", "D01", 970, "1"), 0) << estoque.UltimoErro().toStdString();
}

// Item 2 is sold as item 1, which stands for it: its stock, boutique line and closing entry are item 1's.
TEST_F(EstoqueNota, ItemSubstitutoEmTodaALinha)
{
    AtendimentoBoutique();
    db.Run("insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 2, 1)");
    ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTD_CONTABIL, QTD_BOUTIQUE from PEC_ITEM_REVENDA order by ITEM_ESTOQUE"),
              QStringList({"1|6|2", "2|5|6", "3|0|0"}));
    EXPECT_EQ(db.Rows("select SEQUENCIA, ITEM_ESTOQUE from PEC_BOUTIQUE_ITEM order by SEQUENCIA"),
              QStringList({"1|1", "2|1", "3|3"}));
    EXPECT_EQ(pecas.encerrados, QStringList({"1", "1", "3"}));
}

// The parts library posts the closing entries on the movement's own connection: whatever statement of the boutique
// sale fails, no entry is kept, and a refused entry answers with the reason the library left on its connection.
TEST_F(EstoqueNota, EncerramentoNaTransacaoDoMovimento)
{
    AtendimentoBoutique();
    ZGPecas01 biblioteca;
    biblioteca.DLL_AtualizaTAplicacao(conexao);
    const ZGPecas01::Override propria{biblioteca};
    const QString Encerramentos = "select count(*) from PEC_ENCERRAMENTO_ITEM";
    const qint64 antes = db->StatementCount();
    {
        Transaction medida(db);
        ASSERT_EQ(Movimenta("N"), 0) << estoque.UltimoErro().toStdString();
        ASSERT_EQ(db.Rows(Encerramentos), QStringList({"3"}));
    }
    const qint64 comandos = db->StatementCount() - antes;
    int recusas = 0;
    for (int n = 1; n <= comandos; ++n) {
        SCOPED_TRACE(n);
        conexao.SetMensagemErro({});
        db->FailStatement(n);
        EXPECT_EQ(Movimenta("N"), 3);
        db->FailStatement(0);
        EXPECT_EQ(db.Rows(Encerramentos), QStringList({"0"}));
        EXPECT_EQ(db.Rows(Itens), EstoqueInicial);
        if (!conexao.GetMensagemErro().isEmpty()) {
            ++recusas;
            EXPECT_EQ(estoque.UltimoErro(), conexao.GetMensagemErro());
        }
    }
    // The delete and the insert of each of the three items.
    EXPECT_EQ(recusas, 6);
}

} // namespace

// Cancelling a transfer takes along the entry that mirrors it at the receiving dealership while that entry is still
// open; an entry already closed, or of another number, stays.
TEST_F(EstoqueNota, CancelamentoApagaAEntradaEspelhoAberta)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)"
           " values ('T01', 'ENTRADA TRANSF', 'E', 'T');"
           "insert into OFI_FICHA_MOVIMENTO (CHASSI, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR, NRO_OS) values ('9BW1', 1, 1, 700, '1', 'V21', 1, 12)");
    const auto espelho = [&](int revenda, int numero, const QString& status) {
        db->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, CLIENTE, NF_ORIGINAL_TRANS) values (1, ?, ?, '1', 'T01', 1,"
                    " ?, 20, ?)",
                    {revenda, numero, status, numero});
        db->Execute("insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE) values (1, ?, ?, '1', 'T01', 1, 1,"
                    " 1, 1)",
                    {revenda, numero});
    };
    TContextoEstoque contexto = Contexto();
    contexto.clienteRevenda = 20;
    TdmEstoquePecasServer transferencia{contexto, funcoes.Tributos().MediaImpostos()};
    const auto faturaECancela = [&] {
        ASSERT_EQ(Movimenta(transferencia, 700, "N", "V21"), 0) << transferencia.UltimoErro().toStdString();
        ASSERT_EQ(Movimenta(transferencia, 700, "C", "V21"), 0) << transferencia.UltimoErro().toStdString();
    };
    espelho(3, 700, "F");
    espelho(4, 701, "A");
    faturaECancela();
    EXPECT_EQ(db.Rows("select REVENDA from FAT_MOVIMENTO_ITEM where TIPO_TRANSACAO = 'T01' order by REVENDA"),
              QStringList({"3", "4"}));
    EXPECT_EQ(db.Rows("select count(*) from OFI_FICHA_MOVIMENTO"), QStringList({"0"}));
    espelho(2, 700, "A");
    faturaECancela();
    EXPECT_EQ(db.Rows("select REVENDA, STATUS from FAT_MOVIMENTO_CAPA order by REVENDA"),
              QStringList({"1|C", "3|F", "4|A"}));
    EXPECT_EQ(db.Rows("select REVENDA from FAT_MOVIMENTO_ITEM where TIPO_TRANSACAO = 'T01' order by REVENDA"),
              QStringList({"3", "4"}));
}

// Billing closes the counter attendance when called from the counter, the tax-substitution screen or with no
// origin; another caller closes it itself.
TEST_F(EstoqueNota, OrigemDecideOFechamentoDoBalcao)
{
    db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 77, 'P')");
    const struct
    {
        QString origem;
        QString situacao;
    } casos[] = {{"", "F"}, {"null", "F"}, {"ST", "F"}, {"ATENDIMENTOBALCAO", "F"}, {"VEICULOS", "A"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.origem.toStdString());
        db->Execute("update CAC_CONTATO set SITUACAO = 'A'");
        ASSERT_EQ(Movimenta("N", "V21", 700, "1", caso.origem), 0) << estoque.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows("select SITUACAO from CAC_CONTATO"), QStringList({caso.situacao}));
        ASSERT_EQ(Movimenta("C", "V21", 700, "1", caso.origem), 0) << estoque.UltimoErro().toStdString();
    }
}

// An invoice of goods held for others numbers the item's movement only when the caller lets it touch the quantity
// held for others, whether that quantity then moves (an entry) or not (a sale that is not the counter's).
TEST_F(EstoqueNota, PertenceTerceirosNumeraOMovimentoComAPermissao)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)"
           " values ('E22', 'ENTRADA DE TERCEIROS', 'E', 'P');"
           "insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)"
           " values ('S22', 'REMESSA DE TERCEIROS', 'S', 'R');"
           "update PEC_ITEM_REVENDA set QTD_PERTENCE_TERCEIROS = 0");
    const struct
    {
        QString tipo;
        bool permite;
        QString esperado;
    } casos[] = {{"E22", false, "0|0"}, {"E22", true, "1|2"}, {"S22", false, "0|0"}, {"S22", true, "1|0"}};
    int numero = 800;
    for (const auto& caso : casos) {
        SCOPED_TRACE((caso.tipo + (caso.permite ? " permite" : " sem permissão")).toStdString());
        db.Run("update PEC_ITEM_REVENDA set ORDEM_TRANSACAO = 0, QTD_PERTENCE_TERCEIROS = 0");
        Nota(++numero, caso.tipo, 2);
        ASSERT_EQ(estoque.AtualizaEstoqueNotaFiscal(db, {.empresa = 1,
                                                         .revenda = 1,
                                                         .numeroNota = double(numero),
                                                         .serie = "1",
                                                         .tipoTransacao = caso.tipo,
                                                         .contador = 1,
                                                         .dataHora = QDateTime::currentDateTime(),
                                                         .atualizaPertenceTerceiros = caso.permite}),
                  0)
            << estoque.UltimoErro().toStdString();
        EXPECT_EQ(
            db.Rows("select ORDEM_TRANSACAO, QTD_PERTENCE_TERCEIROS from PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
            QStringList({caso.esperado}));
    }
}

// At the "ZUDI" brand a cancelled sale takes its lines out of the week's demand under the item their stock moved
// under: item 2 sold as item 1 lowers item 1's week, and item 2's stays as it was.
TEST_F(EstoqueNota, EstornoDaDemandaSemanalPeloItemSubstituto)
{
    db.Run("insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 2, 1);"
           "update FAT_TIPO_TRANSACAO set ATUALIZA_DEMANDA = 'S' where TIPO_TRANSACAO = 'V21';"
           "insert into TOY_DATA_SEMANA (DATA, SEMANA) values (current_date, 10);"
           "insert into TOY_DEMANDA_SEMANA (EMPRESA, REVENDA, ITEM_ESTOQUE, ANO_SEMANA, DEMANDA, FREQUENCIA)"
           " select 1, 1, ITEM_ESTOQUE, extract(year from current_date) * 100 + 10, 20, 5 from PEC_ITEM_ESTOQUE");
    TdmEstoquePecasServer zudi{Contexto("ZUDI"), funcoes.Tributos().MediaImpostos()};
    ASSERT_EQ(Movimenta(zudi, 700, "N", "V21"), 0) << zudi.UltimoErro().toStdString();
    ASSERT_EQ(Movimenta(zudi, 700, "C", "V21"), 0) << zudi.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, DEMANDA, FREQUENCIA from TOY_DEMANDA_SEMANA order by ITEM_ESTOQUE"),
              QStringList({"1|16|3", "2|20|5", "3|18|4"}));
}
