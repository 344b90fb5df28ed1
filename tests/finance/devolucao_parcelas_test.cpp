#include "devolucao_fixture.h"
#include "finance/devolucao_automatica.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

// Instalment condition 4 of returned note 990, with its item row, and its instalments 01 to 03 of 100.00 each.
const char* const Parcelas = R"(
update FAT_MOVIMENTO_CAPA set STATUS = 'F' where FATOPERACAO = 400;
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ORDEM)
    values (1, 1, 990, '1', 'V21', 1, 1);
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 4, 'PARCELADO', 'F');
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)
    values (1, 1, 400, 4, 1, 300);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, CONDICAO)
    values (1, 1, 990, '01', 10, 'CR', 800, 100, 'EM', 4);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, CONDICAO)
    values (1, 1, 990, '02', 10, 'CR', 800, 100, 'EM', 4);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, CONDICAO)
    values (1, 1, 990, '03', 10, 'CR', 800, 100, 'EM', 4)
)";

/// "instalment|returned|paid|status" of each planned instalment.
QStringList Planejados(const TNotaFiscalDevolucao& plano)
{
    QStringList linhas;
    for (const TTituloOrigem& titulo : plano.titulosFatDupFinanADCR)
        linhas << QString("%1|%2|%3|%4")
                      .arg(titulo.duplicata)
                      .arg(titulo.valorDevolucao)
                      .arg(titulo.valorPagamento)
                      .arg(titulo.statusDevolucao);
    return linhas;
}

QStringList Novos(const TNotaFiscalDevolucao& plano)
{
    QStringList linhas;
    for (const TTituloDiferenca& titulo : plano.titulosDiferenca)
        linhas << QString("%1|%2|%3").arg(titulo.tipo, titulo.pagarReceber).arg(titulo.valorTitulo);
    return linhas;
}

struct DevolucaoParcelas : DevolucaoAutomatica
{
    void SetUp() override
    {
        DevolucaoAutomatica::SetUp();
        db.Run(Parcelas);
    }
};

TEST_F(DevolucaoParcelas, TheConditionIsSpreadOverTheInstalmentsInTheClientsOrder)
{
    struct Caso
    {
        const char* nome;
        double condicao;
        double credito;
        const char* preparo;
        QStringList planejados;
        QStringList novos;
        double creditoFinal;
    };
    const Caso casos[] = {
        {"ascending", 150, 0, "", {"01|100|0|DE", "02|50|0|PP", "03|0|0|PP"}, {}, 0},
        {"descending",
         150,
         0,
         "update FAT_CLIENTE set COMO_ABATER_TITULOS_DEVOLUCAO = 'D'",
         {"03|100|0|DE", "02|50|0|PP", "01|0|0|PP"},
         {},
         0},
        {"more than the instalments", 400, 0, "", {"01|100|0|DE", "02|100|0|DE", "03|100|0|DE"}, {"CR|R|100"}, 0},
        // Credit payments do not lower B: 01 is paid from the credit, 02 takes the rest of it and 80.00 of B.
        {"credit first", 100, 120, "", {"01|0|100|PT", "02|80|20|DE", "03|20|0|PP"}, {}, 0},
        // A real 9999.00 is an amount like any other.
        {"9999.00", 9999, 0, "", {"01|100|0|DE", "02|100|0|DE", "03|100|0|DE"}, {"CR|R|9699"}, 0},
        {"an unknown order", 400, 0, "update FAT_CLIENTE set COMO_ABATER_TITULOS_DEVOLUCAO = 'X'", {}, {}, 0},
        {"no client", 400, 0, "delete from FAT_CLIENTE", {}, {}, 0},
        // Returning as advances with open titles leaves receivables alone.
        {"open receivables",
         150,
         0,
         "update FIN_PARAMETRO set TIPO_DEVOLUCAO_AUTOMATICA = 2, DEVOLUCAO_AUTOMATICA_ABERTOS = 'S'",
         {"01|0|0|", "02|0|0|", "03|0|0|"},
         {"CR|R|150"},
         0},
        // A title already paid in part is returned what is open.
        {"part paid",
         150,
         0,
         "insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
         " VAL_PAGAMENTO) values (1, 1, 990, '01', 10, 'CR', 1, 30)",
         {"01|70|0|DE", "02|80|0|PP", "03|0|0|PP"},
         {},
         0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        TExecucaoIntegracao run{db, contexto, mensagens.callback, nota};
        ASSERT_TRUE(CarregaInformacaoNota(run, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(run, 1, 1, 500, {}));
        db.Run(caso.preparo);
        run.Condicao().Define("VAL_OPERACAO_CONDICAO", caso.condicao);
        run.totais.valorAdTroco = caso.credito;
        TNotaFiscalDevolucao parcelas{run};
        parcelas.CarregaTitulos("F", 400);
        EXPECT_FALSE(run.Erro());
        EXPECT_EQ(Planejados(parcelas), caso.planejados);
        EXPECT_EQ(Novos(parcelas), caso.novos);
        EXPECT_DOUBLE_EQ(run.totais.valorAdTroco, caso.creditoFinal);
    }
}

TEST_F(DevolucaoParcelas, EachInstalmentIsCreditedOnceOverTheReturnNotesConditions)
{
    // Two instalment conditions of 150.00 each on the return note: the second takes what the first left.
    execucao.Condicao().Define("VAL_OPERACAO_CONDICAO", 150.0);
    plano.CarregaTitulos("N", 400);
    plano.CarregaTitulos("N", 400);
    EXPECT_EQ(Planejados(plano), QStringList({"01|100|0|DE", "02|50|0|PP", "03|0|0|PP", "02|50|0|DE", "03|100|0|DE"}));
    EXPECT_THAT(Novos(plano), testing::IsEmpty());

    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select DUPLICATA, sum(VAL_DEVOLUCAO), count(*) from FIN_DEVOLUCAO where TITULO = 990"
                      " group by DUPLICATA"),
              QStringList({"01|100|1", "02|100|2", "03|100|1"}));
    EXPECT_EQ(db.Rows("select DUPLICATA, STATUS from FIN_TITULO where TITULO = 990 order by DUPLICATA"),
              QStringList({"01|DE", "02|DE", "03|DE"}));
}

TEST_F(DevolucaoParcelas, ASpentConditionLeavesNoRemainder)
{
    // Returning as advances: a second condition of 0.00 still gives 02 what the first left of it, and B, spent on
    // the way, is no amount to plan a title for.
    db.Run("update FIN_PARAMETRO set TIPO_DEVOLUCAO_AUTOMATICA = 2");
    execucao.Condicao().Define("VAL_OPERACAO_CONDICAO", 150.0);
    plano.CarregaTitulos("F", 400);
    execucao.Condicao().Define("VAL_OPERACAO_CONDICAO", 0.0);
    plano.CarregaTitulos("F", 400);
    EXPECT_EQ(Planejados(plano), QStringList({"01|100|0|DE", "02|50|0|PP", "03|0|0|PP", "02|50|0|DE", "03|0|0|DE"}));
    EXPECT_THAT(Novos(plano), testing::IsEmpty());
}

TEST_F(DevolucaoParcelas, TheOpenBalanceOfATitleByItsKind)
{
    // Cheque 990/01 of 100.00 paid 30.00 and returned 20.00, of which the cheque returns gave 5.00 back.
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 990, '01', 10, 'CH', 100);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 990, '01', 10, 'XX', 100);"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
           " VAL_PAGAMENTO) values (1, 1, 990, '01', 10, 'CH', 1, 30);"
           " insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO,"
           " VAL_DEVOLUCAO) values (1, 1, 990, '01', 10, 'CH', 1, 20);"
           " insert into FIN_DEVOLUCAO_CHEQUE (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_DEVOLUCAO)"
           " values (1, 1, 990, '01', 10, 'CH', 5);"
           " insert into FIN_DEVOLUCAO_CHEQUE (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_DEVOLUCAO)"
           " values (1, 1, 990, '01', 10, 'CR', 7)");
    struct Caso
    {
        const char* tipo;
        const char* duplicata;
        double saldo;
    };
    // A kind outside the five, and a title that does not exist, have nothing open.
    const Caso casos[] = {{"CH", "01", 55}, {"CR", "01", 100}, {"XX", "01", 0}, {"CR", "09", 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        TTituloOrigem titulo = Titulo(990, caso.tipo);
        titulo.duplicata = caso.duplicata;
        EXPECT_DOUBLE_EQ(plano.SaldoTitulo(titulo), caso.saldo);
    }
}

TEST_F(DevolucaoParcelas, TheCreditPaysFirstAndTheRemainderBecomesATitle)
{
    db.Run("update FAT_MOVIMENTO_CAPA set DTA_DOCUMENTO = '2024-03-10' where FATOPERACAO = 500");
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    execucao.Condicao().Define("VAL_OPERACAO_CONDICAO", 250.0);
    execucao.totais.valorAdTroco = 120;
    plano.CarregaTitulos("F", 400);
    // 01 is paid 100.00 and 02 20.00 from the credit; B returns 80.00 of 02 and all of 03, leaving 70.00.
    EXPECT_EQ(Planejados(plano), QStringList({"01|0|100|PT", "02|80|20|DE", "03|100|0|DE"}));
    EXPECT_EQ(Novos(plano), QStringList({"CR|R|70"}));
    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select DUPLICATA, VAL_PAGAMENTO from FIN_TITULO_PAGAMENTO where TITULO = 990"
                      " order by DUPLICATA"),
              QStringList({"01|100", "02|20"}));
    EXPECT_EQ(db.Rows("select DUPLICATA, VAL_DEVOLUCAO, OPERACAO from FIN_DEVOLUCAO where TITULO = 990"
                      " order by DUPLICATA"),
              QStringList({"02|80|900", "03|100|900"}));
    EXPECT_EQ(db.Rows("select DUPLICATA, STATUS from FIN_TITULO where TITULO = 990 order by DUPLICATA"),
              QStringList({"01|PT", "02|DE", "03|DE"}));
    EXPECT_EQ(db.Rows("select TIPO, DUPLICATA, VAL_TITULO, DTA_VENCIMENTO, HISTORICO from FIN_TITULO"
                      " where TITULO = 1001"),
              QStringList({"CR|01|70|10/03/2024|Título gerado no processo de devolução automática da Nota Fiscal"
                           " 1001 operação 500. "}));
}

TEST_F(DevolucaoParcelas, TheReceivableOfAnAdvanceIsReturnedThroughTheAdvanceCondition)
{
    // Condition 7 paid by advance 5 of proposal 33, whose receivable is instalment 09 of the note.
    db.Run("delete from FIN_TITULO where TITULO = 990;"
           " insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO)"
           " values (1, 7, 'ADIANTAMENTO', 'B');"
           " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)"
           " values (1, 1, 400, 7, 2, 200);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS,"
           " PROPOSTA) values (1, 1, 5, '00', 10, 'AD', 800, 200, 'EM', 33);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS,"
           " PROPOSTA) values (1, 1, 990, '09', 10, 'CR', 801, 200, 'EM', 33)");
    execucao.Condicao().Define("VAL_OPERACAO_CONDICAO", 260.0);
    plano.CarregaTitulos("F", 400);
    EXPECT_EQ(Planejados(plano), QStringList({"09|200|0|DE"}));
    ASSERT_EQ(plano.titulosFatDupFinanADCR.size(), 1U);
    EXPECT_EQ(plano.titulosFatDupFinanADCR.front().operacao, 801);
    EXPECT_EQ(Novos(plano), QStringList({"CR|R|60"}));
    plano.ExecutaDevolucaoAutomatica(900);
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, TIPO, VAL_DEVOLUCAO from FIN_DEVOLUCAO where NRO_DEVOLUCAO = 1"
                      " and TITULO <> 60"),
              QStringList({"990|09|CR|200"}));
    EXPECT_EQ(db.Rows("select VAL_TITULO from FIN_TITULO where TITULO = 1001"), QStringList({"60"}));
}

TEST_F(DevolucaoParcelas, AnAggregatedDiscountTitleHasItsPaymentsReversedOnceAndIsReturnedWhole)
{
    // Instalment 04 of condition 6, the aggregated discount on new vehicles, paid 100.00.
    db.Run("insert into VEI_PARAMETRO (EMPRESA, REVENDA, DESC_AGREGADO_CON_PAG_NOVOS) values (1, 1, '6');"
           " insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO)"
           " values (1, 6, 'DESCONTO AGREGADO', 'F');"
           " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)"
           " values (1, 1, 400, 6, 2, 100);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS,"
           " CONDICAO, ORIGEM) values (1, 1, 990, '04', 10, 'CR', 800, 100, 'PT', 6, 3);"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
           " VAL_PAGAMENTO, DEPARTAMENTO) values (1, 1, 990, '04', 10, 'CR', 1, 60, 5);"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
           " VAL_PAGAMENTO, DEPARTAMENTO) values (1, 1, 990, '04', 10, 'CR', 2, 40, 7)");
    {
        // A refusal of accounting fails the run.
        Transaction desfeita(db);
        struct : ZGIntegracaoContabil01
        {
            bool DLL_LancaContabilidade(Database&, const TLancamentoContabil&) override { return false; }
        } recusa;
        const ZGIntegracaoContabil01::Override trocada(recusa);
        TExecucaoIntegracao run{db, contexto, mensagens.callback, nota};
        ASSERT_TRUE(CarregaInformacaoNota(run, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(run, 1, 1, 500, {}));
        TNotaFiscalDevolucao recusado{run};
        recusado.CarregaTitulos("F", 400);
        EXPECT_TRUE(run.Erro());
    }
    // The cross reference belongs to dealership 7: the reversal carries that one, not the title's.
    db.Run("update CTB_REFCRUZADA_INTEGRACAO set REVENDA_REFCRUZADA = 7");
    // The condition of 250.00 loses the 100.00 reversed, and the other 150.00 go to the instalments.
    execucao.Condicao().Define("VAL_OPERACAO_CONDICAO", 250.0);
    plano.CarregaTitulos("F", 400);
    plano.CarregaTitulos("F", 400);
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    const QStringList planejados = Planejados(plano);
    ASSERT_GE(planejados.size(), 4);
    EXPECT_EQ(planejados.mid(0, 4), QStringList({"04|100|0|DE", "01|100|0|DE", "02|50|0|PP", "03|0|0|PP"}));
    EXPECT_EQ(planejados.count("04|100|0|DE"), 1);
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO, VAL_PAGAMENTO, DEPARTAMENTO, TIPO_COBRANCA, DTA_PAGAMENTO, TIPO_TRANSACAO,"
                      " LCTO_ESTORNO, OPERACAO, USUARIO, REVENDA_REFCRUZADA, REFCRUZADA from FIN_TITULO_PAGAMENTO"
                      " where TITULO = 990 and NRO_PAGAMENTO > 2"),
              QStringList({"3|-100|7|P|15/03/2024|EN|1|1|4|7|55"}));
    EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO where DUPLICATA = '04'"), QStringList({"EM"}));
    EXPECT_EQ(db.Rows("select TIPO, DOCUMENTO, OPERACAO, USUARIO from CTB_LANCAMENTO_INTEGRACAO"),
              QStringList({"EP|1|800|4"}));
    EXPECT_EQ(db.Rows("select OPERACAO, DES_OPERACAO from GER_OPERACAO"), QStringList({"1|Operacao Financeira"}));
}

TEST_F(DevolucaoParcelas, AReturnPaidInCashByCardByInstalmentsAndFromAnAdvanceUsesEachCreditOnce)
{
    // Returned note 990 was paid by card (title 81, 100.00), by instalments 01 to 03 (300.00), from advance 5 of
    // proposal 33 (its receivable 09, 100.00) and gave 50.00 of trade-in change (advance 95). The return note, an
    // entry of 490.00, pays 40.00 in cash, 100.00 by card and 350.00 by instalments.
    db.Run(R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)
    values ('D21', 'DEVOLUCAO', 'E', 'D');
update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'D21', TOT_NOTA_FISCAL = 490 where FATOPERACAO = 500;
update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 40 where OPERACAO = 500;
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, TIPO_CARTAO, DEVOLUCAO_AUTOMATICA)
    values (1, 3, 'CARTAO', 'T', 'C', 'S');
update FAT_CONDICAO_PAGAMENTO set DEVOLUCAO_AUTOMATICA = 'S' where CONDICAO = 4;
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, DEVOLUCAO_AUTOMATICA)
    values (1, 5, 'TROCO', 'A', 'S');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 7, 'ADIANTAMENTO', 'B');
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)
    values (1, 1, 500, 3, 2, 100);
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)
    values (1, 1, 500, 4, 3, 350);
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)
    values (1, 1, 400, 3, 2, 100);
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)
    values (1, 1, 400, 5, 3, -50);
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)
    values (1, 1, 400, 7, 4, 100);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, CONDICAO)
    values (1, 1, 81, '01', 10, 'CT', 800, 100, 'EM', 3);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 95, '00', 10, 'AD', 800, 50, 'EM');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, PROPOSTA)
    values (1, 1, 5, '00', 10, 'AD', 800, 100, 'EM', 33);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, PROPOSTA)
    values (1, 1, 990, '09', 10, 'CR', 801, 100, 'EM', 33)
)");
    TdmIntegracaoFinanceiraServer modulo{contexto};
    ASSERT_TRUE(modulo.IntegraFinanceiro(db, nota, mensagens.callback)) << mensagens.recebidas.join('\n').toStdString();
    // The 50.00 of change pays instalment 01; the instalment condition returns the other 50.00 of it, 02, 03 and
    // the advance's receivable 09, and is spent; the card condition returns the card title.
    EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, TIPO, VAL_DEVOLUCAO, OPERACAO from FIN_DEVOLUCAO"
                      " where TITULO <> 60 order by TITULO, DUPLICATA"),
              QStringList({"81|01|CT|100|null", "990|01|CR|50|900", "990|02|CR|100|900", "990|03|CR|100|900",
                           "990|09|CR|100|900"}));
    EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, TIPO, VAL_PAGAMENTO from FIN_TITULO_PAGAMENTO"
                      " order by TITULO, DUPLICATA"),
              QStringList({"95|00|AD|50", "990|01|CR|50"}));
    EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, TIPO, STATUS from FIN_TITULO where TITULO in (5, 81, 95, 990)"
                      " order by TITULO, DUPLICATA"),
              QStringList({"5|00|AD|EM", "81|01|CT|DE", "95|00|AD|PT", "990|01|CR|DE", "990|02|CR|DE", "990|03|CR|DE",
                           "990|09|CR|DE"}));
    // No remainder title: every condition and the change were used up; the cash leaves box 2.
    EXPECT_EQ(db.Rows("select TIPO, PAGAR_RECEBER, VAL_TITULO, CAIXA from FIN_TITULO where TITULO not in"
                      " (5, 60, 61, 81, 95, 990) order by TIPO"),
              QStringList({"CX|P|40|2"}));
}

} // namespace
