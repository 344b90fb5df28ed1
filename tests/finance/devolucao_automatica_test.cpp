#include "devolucao_fixture.h"
#include "finance/devolucao_automatica.h"
#include "suite/integracao_contabil01.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

const QString Devolucoes = "select TITULO, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO, DTA_DEVOLUCAO, OPERACAO, USUARIO,"
                           " HISTORICO from FIN_DEVOLUCAO where NRO_DEVOLUCAO > 1 or TIPO <> 'CR'";

TEST_F(DevolucaoAutomatica, AnInstalmentIsGivenBackUnderTheReturnNotesOperation)
{
    TTituloOrigem titulo = Titulo(60, "CR");
    titulo.valorDevolucao = 80;
    titulo.statusDevolucao = "DE";
    plano.titulosFatDupFinanADCR.push_back(titulo);
    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows(Devolucoes), QStringList({"60|CR|2|80|11/03/2024|900|3|Nota Fiscal Devolução: 1001\r\n"
                                                "Devolução efetuada no processo de devolução automática."}));
    EXPECT_EQ(db.Rows("select STATUS, DTA_ULTIMA_ALTERACAO from FIN_TITULO where TITULO = 60"),
              QStringList({"DE|15/03/2024"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_ORIGEM"), QStringList({"0"}));
}

TEST_F(DevolucaoAutomatica, ACardTitleGetsAReturnWithoutOperationAndAPaymentIsNumberedFromOne)
{
    TTituloOrigem cartao = Titulo(61, "CT");
    cartao.valorDevolucao = 90;
    cartao.statusDevolucao = "DE";
    TTituloOrigem semDevolver = cartao;
    semDevolver.titulo = 60;
    cartao.devolver = true;
    plano.titulosCartao = {cartao, semDevolver};
    TTituloOrigem pago = Titulo(61, "CT");
    pago.valorPagamento = 10;
    pago.statusDevolucao = "PP";
    TTituloOrigem milesimo = Titulo(60, "CR");
    milesimo.valorPagamento = milesimo.valorDevolucao = 0.001;
    plano.titulosFatDupFinanADCR = {pago, milesimo};
    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows("select TITULO, NRO_DEVOLUCAO, VAL_DEVOLUCAO, OPERACAO from FIN_DEVOLUCAO order by TITULO"),
              QStringList({"60|1|20|null", "61|1|90|null"}));
    EXPECT_EQ(db.Rows("select TITULO, NRO_PAGAMENTO, VAL_PAGAMENTO, TIPO_COBRANCA, DTA_PAGAMENTO, DTA_CONTABIL,"
                      " OPERACAO, REFCRUZADA, REVENDA_PAGAMENTO, USUARIO from FIN_TITULO_PAGAMENTO"),
              QStringList({"61|1|10|P|11/03/2024|11/03/2024|null|null|1|3"}));
    EXPECT_EQ(db.Rows("select count(*) from GER_OPERACAO"), QStringList({"0"}));
    EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO where TITULO = 61"), QStringList({"DE"}));
}

TEST_F(DevolucaoAutomatica, AFormulaTitleIsPostedUnderANewOperationAndNeedsACrossReference)
{
    TTituloOrigem formula = Titulo(60, "CR");
    formula.valorDevolucao = 50;
    formula.statusDevolucao = "PP";
    formula.devolver = true;
    plano.titulosFormulaCusteio.push_back(formula);
    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    const QString operacao = db.Rows("select OPERACAO from GER_OPERACAO").value(0);
    EXPECT_FALSE(operacao.isEmpty());
    EXPECT_EQ(db.Rows("select VAL_DEVOLUCAO, OPERACAO from FIN_DEVOLUCAO where NRO_DEVOLUCAO = 2"),
              QStringList({"50|" + operacao}));
    EXPECT_EQ(db.Rows(Lancamentos), QStringList({"D|" + operacao + "|800|4|55|P"}));

    db.Run("delete from CTB_REFCRUZADA_INTEGRACAO");
    TExecucaoIntegracao outra{db, contexto, mensagens.callback, nota};
    ASSERT_TRUE(CarregaInformacaoNota(outra, 1, 1, 500, {}));
    TNotaFiscalDevolucao semReferencia{outra};
    semReferencia.titulosFormulaCusteio.push_back(formula);
    semReferencia.ExecutaDevolucaoAutomatica(900);
    EXPECT_TRUE(outra.Erro());
    EXPECT_EQ(db.Rows("select count(*) from FIN_DEVOLUCAO"), QStringList({"2"}));
}

TEST_F(DevolucaoAutomatica, APaymentPostedToAccountingCarriesTheCrossReferencesOwnDealership)
{
    db.Run("update CTB_REFCRUZADA_INTEGRACAO set REVENDA_REFCRUZADA = 7");
    TTituloOrigem pago = Titulo(61, "CT");
    pago.valorPagamento = 30;
    pago.statusDevolucao = "PP";
    pago.integraPeloTitulo = true;
    plano.titulosFatDupFinanADCR.push_back(pago);
    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select TITULO, VAL_PAGAMENTO, REVENDA_PAGAMENTO, REVENDA_REFCRUZADA, REFCRUZADA"
                      " from FIN_TITULO_PAGAMENTO"),
              QStringList({"61|30|1|7|55"}));
}

TEST_F(DevolucaoAutomatica, NewTitlesOfOneKeyTakeConsecutiveInstalments)
{
    const TTituloDiferenca novo{
        .empresa = 1, .revenda = 1, .tipo = "CR", .titulo = 5, .duplicata = "01", .cliente = 10};
    TTituloDiferenca outro = novo;
    outro.cliente = 11;
    plano.titulosDiferenca = {novo, novo, novo, outro};
    plano.ExecutaDevolucaoAutomatica(900);
    QStringList parcelas;
    for (const TTituloDiferenca& titulo : plano.titulosDiferenca)
        parcelas << titulo.duplicata;
    EXPECT_EQ(parcelas, QStringList({"01", "02", "03", "01"}));
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows("select CLIENTE, DUPLICATA from FIN_TITULO where TITULO = 5 order by CLIENTE, DUPLICATA"),
              QStringList({"10|01", "10|02", "10|03", "11|01"}));
}

TEST_F(DevolucaoAutomatica, TheChequeConditionsTitleTakesTheKindOfTheNote)
{
    db.Run("update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 333.33, DTA_VENCIMENTO_CHEQUE = '2024-04-11',"
           " CAIXA = null; update FAT_MOVIMENTO_CAPA set TOT_NOTA_FISCAL = 1000, VAL_BASE_PIS_SUBTRIBUTA = 100"
           " where FATOPERACAO = 500;"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 7, '00', 10, 'AD', 1);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 8, '00', 10, 'AD', 1);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 1001, '01', 10, 'CR', 1);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 1001, '02', 10, 'CR', 1)");
    struct Caso
    {
        const char* preparo;
        const char* titulo;
    };
    const Caso casos[] = {
        // A sale's return: a receivable on the note's number, on the first free instalment.
        {"", "CR|R|1001|03|333,33|P|EM|11/04/2024|33,33|1"},
        // An entry note: a payable, also when the dealership names no kind.
        {"update FAT_TIPO_TRANSACAO set TIPO = 'E'", "CP|P|1001|01|333,33|P|EM|11/04/2024|33,33|1"},
        {"update FAT_TIPO_TRANSACAO set TIPO = 'E'; update FIN_PARAMETRO set TIPO_DEVOLUCAO_AUTOMATICA = 7",
         "CP|P|1001|01|333,33|P|EM|11/04/2024|33,33|1"},
        // An advance, numbered after the client's advances 7 and 8, is written as planned: "00".
        {"update FAT_TIPO_TRANSACAO set TIPO = 'E'; update FIN_PARAMETRO set TIPO_DEVOLUCAO_AUTOMATICA = 2",
         "AD|P|9|00|333,33|P|EM|11/04/2024|33,33|1"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.preparo);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        TExecucaoIntegracao run{db, contexto, mensagens.callback, nota};
        ASSERT_TRUE(CarregaInformacaoNota(run, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(run, 1, 1, 500, {}));
        run.bandeiras.incidePisSt = "S";
        TNotaFiscalDevolucao cheque{run};
        cheque.GeraTituloCheque();
        ASSERT_EQ(cheque.titulosDiferenca.size(), 1U);
        cheque.ExecutaDevolucaoAutomatica(900);
        EXPECT_FALSE(run.Erro());
        EXPECT_EQ(
            db.Rows("select TIPO, PAGAR_RECEBER, TITULO, DUPLICATA, VAL_TITULO, TIPO_COBRANCA, STATUS,"
                    " DTA_VENCIMENTO, BASE_PCC, CONDICAO from FIN_TITULO where VAL_TITULO > 1 and TITULO in (9, 1001)"),
            QStringList({caso.titulo}));
    }
}

TEST_F(DevolucaoAutomatica, TheLastTradeInChangeAdvanceLeavesTheCreditLeftOverAsATitle)
{
    // Two trade-in-change advances; 40.00 of the credit was not used by the note's titles.
    db.Run("update FAT_TIPO_TRANSACAO set TIPO = 'E'; update FAT_MOVIMENTO_CAPA set DTA_DOCUMENTO = '2024-03-10'"
           " where FATOPERACAO = 500;"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS)"
           " values (1, 1, 70, '00', 10, 'AD', 100, 'EM')");
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    execucao.totais.valorAdTroco = 40;
    TTituloOrigem adiantamento = Titulo(70, "AD");
    adiantamento.duplicata = "00";
    adiantamento.operacao = 0;
    adiantamento.valorPagamento = 100;
    TTituloOrigem semValor = adiantamento;
    semValor.devolucaoAutomatica = false;
    plano.adiantamentosTrocoNaTroca = {adiantamento, semValor};
    plano.ExecutaDevolucaoAutomatica(900);
    // Only the last advance of the list plans the title, and it is left out of the return.
    EXPECT_EQ(db.Rows("select TIPO, PAGAR_RECEBER, TITULO, DUPLICATA, VAL_TITULO, DTA_VENCIMENTO, HISTORICO"
                      " from FIN_TITULO where TITULO = 1001"),
              QStringList());
    plano.adiantamentosTrocoNaTroca = {semValor, adiantamento};
    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO, VAL_PAGAMENTO, OPERACAO from FIN_TITULO_PAGAMENTO order by NRO_PAGAMENTO"),
              QStringList({"1|100|1", "2|100|2"}));
    EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO where TITULO = 70"), QStringList({"PT"}));
    EXPECT_EQ(db.Rows("select TIPO, PAGAR_RECEBER, TITULO, DUPLICATA, VAL_TITULO, DTA_VENCIMENTO, HISTORICO"
                      " from FIN_TITULO where TITULO = 1001"),
              QStringList({"CP|P|1001|01|40|10/03/2024|Título gerado no processo de devolução automática referente"
                           " ao adiantamento de troco na troca 70 - 00"}));
}

TEST_F(DevolucaoAutomatica, TheCardConditionIsSpreadOverTheReturnedCardTitles)
{
    // Card condition 3 of the returned note; its titles 81 and 82 of 100.00 each, and the return's condition of B.
    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'F' where FATOPERACAO = 400;"
           " insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, TIPO_CARTAO)"
           " values (1, 3, 'CARTAO', 'T', 'C');"
           " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)"
           " values (1, 1, 400, 3, 1, 200);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO,"
           " STATUS, CONDICAO) values (1, 1, 81, '01', 10, 'CT', 800, 100, 'EM', 3);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO,"
           " STATUS, CONDICAO) values (1, 1, 81, '02', 10, 'CT', 800, 100, 'PP', 3)");
    struct Caso
    {
        double condicao;
        const char* preparo;
        QStringList devolucoes;
        QStringList novos;
    };
    const Caso casos[] = {
        {150, "", {"01|100|DE", "02|50|PP"}, {}},
        {250, "", {"01|100|DE", "02|100|PT"}, {"CR|R|50"}},
        {200, "", {"01|100|DE", "02|100|PT"}, {}},
        // A real 9999.00 is spread like any other amount.
        {9999, "", {"01|100|DE", "02|100|PT"}, {"CR|R|9799"}},
        // A title already paid in full gets nothing.
        {150,
         "insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
         " VAL_PAGAMENTO) values (1, 1, 81, '01', 10, 'CT', 1, 100)",
         {"02|100|PT"},
         {"CR|R|50"}},
        // Without card titles nothing is planned, not even a title for the condition.
        {150, "delete from FIN_TITULO where TIPO = 'CT'", {}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.condicao);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        TExecucaoIntegracao run{db, contexto, mensagens.callback, nota};
        ASSERT_TRUE(CarregaInformacaoNota(run, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(run, 1, 1, 500, {}));
        run.Condicao().Define("VAL_OPERACAO_CONDICAO", caso.condicao);
        TNotaFiscalDevolucao cartao{run};
        cartao.CarregaTitulosCartao(400);
        QStringList devolucoes;
        for (const TTituloOrigem& titulo : cartao.titulosCartao)
            if (titulo.devolver)
                devolucoes
                    << QString("%1|%2|%3").arg(titulo.duplicata).arg(titulo.valorDevolucao).arg(titulo.statusDevolucao);
        EXPECT_EQ(devolucoes, caso.devolucoes);
        QStringList novos;
        for (const TTituloDiferenca& titulo : cartao.titulosDiferenca)
            novos << QString("%1|%2|%3").arg(titulo.tipo, titulo.pagarReceber).arg(titulo.valorTitulo);
        EXPECT_EQ(novos, caso.novos);
    }
}

TEST_F(DevolucaoAutomatica, AFormulaTitleIsReturnedWholeAndWhatWasPaidBecomesAPayable)
{
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, FATOPERACAO, VAL_TITULO,"
           " STATUS, ORIGEM_FORMULA_CUSTEIO, EXCLUI_TITULO_NA_DEVOLUCAO, ORIGEM)"
           " values (1, 1, 90, '01', 12, 'CR', 400, 1000, 'PP', 1, 'S', 4);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, FATOPERACAO, VAL_TITULO,"
           " STATUS, ORIGEM_FORMULA_CUSTEIO, EXCLUI_TITULO_NA_DEVOLUCAO)"
           " values (1, 1, 91, '01', 12, 'CR', 400, 500, 'EM', 1, 'N');"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
           " VAL_PAGAMENTO) values (1, 1, 90, '01', 12, 'CR', 1, 400)");
    plano.CarregaTitulosFormulaCusteio(400);
    ASSERT_EQ(plano.titulosFormulaCusteio.size(), 1U);
    const TTituloOrigem& titulo = plano.titulosFormulaCusteio.front();
    EXPECT_EQ(titulo.titulo, 90);
    EXPECT_TRUE(titulo.devolver);
    EXPECT_DOUBLE_EQ(titulo.valorDevolucao, 600);
    EXPECT_EQ(titulo.statusDevolucao, "PT");
    ASSERT_EQ(plano.titulosDiferenca.size(), 1U);
    const TTituloDiferenca& pagar = plano.titulosDiferenca.front();
    EXPECT_EQ(QString("%1|%2|%3|%4|%5|%6")
                  .arg(pagar.tipo, pagar.pagarReceber)
                  .arg(pagar.valorTitulo)
                  .arg(pagar.cliente)
                  .arg(pagar.origem)
                  .arg(pagar.refCruzada.value_or(-1)),
              "CP|P|400|12|4|55");
}

TEST_F(DevolucaoAutomatica, TradeInChangeAdvancesMakeTheCredit)
{
    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'F' where FATOPERACAO = 400;"
           " insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, DEVOLUCAO_AUTOMATICA)"
           " values (1, 4, 'TROCO', 'A', 'S');"
           " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)"
           " values (1, 1, 400, 4, 1, -300);"
           " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)"
           " values (1, 1, 400, 4, 2, -200);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)"
           " values (1, 1, 95, '00', 10, 'AD', 800, 300, 'EM');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)"
           " values (1, 1, 96, '00', 10, 'AD', 800, 200, 'EM');"
           // An advance that a receivable stands for is not change.
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)"
           " values (1, 1, 96, '00', 10, 'CR', 800, 200, 'EM')");
    plano.CarregaAdiantamentosTrocoNaTroca(400);
    ASSERT_EQ(plano.adiantamentosTrocoNaTroca.size(), 1U);
    EXPECT_EQ(plano.adiantamentosTrocoNaTroca.front().titulo, 95);
    EXPECT_TRUE(plano.adiantamentosTrocoNaTroca.front().devolucaoAutomatica);
    EXPECT_DOUBLE_EQ(execucao.totais.valorAdTroco, 300);
    db.Run("delete from FIN_TITULO where TIPO = 'CR' and TITULO = 96");
    TNotaFiscalDevolucao outro{execucao};
    outro.CarregaAdiantamentosTrocoNaTroca(400);
    EXPECT_EQ(outro.adiantamentosTrocoNaTroca.size(), 2U);
    EXPECT_DOUBLE_EQ(execucao.totais.valorAdTroco, 800);
}

TEST_F(DevolucaoAutomatica, AReturnPaidByCardIsPlannedAndWrittenInTheRun)
{
    // The return note, an entry of 150.00 by card, returns the sale's card title 81 of 100.00 (condition 3).
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)"
           " values ('D21', 'DEVOLUCAO', 'E', 'D');"
           " update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'D21', TOT_NOTA_FISCAL = 150 where FATOPERACAO = 500;"
           " update FAT_MOVIMENTO_CAPA set STATUS = 'F' where FATOPERACAO = 400;"
           " update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'T', DEVOLUCAO_AUTOMATICA = 'S' where CONDICAO = 1;"
           " update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 150, CAIXA = null where OPERACAO = 500;"
           " insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, TIPO_CARTAO)"
           " values (1, 3, 'CARTAO', 'T', 'C');"
           " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)"
           " values (1, 1, 400, 3, 1, 100);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO,"
           " STATUS, CONDICAO) values (1, 1, 81, '01', 10, 'CT', 800, 100, 'EM', 3)");
    TdmIntegracaoFinanceiraServer modulo{contexto};
    ASSERT_TRUE(modulo.IntegraFinanceiro(db, nota, mensagens.callback)) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select TITULO, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO, DTA_DEVOLUCAO, OPERACAO from FIN_DEVOLUCAO"
                      " where TIPO = 'CT'"),
              QStringList({"81|CT|1|100|11/03/2024|null"}));
    EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, TIPO, PAGAR_RECEBER, STATUS, VAL_TITULO, HISTORICO from FIN_TITULO"
                      " where TITULO in (81, 1001) order by TITULO"),
              QStringList({"81|01|CT|null|DE|100|null",
                           "1001|01|CP|P|EM|50|Título gerado no processo de devolução automática."}));
}

TEST_F(DevolucaoAutomatica, AnEmptyPlanWritesNothing)
{
    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows("select count(*) from FIN_DEVOLUCAO union all select count(*) from FIN_TITULO_PAGAMENTO"),
              QStringList({"1", "0"}));
}

TEST_F(DevolucaoAutomatica, TheCreditLeftOverByAReturnPaidInCashBecomesAPayableInTheSameRun)
{
    // The returned note 400 gave 50.00 of trade-in change (advance 95); the return note, an entry of 40.00, is paid
    // in cash, so none of the credit is spent by its conditions.
    db.Run(R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)
    values ('D21', 'DEVOLUCAO', 'E', 'D');
update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'D21', TOT_NOTA_FISCAL = 40, DTA_DOCUMENTO = '2024-03-10'
    where FATOPERACAO = 500;
update FAT_MOVIMENTO_CAPA set STATUS = 'F' where FATOPERACAO = 400;
update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 40 where OPERACAO = 500;
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, DEVOLUCAO_AUTOMATICA)
    values (1, 5, 'TROCO', 'A', 'S');
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)
    values (1, 1, 400, 5, 3, -50);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 95, '00', 10, 'AD', 800, 50, 'EM')
)");
    TdmIntegracaoFinanceiraServer modulo{contexto};
    const QString novos = "select TITULO, DUPLICATA, TIPO, PAGAR_RECEBER, STATUS, VAL_TITULO, DTA_VENCIMENTO"
                          " from FIN_TITULO where TITULO not in (60, 61) order by TITULO";
    {
        // The payable is the last title the run inserts; when it fails, the run is undone and says why.
        Transaction desfeita(db);
        int n = 0;
        int ultima = 0;
        {
            Transaction medida(db);
            db->SetTrace([&](const QString& sql) {
                ++n;
                if (sql.startsWith("insert into FIN_TITULO "))
                    ultima = n;
            });
            EXPECT_TRUE(modulo.IntegraFinanceiro(db, nota, mensagens.callback));
            db->SetTrace({});
        }
        mensagens.recebidas.clear();
        db->FailStatement(ultima);
        EXPECT_FALSE(modulo.IntegraFinanceiro(db, nota, mensagens.callback));
        db->FailStatement(0);
        EXPECT_EQ(mensagens.recebidas, QStringList({"mtError#$#Falha simulada do banco de dados."}));
        EXPECT_EQ(db.Rows(novos), QStringList({"95|00|AD|null|EM|50|null"}));
    }
    mensagens.recebidas.clear();
    ASSERT_TRUE(modulo.IntegraFinanceiro(db, nota, mensagens.callback)) << mensagens.recebidas.join('\n').toStdString();
    // The advance is paid its 50.00 and the 50.00 of credit left over is owed to the client as a payable.
    EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, TIPO, VAL_PAGAMENTO from FIN_TITULO_PAGAMENTO"),
              QStringList({"95|00|AD|50"}));
    EXPECT_EQ(db.Rows(novos),
              QStringList({"1|00|CX|P|PT|40|11/03/2024", "95|00|AD|null|PT|50|null", "1001|01|CP|P|EM|50|10/03/2024"}));
    EXPECT_EQ(db.Rows("select HISTORICO from FIN_TITULO where TITULO = 1001"),
              QStringList({"Título gerado no processo de devolução automática referente ao adiantamento de troco na"
                           " troca 95 - 00"}));
}

} // namespace
