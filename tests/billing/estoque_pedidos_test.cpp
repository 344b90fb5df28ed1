#include "estoque_nota_fixture.h"

namespace {

// An entry of two lines against purchase order 40: it lowers what is on order, closes or advances the order's lines
// and serves the customers waiting for item 1 oldest first: 4 received serve contact 90's 3 in full and contact 91's 2
// in part. Each contact's clerk hears of it, and the parts desk gets copies; the two notices to the same clerk are a
// second apart. Cancelling takes the receipt back off the order.
TEST_F(EstoqueNota, RecebimentoDePedidoServePendenciasPorIdade)
{
    PedidoComPendencias();
    const QString Itens = "select ITEM_ESTOQUE, QTD_CONTABIL, QTD_PEDIDA from PEC_ITEM_REVENDA where REVENDA = 1"
                          " order by ITEM_ESTOQUE";
    const QString Pedido = "select ITEM_ESTOQUE, QTDE_BAIXADA, SITUACAO, DTA_BAIXA - current_date from PEC_ITEM_PEDIDO"
                           " order by ORDEM";

    ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|14|2", "2|6|0", "3|2|0"}));
    EXPECT_EQ(db.Rows(Pedido), QStringList({"1|4|2|0", "2|4|3|0"}));
    EXPECT_EQ(db.Rows("select CONTATO, STATUS_PROVIDENCIA, DTA_ULT_ALT is not null from OFI_PECA_PENDENTE"
                      " order by CONTATO"),
              QStringList({"90|5|S", "91|6|S"}));
    const QString texto =
        "ITEM [A1 - FILTRO] DO PEDIDO [40] PENDENTE CONFORME CONTATO [%1] EMP/REV [1/1] CLIENTE [JOSE]"
        " DEU ENTRADA %2NO ESTOQUE.";
    EXPECT_EQ(
        db.Rows("select USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO from GER_MENSAGEM"
                " order by DTA_MENSAGEM desc, USUARIO_DESTINO"),
        QStringList({"3|5|CHEGADA DE ITEM PENDENTE EMP/REV: 1/1|" + texto.arg(90).arg("") + "|N",
                     "3|6|CHEGADA DE ITEM PENDENTE EMP/REV: 1/1|" + texto.arg(90).arg("") + "|N",
                     "3|5|CHEGADA PARCIAL DE ITEM PENDENTE EMP/REV: 1/1|" + texto.arg(91).arg("PARCIAL ") + "|N",
                     "3|6|CHEGADA PARCIAL DE ITEM PENDENTE EMP/REV: 1/1|" + texto.arg(91).arg("PARCIAL ") + "|N"}));
    EXPECT_EQ(db.Rows("select count(distinct DTA_MENSAGEM), datediff(second from min(DTA_MENSAGEM) to"
                      " max(DTA_MENSAGEM)) from GER_MENSAGEM"),
              QStringList({"2|1"}));

    ASSERT_EQ(Movimenta("C", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), QStringList({"1|10|6", "2|5|1", "3|2|0"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTDE_BAIXADA, SITUACAO, DTA_BAIXA from PEC_ITEM_PEDIDO order by ORDEM"),
              QStringList({"1|0|0|null", "2|3|2|" + QDate::currentDate().toString("dd/MM/yyyy")}));
}

// Contact 90 (the oldest) waits for 1 and then 5 of item 1, contact 91 for 2; 2 of the order had come before. The 4
// received take contact 90's rows in turn: the first in full, and the second, larger than the 3 left, in part.
TEST_F(EstoqueNota, LinhasDoContatoServidasPorVez)
{
    PedidoComPendencias();
    db.Run("update PEC_ITEM_PEDIDO set QTDE_BAIXADA = 2 where ITEM_ESTOQUE = 1;"
           "update OFI_PECA_PENDENTE set QUANTIDADE = 1 where CONTATO = 90;"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 2, 1, 40, 1, 5, '3')");
    ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select CONTATO, CONTADOR, STATUS_PROVIDENCIA from OFI_PECA_PENDENTE order by CONTATO, CONTADOR"),
              QStringList({"90|1|5", "90|2|6", "91|1|3"}));
}

// The two-line receipt against order 40 moves the stock value and stamps the entry dates and the last entry's unit
// cost; cancelling it and excluding it take the value back and leave the dates and the cost as the entry set them.
// Item 2's line has no cost without withheld ICMS, so that value moves by a cent.
TEST_F(EstoqueNota, RecebimentoFaturadoCanceladoEExcluido)
{
    PedidoComPendencias();
    db.Run("update PEC_ITEM_REVENDA set DTA_PRIM_ENTRADA = '1900-01-01', DTA_ULT_ENTRADA = '2025-06-30',"
           " CUS_ULT_ENTRADA = 7");
    const QString Itens = "select ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, VAL_ESTOQUE_SEM_ICMSRET, CUS_ULT_ENTRADA,"
                          " DTA_ULT_ENTRADA = current_date, DTA_PRIM_ENTRADA = current_date from PEC_ITEM_REVENDA"
                          " where REVENDA = 1 order by ITEM_ESTOQUE";
    const QStringList faturado = {"1|14|110|110|2,5|S|S", "2|6|59|50,01|9|S|S", "3|2|30|30|7|N|N"};
    const QStringList revertido = {"1|10|100|100|2,5|S|S", "2|5|50|50|9|S|S", "3|2|30|30|7|N|N"};
    ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), faturado);
    ASSERT_EQ(Movimenta("C", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), revertido);

    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'A'");
    ASSERT_EQ(Movimenta("N", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), faturado);
    ASSERT_EQ(Movimenta("E", "C01", 990, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Itens), revertido);
    EXPECT_EQ(db.Rows("select NUMERO_NOTA_FISCAL from FAT_MOVIMENTO_CAPA"), QStringList({"700"}));
}

// The customer waiting for an arrived part is told by SMS: the arrival records the SMS contact, composed from the
// dealership's letter for requested parts, beside the notice to the seller. A customer who takes no SMS is not told.
TEST_F(EstoqueNota, ChegadaRegistraOContatoSms)
{
    db.Run("update PEC_ITEM_ESTOQUE set DES_ITEM_ESTOQUE = 'FILTRO' where ITEM_ESTOQUE = 1;"
           "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA)"
           " values (1, 1, 40, 1, 1, 6, 0);"
           "insert into FAT_CLIENTE (CLIENTE, NOME, ACEITA_SMS, PAIS_CELULAR, DDD_CELULAR, CELULAR) values (10,"
           " 'JOSE', 'S', 55, 51, 999990000);"
           "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, USUARIO_ABRIU) values (1, 1, 90, 10, 5);"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 1, 1, 40, 1, 2, '3');"
           "insert into CAC_PARAMETRO (EMPRESA, REVENDA, ENVIAR_MENSAGEM_SMS, SMS_PECA_REQ, SMS_PECA_REQ_CARTA,"
           " TIPO_CONTATO_SMS, SUB_TIPO_CONTATO_SMS, FORMA_CONTATO_SMS, ORIGEM_TRAFEGO_SMS) values (1, 1, 'S', 'S',"
           " 3, 5, 6, 7, 8);"
           "insert into CAC_TEXTO_CARTA (EMPRESA, TEXTO_CARTA, TEXTO) values (1, 3, 'Chegou sua peca <DES ITEM"
           " ESTOQUE>.')");
    Nota(992, "C01", 2, "USUARIO = 3", "PEDIDO = 40, REVENDA_PEDIDO = 1");
    const QString Sms = "select CLIENTE, TIPO_SMS, DES_CONTATO, DDD_CELULAR_SMS, CELULAR_SMS, TIPO_CONTATO, ORIGEM"
                        " from CAC_CONTATO where CONTATO <> 90";
    ASSERT_EQ(Movimenta(estoque, 992), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select USUARIO_DESTINO, ASSUNTO from GER_MENSAGEM"),
              QStringList({"5|CHEGADA DE ITEM PENDENTE EMP/REV: 1/1"}));
    EXPECT_EQ(db.Rows(Sms), QStringList({"10|P|Chegou sua peca FILTRO.|51|999990000|5|A"}));

    db.Run("delete from CAC_CONTATO where CONTATO <> 90; update FAT_CLIENTE set ACEITA_SMS = 'N';"
           "update FAT_MOVIMENTO_CAPA set STATUS = 'A' where NUMERO_NOTA_FISCAL = 992;"
           "update OFI_PECA_PENDENTE set STATUS_PROVIDENCIA = '3'");
    ASSERT_EQ(Movimenta(estoque, 992), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select count(*) from GER_MENSAGEM"), QStringList({"2"}));
    EXPECT_TRUE(db.Rows(Sms).isEmpty());
}

// A purchase against an order is checked against the maker's expected price: Ford's loyalty cost (100.00 less 10%
// loyalty and 5% batch discount: 85.50) or GM's alternative price (90.00 less the 5%): 2 units at 172.00 are 1.00
// above 171.00, beyond the tolerance of 0.50, and the buyer's user is told; 171.40 is within it.
TEST_F(EstoqueNota, DivergenciaDePrecoDaMontadora)
{
    db.Run("insert into GER_REVENDA (EMPRESA, REVENDA, MARCA) values (1, 1, 'FORD');"
           "update PEC_ITEM_ESTOQUE set DES_ITEM_ESTOQUE = 'FILTRO', ITEM_EDICAO = 'A-1', MARCA = 'FORD',"
           " PRECO_A_VISTA = 100, ALIQUOTA_IPI = 0, BASE_PIS = 1, BASE_COFINS = 1, PRECO_ALTERNATIVO = 90"
           " where ITEM_ESTOQUE = 1;"
           "insert into FOR_PARAMETRO (EMPRESA, REVENDA, PERC_FIDELIDADE, FAT_AJUSTE_SP, TOLERANCIA_FP9, USU_EMAIL_FP9)"
           " values (1, 1, 10, 1, 0.5, 9);"
           "insert into GMC_PARAMETRO (EMPRESA, REVENDA, TOLERANCIA_NP, USU_EMAIL_NP) values (1, 1, 0.5, 9);"
           "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA,"
           " PERC_DESC_LOTE_ECONOMICO) values (1, 1, 40, 1, 1, 10, 0, 5)");
    Nota(991, "C01", 2, "USUARIO = 3", "PEDIDO = 40, REVENDA_PEDIDO = 1, VAL_TOTAL_NOTA_ITEM = 172");
    const auto recebe = [&] { return Movimenta(estoque, 991); };
    const QString Avisos = "select USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM from GER_MENSAGEM";
    const QString texto = "DIVERGÊNCIA DE VALORES NA NOTA FISCAL 991 - 1\n\nITEM A-1 - FILTRO\n\nVALOR DA NOTA"
                          " FISCAL 172,00\n\nVALOR CALCULADO PELO SISTEMA 171,00\n\nVALOR DA DIFERENÇA 1,00\n\n"
                          "VALOR DE TOLERÂNCIA 0,50";
    for (const QString marca : {"FORD", "GM"}) {
        SCOPED_TRACE(marca.toStdString());
        db->Execute("update GER_REVENDA set MARCA = ?", {marca});
        {
            Transaction desfeita(db);
            ASSERT_EQ(recebe(), 0) << estoque.UltimoErro().toStdString();
            EXPECT_EQ(db.Rows(Avisos), QStringList({"3|9|DIVERGÊNCIA DE VALORES ENTR. PEÇAS " + marca + "|" + texto}));
        }
        Transaction desfeita(db);
        db.Run("update FAT_MOVIMENTO_ITEM set VAL_TOTAL_NOTA_ITEM = 171.4 where NUMERO_NOTA_FISCAL = 991");
        ASSERT_EQ(recebe(), 0) << estoque.UltimoErro().toStdString();
        EXPECT_TRUE(db.Rows(Avisos).isEmpty());
    }
    // The amounts show thousands separators, the tolerance none.
    db.Run("update GMC_PARAMETRO set TOLERANCIA_NP = 1000;"
           "update FAT_MOVIMENTO_ITEM set VAL_TOTAL_NOTA_ITEM = 3172 where NUMERO_NOTA_FISCAL = 991");
    ASSERT_EQ(recebe(), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select MENSAGEM from GER_MENSAGEM"),
              QStringList({"DIVERGÊNCIA DE VALORES NA NOTA FISCAL 991 - 1\n\nITEM A-1 - FILTRO\n\nVALOR DA NOTA FISCAL"
                           " 3.172,00\n\nVALOR CALCULADO PELO SISTEMA 171,00\n\nVALOR DA DIFERENÇA 3.001,00\n\n"
                           "VALOR DE TOLERÂNCIA 1000,00"}));
}

// Two lines of 3 and 1 against order 40 arrive for a workshop request of 3 (older) and a counter request of 2: the
// work order gets its 3 as a part line, the counter attendance the 1 that is left and stays partly served.
// Excluding the entry takes both allocations back and the requests wait again.
TEST_F(EstoqueNota, PendenciasAlocadasEDesfeitas)
{
    PendenciasDeOficinaEBalcao();
    const QString Item = "select QTD_CONTABIL, QTD_ORCADA, QTD_NEGOCIACAO from PEC_ITEM_REVENDA where REVENDA = 1 and"
                         " ITEM_ESTOQUE = 1";
    const QString Pendentes = "select CONTATO, STATUS_PROVIDENCIA, DTA_CONCLUSAO is null from OFI_PECA_PENDENTE"
                              " order by CONTATO";
    const QString Oficina = "select QTD_ALOCADA, SITUACAO from OFI_PECA_SOLICITADA";
    const QString PecasOs = "select NRO_OS, NRO_LANCAMENTO, NRO_LANCAMENTO_SOL, QUANTIDADE, VAL_UNITARIO, VENDEDOR,"
                            " TIPO_SERVICO, TIPO_LANCAMENTO, SITUACAO from OFI_PECA_OS";
    const QString Balcao = "select COMPROMETIDO, QTDE_COMPROMETIDA, QTDE_DISPONIVEL, VAL_TOTAL from PEC_PECA_BALCAO";

    ASSERT_EQ(Movimenta("N", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"14|3|1"}));
    EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|7|N", "91|6|S"}));
    EXPECT_EQ(db.Rows(Oficina), QStringList({"3|2"}));
    EXPECT_EQ(db.Rows(PecasOs), QStringList({"12|1|1|3|20|8|2|1|A"}));
    EXPECT_EQ(db.Rows(Balcao), QStringList({"S|1|11|30"}));

    ASSERT_EQ(Movimenta("E", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"10|0|0"}));
    EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|3|S", "91|3|S"}));
    EXPECT_EQ(db.Rows(Oficina), QStringList({"0|4"}));
    EXPECT_TRUE(db.Rows(PecasOs).isEmpty());
    EXPECT_EQ(db.Rows(Balcao).value(0).section('|', 0, 1), "N|0");
}

// A workshop request whose request line is gone has no price, seller or service kind for a part line: the arrival
// closes it, as for a closed work order, and puts nothing on the order; the counter attendance is served as ever.
TEST_F(EstoqueNota, PendenciaSemALinhaDaSolicitacaoEConcluida)
{
    PendenciasDeOficinaEBalcao();
    db.Run("delete from OFI_PECA_SOLICITADA");
    ASSERT_EQ(Movimenta("N", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select CONTATO, STATUS_PROVIDENCIA, DTA_CONCLUSAO is null from OFI_PECA_PENDENTE"
                      " order by CONTATO"),
              QStringList({"90|8|N", "91|6|S"}));
    EXPECT_EQ(db.Rows("select count(*) from OFI_PECA_OS"), QStringList({"0"}));
}

// The same entry under the code of item 2, for which item 1 stands: the requests of item 1 that its arrival marks
// are the ones allocated, to the work order and the counter attendance alike.
TEST_F(EstoqueNota, ChegadaSobOCodigoSubstituidoAlocaAsPendencias)
{
    PendenciasDeOficinaEBalcao();
    db.Run("insert into PEC_ITEM_RELACAO (EMPRESA, ITEM_PUBLICO, ITEM_ESTOQUE) values (1, 2, 1);"
           "update FAT_MOVIMENTO_ITEM set ITEM_ESTOQUE = 2 where NUMERO_NOTA_FISCAL = 985");
    ASSERT_EQ(Movimenta("N", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTD_CONTABIL, QTD_ORCADA, QTD_NEGOCIACAO from PEC_ITEM_REVENDA where"
                      " REVENDA = 1 and ITEM_ESTOQUE in (1, 2) order by ITEM_ESTOQUE"),
              QStringList({"1|14|3|1", "2|5|0|0"}));
    EXPECT_EQ(db.Rows("select CONTATO, STATUS_PROVIDENCIA from OFI_PECA_PENDENTE order by CONTATO"),
              QStringList({"90|7", "91|6"}));
    EXPECT_EQ(db.Rows("select NRO_OS, ITEM_ESTOQUE, QUANTIDADE from OFI_PECA_OS"), QStringList({"12|1|3"}));
    EXPECT_EQ(db.Rows("select COMPROMETIDO, QTDE_COMPROMETIDA from PEC_PECA_BALCAO"), QStringList({"S|1"}));
}

// Entry 985 brings 3 for work order 12 (contact 90, the older), entry 986 then 2 for counter attendance 91, on a
// processing date of their own. Excluding either takes back only what that entry gave (and puts its quantity back
// on order): the other contact's request, request line, part line and counter line stay as they were. The counter
// line shows the parts library's available quantity of the moment: (15 in stock + 1 still on order) - 3 budgeted is
// 13, where the availability check's own sum, without what is on order, would give 12; excluding 986 shows it before
// the 2 negotiated are released, (15 + 1) - (3 + 2).
TEST_F(EstoqueNota, ExclusaoDesfazSoOQueAEntradaAlocou)
{
    PendenciasDeOficinaEBalcao();
    db.Run("delete from FAT_MOVIMENTO_ITEM where NUMERO_NOTA_FISCAL = 985 and ORDEM = 2;"
           "update PEC_ITEM_REVENDA set QTD_PEDIDA = 6 where ITEM_ESTOQUE = 1;"
           "update PEC_PECA_BALCAO set CONTATO_BOUTIQUE = 'N'");
    Nota(986, "C01", 2, {}, "PEDIDO = 40, REVENDA_PEDIDO = 1, CONFERENCIA = 'N'");
    TContextoEstoque contexto = Contexto();
    contexto.dataProcessamento = QDate(2026, 3, 2);
    TdmEstoquePecasServer servidor{contexto, funcoes.Tributos().MediaImpostos()};
    const QString Item = "select QTD_CONTABIL, QTD_PEDIDA, QTD_ORCADA, QTD_ALOCADA, QTD_NEGOCIACAO from"
                         " PEC_ITEM_REVENDA where REVENDA = 1 and ITEM_ESTOQUE = 1";
    const QString Pendentes = "select CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO, QUANTIDADE,"
                              " STATUS_PROVIDENCIA, NRO_OS, NRO_SOLICITACAO, NRO_LANCAMENTO, DTA_ULT_ALT,"
                              " DTA_CONCLUSAO from OFI_PECA_PENDENTE order by CONTATO";
    const QString Solicitada = "select CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE, QUANTIDADE,"
                               " QTD_ALOCADA, SITUACAO from OFI_PECA_SOLICITADA";
    const QString PecasOs = "select NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO_SOL, ITEM_ESTOQUE,"
                            " QUANTIDADE, VAL_UNITARIO, VENDEDOR, TIPO_SERVICO, TIPO_LANCAMENTO, SITUACAO"
                            " from OFI_PECA_OS";
    const QString Balcao = "select ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE, COMPROMETIDO, QTDE_COMPROMETIDA,"
                           " QTDE_DISPONIVEL, VAL_TOTAL from PEC_PECA_BALCAO";
    const auto estado = [&] {
        return QStringList() << db.Rows(Item) << db.Rows(Pendentes) << db.Rows(Solicitada) << db.Rows(PecasOs)
                             << db.Rows(Balcao);
    };
    const QString oficinaAlocada = "90|1|1|40|1|3|7|12|1|1|02/03/2026|02/03/2026";
    const QString oficinaEsperando = "90|1|1|40|1|3|3|12|1|1|02/03/2026|null";
    const QString balcaoAlocado = "91|1|1|40|1|2|7|null|null|1|02/03/2026|02/03/2026";
    const QString balcaoEsperando = "91|1|1|40|1|2|3|null|null|1|02/03/2026|null";
    const QString linhaOs = "12|1|90|1|1|1|3|20|8|2|1|A";

    ASSERT_EQ(Movimenta(servidor, 985), 0) << servidor.UltimoErro().toStdString();
    ASSERT_EQ(Movimenta(servidor, 986), 0) << servidor.UltimoErro().toStdString();
    EXPECT_EQ(estado(), QStringList({"15|1|3|0|2", oficinaAlocada, balcaoAlocado, "90|1|1|1|3|3|2", linhaOs,
                                     "91|1|1|2|S|2|13|30"}));
    EXPECT_EQ(geral.Pecas().OS().MovimentaItem(db, 1, 1, 1, "DISPONIVEL", "BALCAO", 0, false), 11);
    {
        Transaction desfeita(db);
        ASSERT_EQ(Movimenta(servidor, 986, "E"), 0) << servidor.UltimoErro().toStdString();
        EXPECT_EQ(estado(), QStringList({"13|3|3|0|0", oficinaAlocada, balcaoEsperando, "90|1|1|1|3|3|2", linhaOs,
                                         "91|1|1|2|N|0|11|30"}));
    }
    ASSERT_EQ(Movimenta(servidor, 985, "E"), 0) << servidor.UltimoErro().toStdString();
    EXPECT_EQ(estado(),
              QStringList({"12|4|0|0|2", oficinaEsperando, balcaoAlocado, "90|1|1|1|3|0|4", "91|1|1|2|S|2|13|30"}));
}

// The warranty part of work order 12 is closed while the order itself is open: the arrival finds the work order
// closed for the request, and excluding the entry puts the request back to waiting by the same rule.
TEST_F(EstoqueNota, ExclusaoVeAOrdemFechadaPeloTipoDeServico)
{
    PendenciasDeOficinaEBalcao();
    db.Run("update OFI_SOLICITACAO set TIPO_SERVICO_OS = 'G';"
           "update OFI_ORDEM_SERVICO set SERVICO_GARANTIA = 2");
    const QString Pendentes = "select CONTATO, STATUS_PROVIDENCIA from OFI_PECA_PENDENTE order by CONTATO";
    ASSERT_EQ(Movimenta("N", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|8", "91|6"}));
    EXPECT_EQ(db.Rows("select QTD_ALOCADA, SITUACAO from OFI_PECA_SOLICITADA"), QStringList({"0|4"}));
    ASSERT_EQ(Movimenta("E", "C01", 985, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|3", "91|3"}));
}

// An engine maker's dealership: the arrival served to a counter attendance that came from the maker's ordering
// service lowers that order's back-order, moves what arrived to selection, and closes the attendance's counter line
// and, with nothing left waiting, the attendance.
TEST_F(EstoqueNota, ChegadaBaixaOPedidoDaIntegracao)
{
    db.Run(
        "insert into OFI_PARAMETRO (EMPRESA, REVENDA, ATUALIZAR_ITEM_PENDENTE) values (1, 1, 'S');"
        "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA)"
        " values (1, 1, 40, 1, 1, 10, 0);"
        "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 91, 'P');"
        "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, PEDIDO_PARTNET, PEDIDO_DRAVEL, SITUACAO)"
        " values (1, 1, 91, 'PN-1', 'DR-7', 1);"
        "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_UNITARIO)"
        " values (1, 1, 91, 1, 1, 2, 15);"
        "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
        " QUANTIDADE, STATUS_PROVIDENCIA, NRO_LANCAMENTO, DTA_INCLUSAO)"
        " values (1, 1, 91, 1, 1, 40, 1, 2, '3', 1, '2026-02-01');"
        "insert into CUM_PARTNET (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO, QTD_ATENDIDA,"
        " QTD_SELECAO) values (1, 1, 'PN-1', 1, 9, 0, 0)");
    Nota(985, "C01", 2, {}, "PEDIDO = 40, REVENDA_PEDIDO = 1, CONFERENCIA = 'N'");
    TdmEstoquePecasServer cummins{Contexto("CUMI"), funcoes.Tributos().MediaImpostos()};
    const QString Integracao = "select NUMERO_NOTA_SAIDA, ROMANEIO, QUANTIDADE_BO, QTD_SELECAO, SITUACAO_ITEM from"
                               " CUM_DRAVEL_PEDIDO_ITENS";
    // The order's remaining back-order: 5 - 2 leaves 3 waiting; 2 - 2 serves it whole, selecting what it still
    // had beyond what was served.
    const struct
    {
        int bo, atendida;
        QString integracao;
    } casos[] = {{5, 0, "null|null|3|2|B"}, {2, 1, "null|null|0|1|S"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.bo);
        Transaction desfeita(db);
        db->Execute("insert into CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA,"
                    " PEDIDO, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO, QTD_ATENDIDA, QTD_SELECAO, SITUACAO_ITEM, ROMANEIO)"
                    " values (1, 1, 300, '1', 'DR-7', 1, ?, ?, 0, 'B', 12)",
                    {caso.bo, caso.atendida});
        ASSERT_EQ(Movimenta(cummins, 985), 0) << cummins.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows(Integracao), QStringList({caso.integracao}));
        EXPECT_EQ(db.Rows("select QUANTIDADE_BO from CUM_PARTNET"), QStringList({"9"}));
        EXPECT_EQ(db.Rows("select QTD_CONTABIL, QTD_NEGOCIACAO, QTD_COMPROMETIDA from PEC_ITEM_REVENDA where"
                          " ITEM_ESTOQUE = 1"),
                  QStringList({"12|0|2"}));
        EXPECT_EQ(db.Rows("select STATUS_PROVIDENCIA from OFI_PECA_PENDENTE"), QStringList({"7"}));
        EXPECT_TRUE(db.Rows("select * from PEC_PECA_BALCAO").isEmpty());
        EXPECT_EQ(db.Rows("select SITUACAO from OFI_ATENDIMENTO"), QStringList({"9"}));
    }
}

// A Renault warranty order: a request marked without stock books the part onto the work order at once, in stock and
// budgeted, as factory warranty ("GF") since the request names no kind of service, and its cancellation takes both
// back; order type 480 moves the manufacturing quantity instead of the
// accounting one and is not refused for lack of stock.
TEST_F(EstoqueNota, GarantiaRenaultSegueASolicitacao)
{
    db.Run(
        "insert into REN_PARAMETRO (EMPRESA, REVENDA, NOVA_GARANTIA) values (1, 1, 'S');"
        "insert into PEC_PEDIDO (EMPRESA, REVENDA, PEDIDO, TIPO_PEDIDO) values (1, 1, 50, 'G');"
        "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA,"
        " CONTATO, NRO_OS, TIPO_PEDIDO_RENAULT) values (1, 1, 50, 1, 1, 2, 0, 90, 12, 100);"
        "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR) values (1, 1, 90, 8);"
        "insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE,"
        " QUANTIDADE, QTD_ALOCADA, SITUACAO, VAL_UNITARIO, SEM_ESTOQUE) values (1, 1, 90, 1, 1, 1, 2, 0, 4, 20, 'S');"
        "update PEC_ITEM_REVENDA set QTD_FABRICACAO = 3 where ITEM_ESTOQUE = 1");
    Nota(986, "C01", 2, {}, "PEDIDO = 50, REVENDA_PEDIDO = 1");
    TdmEstoquePecasServer renault{Contexto("RENA"), funcoes.Tributos().MediaImpostos()};
    const auto movimenta = [&](const QString& operacao) { return Movimenta(renault, 986, operacao); };
    const QString Item = "select QTD_CONTABIL, QTD_ORCADA, QTD_ALOCADA, QTD_FABRICACAO, VAL_ESTOQUE from"
                         " PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1";
    const QString Solicitada = "select SITUACAO, QTD_ALOCADA from OFI_PECA_SOLICITADA";
    const QString PecasOs = "select NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_LANCAMENTO_SOL, QUANTIDADE, VAL_UNITARIO,"
                            " VENDEDOR, TIPO_SERVICO, TIPO_LANCAMENTO, SITUACAO from OFI_PECA_OS";

    ASSERT_EQ(movimenta("N"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"12|2|0|3|110"}));
    EXPECT_EQ(db.Rows("select TIPO_PEDIDO_RENAULT, SEM_ESTOQUE from FAT_MOVIMENTO_ITEM where"
                      " NUMERO_NOTA_FISCAL = 986"),
              QStringList({"100|S"}));
    EXPECT_EQ(db.Rows(Solicitada), QStringList({"2|2"}));
    EXPECT_EQ(db.Rows(PecasOs), QStringList({"12|1|90|1|2|20|8|GF|1|A"}));

    ASSERT_EQ(movimenta("C"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"10|0|0|3|100"}));
    EXPECT_EQ(db.Rows(Solicitada), QStringList({"4|0"}));
    EXPECT_TRUE(db.Rows(PecasOs).isEmpty());

    db.Run("update PEC_ITEM_PEDIDO set TIPO_PEDIDO_RENAULT = 480; update OFI_PECA_SOLICITADA set SEM_ESTOQUE = 'N';"
           "update FAT_MOVIMENTO_CAPA set STATUS = 'A'");
    ASSERT_EQ(movimenta("N"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"10|0|0|1|110"}));
    // Less than the line is free: any other order would refuse the cancellation.
    db.Run("update PEC_ITEM_REVENDA set QTD_LITIGIO = 10.5 where ITEM_ESTOQUE = 1");
    ASSERT_EQ(movimenta("C"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows(Item), QStringList({"10|0|0|3|100"}));
    db.Run("update PEC_ITEM_PEDIDO set TIPO_PEDIDO_RENAULT = 100; update FAT_MOVIMENTO_CAPA set STATUS = 'A'");
    ASSERT_EQ(movimenta("N"), 0) << renault.UltimoErro().toStdString();
    EXPECT_EQ(movimenta("C"), 1);
}

// An internal-adjustment entry of a boutique contact against a Renault warranty order: order type 480 moves the
// manufacturing quantity alone, while other order types move the stock, the internal and the boutique quantities.
TEST_F(EstoqueNota, GarantiaDeFabricacaoSoMoveAFabricacao)
{
    AtendimentoBoutique();
    db.Run(
        "insert into REN_PARAMETRO (EMPRESA, REVENDA, NOVA_GARANTIA) values (1, 1, 'S');"
        "insert into PEC_PEDIDO (EMPRESA, REVENDA, PEDIDO, TIPO_PEDIDO) values (1, 1, 50, 'G');"
        "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA,"
        " CONTATO, NRO_OS) values (1, 1, 50, 1, 1, 2, 0, 90, 12);"
        "insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE,"
        " QUANTIDADE, QTD_ALOCADA, SITUACAO, VAL_UNITARIO, SEM_ESTOQUE) values (1, 1, 90, 1, 1, 1, 2, 0, 4, 20, 'N');"
        "update PEC_ITEM_REVENDA set QTD_FABRICACAO = 3 where ITEM_ESTOQUE = 1");
    Nota(986, "C01", 2, {}, "PEDIDO = 50, REVENDA_PEDIDO = 1", "AJMI");
    TdmEstoquePecasServer renault{Contexto("RENA"), funcoes.Tributos().MediaImpostos()};
    const struct
    {
        int tipoPedido;
        QString item;
    } casos[] = {{480, "10|1|6|0"}, {100, "12|3|8|2"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipoPedido);
        Transaction desfeita(db);
        db->Execute("update PEC_ITEM_PEDIDO set TIPO_PEDIDO_RENAULT = ?", {caso.tipoPedido});
        ASSERT_EQ(Movimenta(renault, 986, "N", "C01", "AJMI"), 0) << renault.UltimoErro().toStdString();
        EXPECT_EQ(db.Rows("select QTD_CONTABIL, QTD_FABRICACAO, QTD_BOUTIQUE, coalesce(QTD_MOV_INTERNA, 0) from"
                          " PEC_ITEM_REVENDA where ITEM_ESTOQUE = 1"),
                  QStringList({caso.item}));
    }
}

// An entry without an order tells of the requests waiting for the item at its own dealership only.
TEST_F(EstoqueNota, ChegadaSemPedidoSoDaRevenda)
{
    db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, USUARIO_ABRIU) values (1, 1, 90, 5);"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 1, 90, 1, 1, 1, 2, '3');"
           "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, REVENDA_PEDIDO,"
           " QUANTIDADE, STATUS_PROVIDENCIA) values (1, 2, 95, 1, 1, 2, 2, '3')");
    Nota(975, "C01", 1, "USUARIO = 3");
    ASSERT_EQ(Movimenta("N", "C01", 975, "1"), 0) << estoque.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select USUARIO_DESTINO, position('CONTATO [90]' in MENSAGEM) > 0 from GER_MENSAGEM"),
              QStringList({"5|S"}));
}

} // namespace

// Serving a maker's order archives the counter attendance while it still has lines of any item, so the old archive
// is purged even when the served item has no line of its own there.
TEST_F(EstoqueNota, PedidoDaIntegracaoPurgaOArquivoSemLinhaDoItem)
{
    db.Run(
        "insert into OFI_PARAMETRO (EMPRESA, REVENDA, ATUALIZAR_ITEM_PENDENTE) values (1, 1, 'S');"
        "insert into PEC_PARAMETRO (EMPRESA, REVENDA, CANCEL_NF_RET_PECAS_E_CONTATO) values (1, 1, 'S');"
        "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA)"
        " values (1, 1, 40, 1, 1, 10, 0);"
        "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 91, 'P');"
        "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, PEDIDO_DRAVEL, SITUACAO) values (1, 1, 91, 'DR-7', 1);"
        "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_UNITARIO)"
        " values (1, 1, 91, 1, 2, 2, 15);"
        "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
        " QUANTIDADE, STATUS_PROVIDENCIA, NRO_LANCAMENTO, DTA_INCLUSAO)"
        " values (1, 1, 91, 1, 1, 40, 1, 2, '3', 1, '2026-02-01');"
        "insert into CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE_CUMMINS, QUANTIDADE_BO,"
        " QTD_ATENDIDA, QTD_SELECAO, SITUACAO_ITEM) values (1, 1, 'DR-7', 1, 5, 0, 0, 'B');"
        "insert into PEC_PECA_BALCAO_NFEMITIDA (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)"
        " values (1, 1, 56, 1, 1, 10);"
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, STATUS, DTA_DOCUMENTO, CONTATO) values (1, 1, 656, '1', 'V21', 1, 'F', '2001-06-01', 56)");
    Nota(985, "C01", 2, {}, "PEDIDO = 40, REVENDA_PEDIDO = 1, CONFERENCIA = 'N'");
    TdmEstoquePecasServer cummins{Contexto("CUMI"), funcoes.Tributos().MediaImpostos()};
    ASSERT_EQ(Movimenta(cummins, 985), 0) << cummins.UltimoErro().toStdString();
    EXPECT_EQ(db.Rows("select QUANTIDADE_BO from CUM_DRAVEL_PEDIDO_ITENS"), QStringList({"3"}));
    EXPECT_EQ(db.Rows("select count(*) from PEC_PECA_BALCAO_NFEMITIDA"), QStringList({"0"}));
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE from PEC_PECA_BALCAO"), QStringList({"2"}));
}
