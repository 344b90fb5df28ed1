#include "core/aplicacao.h"
#include "core/conexao.h"
#include "finance/cancelamento.h"
#include "finance/devolucao.h"
#include "finance/estornos.h"
#include "finance/nota.h"
#include "finance/restauracao.h"
#include "fixture.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Titles of the sale's operation 900, of client 10, written by hand.
const char* const TitulosDaVenda = R"(
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, PAGAR_RECEBER,
    STATUS, CONDICAO, DTA_VENCIMENTO) values (1, 1, 71, '01', 10, 'CR', 900, 100, 'R', 'EM', 1, '2024-04-11');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, PAGAR_RECEBER,
    STATUS, CONDICAO) values (1, 1, 72, '01', 10, 'CP', 900, 50, 'P', 'EM', 1);
insert into FIN_TITULO_ORIGEM (EMPRESA, REVENDA, FATOPERACAO, OPERACAO, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)
    values (1, 1, 400, '900', 72, '01', 10, 'CP', 50);
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 1, 72, '01', 10, 'CP', 1);
insert into FIN_HISTORICO_TITULO (EMPRESA_HISTORICO, REVENDA_HISTORICO, TITULO_HISTORICO, DUPLICATA_HISTORICO,
    CLIENTE_HISTORICO, TIPO_HISTORICO, HISTORICO) values (1, 1, 72, '01', 10, 'CP', 'NOTA')
)";

const QString TodosTitulos =
    "select TIPO, TITULO, DUPLICATA, PAGAR_RECEBER, STATUS, VAL_TITULO, CAIXA, OPERACAO, DTA_CANCELAMENTO,"
    " USUARIO_OPERACAO from FIN_TITULO order by TIPO, TITULO";
const QString Devolucoes =
    "select TITULO, DUPLICATA, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO, DTA_DEVOLUCAO, HISTORICO from FIN_DEVOLUCAO"
    " order by TITULO, NRO_DEVOLUCAO";

struct Cancelamento : TNotaCarregada
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1, .usuario = 4}};

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        db.Run("insert into FIN_SALDO_CAIXA (EMPRESA, REVENDA, CAIXA, DTA_SALDO, VAL_SALDO, DIA_ENCERRADO)"
               " values (1, 1, 2, '2024-03-15', 1000, 'N')");
    }
    bool Cancela()
    {
        TArgumentosIntegracao cancelamento = nota;
        cancelamento.tipoIntegracao = "C";
        cancelamento.usuario = 8;
        return modulo.IntegraFinanceiro(db, cancelamento, mensagens.callback);
    }
};

TEST_F(Cancelamento, ACashSaleIsReversedIntoTheBoxOfItsTitle)
{
    ASSERT_TRUE(modulo.IntegraFinanceiro(db, nota, mensagens.callback));
    // The condition moved to another box after the sale: the reversal still goes to the box that took the money.
    db.Run("update FAT_OPERACAO_CONDICAO set CAIXA = 3");
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select TIPO, TITULO, PAGAR_RECEBER, STATUS, VAL_TITULO, CAIXA, DTA_EMISSAO from FIN_TITULO"
                      " order by TITULO"),
              QStringList({"CX|1|R|PT|250|2|11/03/2024", "CX|2|P|PT|250|2|15/03/2024"}));
}

TEST_F(Cancelamento, OpenTitlesAreCancelledAndPayablesDeletedWithWhatHangsOnThem)
{
    db.Run(TitulosDaVenda);
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows(TodosTitulos), QStringList({"CR|71|01|R|CA|100|null|900|15/03/2024|8"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_ORIGEM union all select count(*) from FIN_RECIBO"
                      " union all select count(*) from FIN_HISTORICO_TITULO"),
              QStringList({"0", "0", "0"}));
}

TEST_F(Cancelamento, AFewCentsPaidStopTheCancellationAndNothingIsLeftHalfDone)
{
    db.Run(TitulosDaVenda);
    db.Run("insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
           " VAL_PAGAMENTO) values (1, 1, 71, '01', 10, 'CR', 1, 0.30)");
    const QStringList antes = db.Rows(TodosTitulos);
    EXPECT_FALSE(Cancela());
    EXPECT_EQ(mensagens.recebidas, QStringList({"mtError#$#O título 71/01 (CR) possui pagamentos, que precisam ser"
                                                " estornados antes de cancelar a nota fiscal."}));
    EXPECT_EQ(db.Rows(TodosTitulos), antes);
    EXPECT_EQ(db.Rows("select count(*) from FIN_RECIBO"), QStringList({"1"}));
}

TEST_F(Cancelamento, ATitlePartlyBilledByOtherNotesIsSettledAsAReturn)
{
    // Of the 100.00 receivable, 40.00 stands for titles of the note that other notes still bill.
    db.Run(TitulosDaVenda);
    db.Run("update FIN_TITULO set EXCLUI_TITULO_NA_DEVOLUCAO = 'S' where TITULO = 71;"
           " insert into FIN_TITULO_ORIGEM (EMPRESA, REVENDA, FATOPERACAO, OPERACAO, TITULO, DUPLICATA, CLIENTE,"
           " TIPO, VAL_TITULO) values (1, 1, 500, 900, 71, '01', 10, 'CR', 40)");
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows(Devolucoes), QStringList({"71|01|CR|1|40|11/03/2024|VALOR REFERENTE DEVOLUCAO CONF NF: 1001"}));
    EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO where TITULO = 71"), QStringList({"EM"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_ORIGEM where FATOPERACAO = 500"), QStringList({"0"}));
}

TEST_F(Cancelamento, ASettlementInTheMiddleOfTheTitlesLetsTheRestBeCancelledAndUnlinked)
{
    // Receivable 71 (100.00, due 11 April) is partly billed by another note and settled as a return; receivable 74
    // (60.00, due 11 May) comes after it. Each stands for a payment of the vehicle proposal of contact 77.
    db.Run(TitulosDaVenda);
    db.Run(R"(
update FIN_TITULO set EXCLUI_TITULO_NA_DEVOLUCAO = 'S' where TITULO = 71;
insert into FIN_TITULO_ORIGEM (EMPRESA, REVENDA, FATOPERACAO, OPERACAO, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)
    values (1, 1, 500, 900, 71, '01', 10, 'CR', 40);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, PAGAR_RECEBER,
    STATUS, CONDICAO, DTA_VENCIMENTO) values (1, 1, 74, '01', 10, 'CR', 900, 60, 'R', 'EM', 1, '2024-05-11');
insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);
insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, VAL_PAGAMENTO, DTA_VENCIMENTO,
    REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 5, 2, 1, 100, '2024-04-11', 1, 71, '01', 10, 'CR');
insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, VAL_PAGAMENTO, DTA_VENCIMENTO,
    REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 5, 2, 2, 60, '2024-05-11', 1, 74, '01', 10, 'CR')
)");
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows(Devolucoes), QStringList({"71|01|CR|1|40|11/03/2024|VALOR REFERENTE DEVOLUCAO CONF NF: 1001"}));
    EXPECT_EQ(db.Rows("select TIPO, TITULO, STATUS from FIN_TITULO order by TIPO, TITULO"),
              QStringList({"CR|71|EM", "CR|74|CA"}));
    EXPECT_EQ(db.Rows("select NUMERO_PAGAMENTO, TITULO, DUPLICATA, CLIENTE, TIPO from VEI_PAGAMENTO"
                      " order by NUMERO_PAGAMENTO"),
              QStringList({"1|null|null|null|null", "2|null|null|null|null"}));
}

TEST_F(Cancelamento, OnlyTheReceiptsOfTheAdvancePaymentsOfTheNoteGo)
{
    // Advance 50 belongs to dealership 2 and was used twice for 250.00 on 11 March, once by operation 600 and once
    // by the note's 900; advance 50 of dealership 1 has a receipt numbered like the note's payment.
    db.Run(R"(
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'A';
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 2, 50, '00', 10, 'AD', 700, 600, 'PT');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 50, '00', 10, 'AD', 700, 600, 'EM');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    DTA_PAGAMENTO, OPERACAO, REVENDA_PAGAMENTO) values (1, 2, 50, '00', 10, 'AD', 1, 250, '2024-03-11', 600, 1);
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    DTA_PAGAMENTO, OPERACAO, REVENDA_PAGAMENTO) values (1, 2, 50, '00', 10, 'AD', 2, 250, '2024-03-11', 900, 1);
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 2, 50, '00', 10, 'AD', 1);
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 2, 50, '00', 10, 'AD', 2);
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 1, 50, '00', 10, 'AD', 2)
)");
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select REVENDA, NRO_PAGAMENTO, OPERACAO from FIN_TITULO_PAGAMENTO"), QStringList({"2|1|600"}));
    EXPECT_EQ(db.Rows("select REVENDA, NRO_PAGAMENTO from FIN_RECIBO order by REVENDA, NRO_PAGAMENTO"),
              QStringList({"1|2", "2|1"}));
    EXPECT_EQ(db.Rows("select REVENDA, STATUS from FIN_TITULO order by REVENDA"), QStringList({"1|EM", "2|PP"}));
}

TEST_F(Cancelamento, AnAdvanceStaysPartlyPaidForWhatIsLeftBeyondTheTolerance)
{
    // The note used 250.00 of advance 50; an earlier operation used what each row leaves on it.
    db.Run(R"(
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'A';
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 50, '00', 10, 'AD', 700, 600, 'PT');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    DTA_PAGAMENTO, OPERACAO, REVENDA_PAGAMENTO) values (1, 1, 50, '00', 10, 'AD', 2, 250, '2024-03-11', 900, 1)
)");
    struct Caso
    {
        const char* restante;
        const char* status;
    };
    for (const Caso& caso : {Caso{"0.0045", "PP"}, Caso{"0.004", "EM"}, Caso{"0.01", "PP"}}) {
        SCOPED_TRACE(caso.restante);
        Transaction desfeita(db);
        db.Run(QString("insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO,"
                       " NRO_PAGAMENTO, VAL_PAGAMENTO, DTA_PAGAMENTO, OPERACAO, REVENDA_PAGAMENTO)"
                       " values (1, 1, 50, '00', 10, 'AD', 1, %1, '2024-03-01', 600, 1)")
                   .arg(caso.restante));
        ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
        EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO where TIPO = 'AD'"), QStringList({caso.status}));
    }
}

TEST_F(Cancelamento, AReturnNoteOutsideTheAutomaticReturnGivesBackItsReturnsAndAdvancePayments)
{
    db.Run("update FAT_TIPO_TRANSACAO set SUBTIPO_TRANSACAO = 'D'; update FIN_PARAMETRO set DEVOLUCAO_AUTOMATICA = 'N';"
           " update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'A';"
           " update FAT_MOVIMENTO_CAPA set FATOPERACAO_ORIGINAL = 400");
    db.Run(R"(
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 60, '01', 10, 'CR', 800, 300, 'DE');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 61, '01', 10, 'CR', 800, 300, 'PT');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO)
    values (1, 1, 61, '01', 10, 'CR', 1, 100);
insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO, OPERACAO)
    values (1, 1, 60, '01', 10, 'CR', 1, 300, 900);
insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO, OPERACAO)
    values (1, 1, 61, '01', 10, 'CR', 1, 200, 900);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS)
    values (1, 1, 50, '00', 10, 'AD', 700, 400, 'PT');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    DTA_PAGAMENTO, OPERACAO, REVENDA_PAGAMENTO) values (1, 1, 50, '00', 10, 'AD', 1, 150, '2024-02-01', 600, 1);
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    DTA_PAGAMENTO, OPERACAO, REVENDA_PAGAMENTO) values (1, 1, 50, '00', 10, 'AD', 2, 250, '2024-03-11', 900, 1);
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 1, 50, '00', 10, 'AD', 1);
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 1, 50, '00', 10, 'AD', 2)
)");
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select TITULO, STATUS, DTA_ULTIMA_ALTERACAO from FIN_TITULO order by TITULO"),
              QStringList({"50|PP|15/03/2024", "60|EM|15/03/2024", "61|PP|15/03/2024"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_DEVOLUCAO"), QStringList({"0"}));
    // Only the payment of the cancelled note goes, and only its receipt with it.
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO from FIN_TITULO_PAGAMENTO where TIPO = 'AD'"), QStringList({"1"}));
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO from FIN_RECIBO"), QStringList({"1"}));
}

TEST_F(Cancelamento, CancellingAReturnNoteRestoresTheReturnedNoteUpToItsTotal)
{
    // Return note 1001 of 250.00 (operation 900) returned note 400 (operation 800). Its titles come by kind: the
    // advance to pay, whose return counts twice against the amount, then the receivables.
    db.Run(R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)
    values ('D21', 'DEVOLUCAO', 'E', 'D');
update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'D21', FATOPERACAO_ORIGINAL = 400;
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, TOT_NOTA_FISCAL, USUARIO)
    values (1, 1, 990, '1', 'V21', 1, '2024-02-01', 5, 10, 77, 400, 800, 500, 3);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, PAGAR_RECEBER, STATUS,
    EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 59, '00', 10, 'AD', 800, 50, 'P', 'DE', 'S');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, PAGAR_RECEBER, STATUS,
    EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 60, '01', 10, 'CR', 800, 500, 'R', 'PT', 'S');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, PAGAR_RECEBER, STATUS,
    EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 61, '01', 10, 'CR', 800, 100, 'R', 'DE', 'S');
insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO)
    values (1, 1, 59, '00', 10, 'AD', 1, 50);
insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO)
    values (1, 1, 60, '01', 10, 'CR', 1, 200);
insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO)
    values (1, 1, 60, '01', 10, 'CR', 2, 150);
insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO)
    values (1, 1, 61, '01', 10, 'CR', 1, 100);
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    TIPO_COBRANCA) values (1, 1, 60, '01', 10, 'CR', 1, 80, 'P');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    TIPO_COBRANCA) values (1, 1, 60, '01', 10, 'CR', 2, 200, 'P')
)");
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    // Returns: the advance's 50.00 goes (restored 50.00, less 2 x 50.00: -50.00); the receivable's 200.00 goes
    // (150.00), its 150.00 is cut by the 100.00 left to 50.00 (300.00). On-account payments: 80.00 goes (80.00),
    // 200.00 is more than the 170.00 left and stays (280.00). Title 61 is past both amounts and stays as it was.
    EXPECT_EQ(db.Rows(Devolucoes), QStringList({"60|01|CR|2|50|null|null", "61|01|CR|1|100|null|null"}));
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO, VAL_PAGAMENTO from FIN_TITULO_PAGAMENTO"), QStringList({"2|200"}));
    EXPECT_EQ(db.Rows("select TITULO, STATUS from FIN_TITULO order by TITULO"),
              QStringList({"59|EM", "60|PP", "61|DE"}));
}

/// What the financial tables hold, less the audit of changes.
QStringList Financeiro(TestDatabase& db)
{
    QStringList linhas;
    for (const char* sql :
         {"select 'T', TIPO, TITULO, DUPLICATA, CLIENTE, VAL_TITULO, STATUS, OPERACAO, HISTORICO from FIN_TITULO"
          " order by TIPO, TITULO",
          "select 'P', TIPO, TITULO, NRO_PAGAMENTO, VAL_PAGAMENTO, OPERACAO from FIN_TITULO_PAGAMENTO"
          " order by TITULO, NRO_PAGAMENTO",
          "select 'D', TITULO, NRO_DEVOLUCAO, VAL_DEVOLUCAO from FIN_DEVOLUCAO order by TITULO, NRO_DEVOLUCAO",
          "select 'R', TITULO, NRO_PAGAMENTO from FIN_RECIBO order by TITULO, NRO_PAGAMENTO"})
        linhas << db.Rows(sql);
    return linhas;
}

TEST_F(Cancelamento, ASaleThatUsedAnAdvanceIsCancelledBackToWhereItWas)
{
    // Advance 71 of client 10: 1000.00, of which 400.00 were paid; the workshop sale uses 250.00 of it.
    db.Run(R"(
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'A';
update FAT_OPERACAO_CONDICAO set CAIXA = null;
insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 77, 10);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, PAGAR_RECEBER)
    values (1, 1, 71, '00', 10, 'AD', 1000, 'PP', 'R');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO)
    values (1, 1, 71, '00', 10, 'AD', 1, 400);
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 1, 71, '00', 10, 'AD', 1);
insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, TITULO, DUPLICATA, REVENDA_TITULO, CONDICAO, CONTADOR,
    NRO_DIAS, CLIENTE_TITULO) values (1, 1, 77, 71, '00', 1, 1, 1, 1, 0)
)");
    const QStringList antes = Financeiro(db);
    ASSERT_TRUE(modulo.IntegraFinanceiro(db, nota, mensagens.callback));
    ASSERT_NE(Financeiro(db), antes);
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(Financeiro(db), antes);
}

TEST_F(Cancelamento, AVehicleSaleThatUsedAnAdvanceIsCancelledBackToWhereItWas)
{
    // Vehicle sale 1001 of contact 77 pays 250.00 from advance 50 (operation 700), the down payment of proposal 5.
    db.Run(R"(
insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V1');
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'B', DES_CONDICAO = 'SINAL';
update FAT_OPERACAO_CONDICAO set CAIXA = null, NUMERO_PAGAMENTO = 1, DES_PAGAMENTO = 'SINAL';
insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 77, 10);
insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);
insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO, VAL_PAGAMENTO,
    DES_PAGAMENTO, REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO)
    values (1, 1, 5, 2, 1, 1, 250, 'SINAL', 1, 50, '00', 10, 'AD');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, PAGAR_RECEBER,
    HISTORICO) values (1, 1, 50, '00', 10, 'AD', 700, 250, 'EM', 'R', 'SINAL')
)");
    const QStringList antes = Financeiro(db);
    ASSERT_TRUE(modulo.IntegraFinanceiro(db, nota, mensagens.callback)) << mensagens.recebidas.join('\n').toStdString();
    ASSERT_EQ(db.Rows("select STATUS, OPERACAO, HISTORICO from FIN_TITULO where TIPO = 'AD'"),
              QStringList({"PT|900|SINAL nf: 1001 Nova Operacao: 900"}));
    ASSERT_EQ(db.Rows("select NRO_PAGAMENTO, VAL_PAGAMENTO, OPERACAO from FIN_TITULO_PAGAMENTO"),
              QStringList({"1|250|900"}));
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    // The advance is open again, under the operation the cancellation drew for it.
    const QString nova = db.Rows("select max(OPERACAO) from GER_OPERACAO").value(0);
    QStringList esperado = antes;
    esperado.replaceInStrings("|700|SINAL", "|" + nova + "|SINAL");
    EXPECT_EQ(Financeiro(db), esperado);
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO where TIPO = 'CX'"), QStringList({"0"}));
}

TEST_F(Cancelamento, AVehicleNoteGivesItsAdvancesBackUnderANewOperation)
{
    // The vehicle sale paid 250.00 from advance 50 (operation 700), posted under the note's operation 900.
    db.Run(R"(
insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V1');
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'B';
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 2, 'DINHEIRO', 'C');
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO, CAIXA)
    values (1, 1, 500, 2, 2, 99, 2);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, HISTORICO)
    values (1, 1, 50, '00', 10, 'AD', 700, 250, 'PT', 'SINAL DO VEICULO nf: 1001 Nova Operacao: 900');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    OPERACAO, DTA_PAGAMENTO) values (1, 1, 50, '00', 10, 'AD', 1, 250, 900, '2024-03-11');
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 1, 50, '00', 10, 'AD', 1);
insert into CTB_LANCAMENTO (EMPRESA, REVENDA, ANO_MES, LANCAMENTO, REVENDA_OPERACAO, OPERACAO, HIS_COMPLEMENTAR,
    DOCUMENTO, ORIGEM, VAL_LANCAMENTO) values (1, 1, 202403, 1, 1, 900, 'BAIXA ADTO nf: 1001', 50, 'T', 250);
insert into CTB_LANCAMENTO (EMPRESA, REVENDA, ANO_MES, LANCAMENTO, REVENDA_OPERACAO, OPERACAO, HIS_COMPLEMENTAR,
    DOCUMENTO, ORIGEM, VAL_LANCAMENTO) values (1, 1, 202403, 2, 1, 900, 'OUTRO', 51, 'T', 250)
)");
    ASSERT_TRUE(Cancela()) << mensagens.recebidas.join('\n').toStdString();
    const QString nova = db.Rows("select max(OPERACAO) from GER_OPERACAO").value(0);
    EXPECT_EQ(db.Rows("select STATUS, OPERACAO, HISTORICO from FIN_TITULO where TIPO = 'AD'"),
              QStringList({"EM|" + nova + "|SINAL DO VEICULO"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_PAGAMENTO union all select count(*) from FIN_RECIBO"),
              QStringList({"0", "0"}));
    EXPECT_EQ(db.Rows("select LANCAMENTO, OPERACAO, HIS_COMPLEMENTAR from CTB_LANCAMENTO order by LANCAMENTO"),
              QStringList({"1|" + nova + "|BAIXA ADTO", "2|900|OUTRO"}));
    // Only the 'B' condition drew an operation.
    EXPECT_EQ(db.Rows("select count(*) from GER_OPERACAO"), QStringList({"1"}));
}

// The vehicle sale of operation 900 paid 250.00 from advance 50 ('B' condition 1) and has a second 'B' condition of
// 99.00 that no advance payment stands for.
const char* const VeiculoComAdiantamento = R"(
insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V1');
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'B';
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 2, 'SINAL', 'B');
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)
    values (1, 1, 500, 2, 2, 99);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, STATUS, HISTORICO)
    values (1, 1, 50, '00', 10, 'AD', 700, 250, 'PT', 'SINAL nf: 1001');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO,
    OPERACAO, DTA_PAGAMENTO) values (1, 1, 50, '00', 10, 'AD', 1, 250, 900, '2024-03-11');
insert into FIN_RECIBO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO)
    values (1, 1, 50, '00', 10, 'AD', 1)
)";

TEST_F(Cancelamento, AnAdvanceConditionWithoutItsPaymentDrawsNoOperationAndAFailureFailsTheRun)
{
    db.Run(VeiculoComAdiantamento);
    const TContextoFinanceiro contexto{.empresa = 1, .revenda = 1, .usuario = 4};
    // Asked of the module, in a run of its own: true when it failed.
    TdmIntegracaoFinanceiraServer modulo{contexto};
    const auto restaura = [&] { return !modulo.VerificaADCR(db, 1, 1, 500, 900, mensagens.callback); };
    {
        Transaction desfeita(db);
        EXPECT_FALSE(restaura());
        // One operation, for condition 1; a history that quotes the note without a new operation stays whole.
        EXPECT_EQ(db.Rows("select count(*) from GER_OPERACAO"), QStringList({"1"}));
        EXPECT_EQ(db.Rows("select STATUS, HISTORICO from FIN_TITULO"), QStringList({"EM|SINAL nf: 1001"}));
        EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_PAGAMENTO union all select count(*) from FIN_RECIBO"),
                  QStringList({"0", "0"}));
    }
    const int posicao = PosicaoDoComando(db, "update FIN_TITULO set STATUS = ?, OPERACAO", [&] { restaura(); });
    ASSERT_GT(posicao, 0);
    Transaction desfeita(db);
    db->FailStatement(posicao);
    EXPECT_TRUE(restaura());
    db->FailStatement(0);
}

TEST_F(Cancelamento, AnAdvanceThatAnotherOperationStillHoldsStaysPartlyPaidOnTheSessionsDate)
{
    // Advance 50 of 400.00 also paid 150.00 to operation 800, which stays.
    db.Run(VeiculoComAdiantamento);
    db.Run("update FIN_TITULO set VAL_TITULO = 400 where TITULO = 50;"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
           " VAL_PAGAMENTO, OPERACAO, DTA_PAGAMENTO) values (1, 1, 50, '00', 10, 'AD', 2, 150, 800, '2024-03-01')");
    // Asked of the module of a session whose processing date is not today.
    const QTemporaryDir pasta;
    TAplicacao aplicacao{pasta.path()};
    aplicacao.Empresa = 1;
    aplicacao.Revenda = 1;
    aplicacao.Usuario = 4;
    aplicacao.DataProcessamento = QDate(2024, 4, 2);
    TdmConexao conexao{aplicacao};
    TdmIntegracaoFinanceiraServer daSessao{conexao};
    ASSERT_TRUE(daSessao.VerificaADCR(db, 1, 1, 500, 900, mensagens.callback));
    EXPECT_EQ(db.Rows("select STATUS, DTA_ULTIMA_ALTERACAO from FIN_TITULO where TIPO = 'AD'"),
              QStringList({"PP|02/04/2024"}));
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO, OPERACAO from FIN_TITULO_PAGAMENTO"), QStringList({"2|800"}));
}

struct Liquidacao : Cancelamento
{
    TContextoFinanceiro contexto{.empresa = 1, .revenda = 1};
    TExecucaoIntegracao execucao{db, contexto, mensagens.callback, nota};
    TPassosIntegracao passos;

    void Carrega()
    {
        ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
        execucao.dataAtual = QDate(2024, 3, 15);
        execucao.devolucao.dataDevolucao = QDate(2024, 3, 14);
        execucao.devolucao.notaDevolucao = 1200;
    }
};

TEST_F(Liquidacao, TheReturnUsesTheOpenBalancesAndTheRestBecomesAReceivable)
{
    // 100.00 to return against receivable 71 (100.00, 30.00 paid) and receivable 73 (20.00), both of the note.
    db.Run(TitulosDaVenda);
    db.Run("update FIN_TITULO set EXCLUI_TITULO_NA_DEVOLUCAO = 'S' where TIPO = 'CR';"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO,"
           " PAGAR_RECEBER, STATUS, EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 73, '01', 10, 'CR', 900, 20, 'R',"
           " 'PP', 'S');"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
           " VAL_PAGAMENTO) values (1, 1, 71, '01', 10, 'CR', 1, 30)");
    Carrega();
    struct Caso
    {
        double valor;
        QStringList devolucoes;
        QStringList status;
        double devolvido;
    };
    const Caso casos[] = {
        // Less than the first open balance: one return, the title keeps its status.
        {50, {"71|01|CR|1|50"}, {"71|EM", "73|PP"}, 50},
        // Exactly the open balances: both titles are returned.
        {90, {"71|01|CR|1|70", "73|01|CR|1|20"}, {"71|DE", "73|DE"}, 90},
        // A shortfall of less than half a cent writes no remainder.
        {90.004, {"71|01|CR|1|70", "73|01|CR|1|20"}, {"71|DE", "73|DE"}, 90},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor);
        Transaction desfeita(db);
        execucao.devolucao.valorDevolucao = caso.valor;
        TDevolucaoTitulos(execucao, passos).LancaDevolucaoTitulos();
        EXPECT_FALSE(execucao.Erro());
        EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO from FIN_DEVOLUCAO"
                          " order by TITULO"),
                  caso.devolucoes);
        EXPECT_EQ(db.Rows("select TITULO, STATUS from FIN_TITULO where TIPO = 'CR' order by TITULO"), caso.status);
        EXPECT_NEAR(execucao.devolucao.totalDevolvido, caso.devolvido, 0.005);
    }
    // 130.00: 90.00 returned, and the 40.00 left becomes a receivable of the client.
    execucao.devolucao.valorDevolucao = 130;
    TDevolucaoTitulos(execucao, passos).LancaDevolucaoTitulos();
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select TIPO, PAGAR_RECEBER, VAL_TITULO from FIN_TITULO where TITULO not in (71, 72, 73)"),
              QStringList({"CR|R|40"}));
    EXPECT_NEAR(execucao.devolucao.totalDevolvido, 130, 0.005);
}

TEST_F(Liquidacao, AnEntryNotesShortfallIsCreditedOnceAndTheListedUsersAreToldOnce)
{
    // Entry note: 130.00 to return against receivable 71 (100.00). The 30.00 left is the client's credit, as a
    // payable (kind 1) or as an advance (kind 2); the titles of the contact's proposal (advance 81) come after.
    db.Run(TitulosDaVenda);
    db.Run(R"(
update FAT_TIPO_TRANSACAO set TIPO = 'E';
update FIN_TITULO set EXCLUI_TITULO_NA_DEVOLUCAO = 'S' where TIPO = 'CR';
update FIN_PARAMETRO set USU_ALERTA_DEVOLUCAO = '3,5';
insert into GER_USUARIO (USUARIO, NOME) values (3, 'ANA');
insert into GER_USUARIO (USUARIO, NOME) values (5, 'RUI');
insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);
insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO, VAL_PAGAMENTO,
    REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 5, 2, 1, 1, 300, 1, 81, '00', 10, 'AD');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO, PAGAR_RECEBER,
    STATUS, EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 81, '00', 10, 'AD', 800, 300, 'P', 'EM', 'S')
)");
    Carrega();
    for (const auto& [tipo, novo] : {std::pair{1, "CP|P|30"}, std::pair{2, "AD|P|30"}}) {
        SCOPED_TRACE(tipo);
        Transaction desfeita(db);
        db.Run(QString("update FIN_PARAMETRO set TIPO_DEVOLUCAO_AUTOMATICA = %1").arg(tipo));
        execucao.devolucao.valorDevolucao = 130;
        TDevolucaoTitulos(execucao, passos).LancaDevolucaoTitulos();
        EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
        EXPECT_NEAR(execucao.devolucao.totalDevolvido, 130, 0.005);
        EXPECT_EQ(db.Rows("select TIPO, PAGAR_RECEBER, VAL_TITULO from FIN_TITULO where TITULO not in (71, 72, 81)"),
                  QStringList({novo}));
        EXPECT_EQ(db.Rows("select USUARIO_DESTINO from GER_MENSAGEM order by USUARIO_DESTINO"),
                  QStringList({"3", "5"}));
    }
    // The remainder is written by the steps the settlement was given.
    struct : TPassosIntegracao
    {
        QStringList escritos;
        void GravaTituloCP(TExecucaoIntegracao&, double valor, bool) override { escritos << QString::number(valor); }
    } proprios;
    db.Run("update FIN_PARAMETRO set TIPO_DEVOLUCAO_AUTOMATICA = 1");
    execucao.devolucao.valorDevolucao = 130;
    TDevolucaoTitulos(execucao, proprios).LancaDevolucaoTitulos();
    EXPECT_EQ(proprios.escritos, QStringList({"30"}));
}

TEST_F(Liquidacao, TheCancellationAndTheSettlementEachStartWithTheErrorFlagClear)
{
    db.Run(TitulosDaVenda);
    db.Run("update FIN_TITULO set EXCLUI_TITULO_NA_DEVOLUCAO = 'S' where TIPO = 'CR'");
    Carrega();
    execucao.Falha();
    execucao.devolucao.valorDevolucao = 30;
    TDevolucaoTitulos(execucao, passos).LancaDevolucaoTitulos();
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows("select TITULO, VAL_DEVOLUCAO from FIN_DEVOLUCAO"), QStringList({"71|30"}));
    execucao.Falha();
    TCancelamentoFinanceiro(execucao, passos).CancelaFinanceiroNota();
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select TITULO, STATUS from FIN_TITULO order by TITULO"), QStringList({"71|CA"}));
}

TEST_F(Liquidacao, TheCreditAlertGoesToTheListedUsersThatExist)
{
    db.Run("insert into GER_USUARIO (USUARIO, NOME) values (3, 'ANA'); insert into GER_USUARIO (USUARIO, NOME)"
           " values (5, 'RUI'); update FIN_PARAMETRO set USU_ALERTA_DEVOLUCAO = '3, x,5;1,3,7'");
    Carrega();
    TDevolucaoTitulos(execucao, passos).AvisaCreditoDevolucao("FOI LANÇADO UM TÍTULO A PAGAR PARA O CLIENTE: JOSE");
    EXPECT_EQ(db.Rows("select USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO, cast(DTA_MENSAGEM as date)"
                      " from GER_MENSAGEM order by USUARIO_DESTINO"),
              QStringList({"0|3|AVISO CRÉDITO REF. DEVOLUÇÃO|FOI LANÇADO UM TÍTULO A PAGAR PARA O CLIENTE: JOSE|N|"
                           "15/03/2024"}));
    db.Run("update FIN_PARAMETRO set USU_ALERTA_DEVOLUCAO = ''");
    TDevolucaoTitulos(execucao, passos).AvisaCreditoDevolucao("X");
    EXPECT_EQ(db.Rows("select count(*) from GER_MENSAGEM"), QStringList({"1"}));
}

TEST_F(Liquidacao, EachUserOfAFunctionIsToldOnASecondOfItsOwn)
{
    db.Run("insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (3, 286);"
           " insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (5, 286);"
           " insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (6, 12)");
    Carrega();
    EnviaMensagemUsuariosFuncao(execucao.banco, execucao.dataAtual, 286, "AVISO DE TRANSF. TÍTULO A PAGAR", "TEXTO");
    EXPECT_EQ(db.Rows("select USUARIO_DESTINO, ASSUNTO from GER_MENSAGEM order by DTA_MENSAGEM"),
              QStringList({"3|AVISO DE TRANSF. TÍTULO A PAGAR", "5|AVISO DE TRANSF. TÍTULO A PAGAR"}));
    EXPECT_EQ(db.Rows("select count(distinct DTA_MENSAGEM) from GER_MENSAGEM"), QStringList({"2"}));
}

} // namespace
