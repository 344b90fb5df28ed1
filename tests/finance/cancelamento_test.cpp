#include "finance/cancelamento.h"
#include "finance/devolucao.h"
#include "finance/estornos.h"
#include "finance/nota.h"
#include "fixture.h"
#include "support/printers.h"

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
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{}};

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

} // namespace
