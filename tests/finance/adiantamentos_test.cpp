#include "finance/adiantamentos.h"
#include "finance/nota.h"
#include "finance/proposta.h"
#include "fixture.h"
#include "support/printers.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Advance 71 of client 10: 1000.00, of which 400.00 were paid; the workshop contact 77 pays with it.
const char* const Adiantamento = R"(
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'A';
update FAT_OPERACAO_CONDICAO set CAIXA = null;
insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 77, 10);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, PAGAR_RECEBER)
    values (1, 1, 71, '00', 10, 'AD', 1000, 'PP', 'R');
insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO, VAL_PAGAMENTO)
    values (1, 1, 71, '00', 10, 'AD', 1, 400);
insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, TITULO, DUPLICATA, REVENDA_TITULO, CONDICAO, CONTADOR,
    NRO_DIAS, CLIENTE_TITULO) values (1, 1, 77, 71, '00', 1, 1, 1, 1, 0)
)";

struct Adiantamentos : TNotaCarregada
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        db.Run(Adiantamento);
    }
    bool Integra() { return modulo.IntegraFinanceiro(db, nota, mensagens.callback); }
    /// Pays the note's condition from the advance that it finds, outside a run: answers whether `Erro` stayed clear.
    bool PagaDoAdiantamento(bool integraContabil)
    {
        TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
        EXPECT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
        EXPECT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
        TAdiantamentos adiantamentos(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.erro);
        EXPECT_TRUE(adiantamentos.BuscaAdiantamentoPagamento(1, 1, 77, execucao.formaPagamento));
        adiantamentos.GravaPagamentoAD(execucao.formaPagamento, integraContabil, 1, 0, 900);
        return !execucao.Erro();
    }
    void Valor(double valor)
    {
        db.Run(QString("update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = %1").arg(valor));
    }
    /// Integrates `nota` and, before that is committed, `outra` on another workstation, which waits for the advance
    /// meanwhile and must be refused: answers what the refused workstation was told.
    QStringList IntegraAoMesmoTempo(const TArgumentosIntegracao& outra)
    {
        std::atomic<int> outraPagou = -1;
        TMensagens recebidas;
        {
            Transaction primeira(db);
            EXPECT_TRUE(Integra());
            std::thread outraEstacao([&] {
                Database conexao(db.Settings());
                TdmIntegracaoFinanceiraServer outroModulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};
                outraPagou = outroModulo.IntegraFinanceiro(conexao, outra, recebidas.callback);
            });
            QThread::msleep(300);
            primeira.Commit();
            outraEstacao.join();
        }
        EXPECT_EQ(outraPagou, 0);
        return recebidas.recebidas;
    }
};

TEST_F(Adiantamentos, APaymentUsesTheAdvanceUpToItsOpenBalance)
{
    struct Caso
    {
        const char* nome;
        double valor;
        const char* preparo;
        bool integra;
        const char* status;
    };
    const Caso casos[] = {
        {"the whole balance", 600, "", true, "PT"},
        {"a cent less", 599.99, "", true, "PP"},
        {"a cent more", 600.01, "", false, "PP"},
        {"money returned is not spent again", 600,
         "insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO)"
         " values (1, 1, 71, '00', 10, 'AD', 1, 100)",
         false, "PP"},
        {"what is left after a return", 500,
         "insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO)"
         " values (1, 1, 71, '00', 10, 'AD', 1, 100)",
         true, "PT"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        Valor(caso.valor);
        db.Run(caso.preparo);
        mensagens.recebidas.clear();
        EXPECT_EQ(Integra(), caso.integra);
        EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO where TITULO = 71"), QStringList({caso.status}));
        if (caso.integra) {
            EXPECT_EQ(
                db.Rows("select NRO_PAGAMENTO, VAL_PAGAMENTO, TIPO_COBRANCA, OPERACAO, REVENDA_PAGAMENTO"
                        " from FIN_TITULO_PAGAMENTO where NRO_PAGAMENTO = 2"),
                QStringList(
                    {QString("2|%1|P|900|1").arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(caso.valor))}));
            EXPECT_EQ(db.Rows("select TIPO, TITULO, DUPLICATA from GER_PORTARIA"), QStringList({"AD|71|00"}));
        } else {
            // The run fails without a message of its own: its caller tells the user that it failed.
            EXPECT_EQ(mensagens.recebidas, QStringList());
            EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_PAGAMENTO"), QStringList({"1"}));
        }
    }
}

TEST_F(Adiantamentos, WithAccountingAPaymentOfAnAdvanceIsPosted)
{
    Valor(600);
    db.Run("insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, TIPO_TITULO, TIPO_MOVIMENTO, PAGAR_RECEBER,"
           " REVENDA_REFCRUZADA, REFCRUZADA) values (1, 1, 'AD', 'PG', 'R', 1, 63)");
    EXPECT_TRUE(PagaDoAdiantamento(true));
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO, VAL_PAGAMENTO, REVENDA_REFCRUZADA, REFCRUZADA from FIN_TITULO_PAGAMENTO"
                      " where NRO_PAGAMENTO = 2"),
              QStringList({"2|600|1|63"}));
    EXPECT_EQ(db.Rows("select STATUS, CONDICAO_PAGAMENTO from FIN_TITULO"), QStringList({"PT|1"}));
    EXPECT_EQ(db.Rows("select TIPO, DOCUMENTO, OPERACAO, USUARIO from CTB_LANCAMENTO_INTEGRACAO"),
              QStringList({"P|900|900|3"}));
}

// A payment above the advance's open balance fails the run without a message of its own: the payment row is still
// written, for the run's rollback to take away, and the advance keeps its status.
TEST_F(Adiantamentos, APaymentAboveTheOpenBalanceFailsTheRunAndLeavesTheAdvancesStatus)
{
    Valor(600.01);
    EXPECT_FALSE(PagaDoAdiantamento(false));
    EXPECT_EQ(mensagens.recebidas, QStringList());
    EXPECT_EQ(db.Rows("select NRO_PAGAMENTO, VAL_PAGAMENTO from FIN_TITULO_PAGAMENTO where NRO_PAGAMENTO = 2"),
              QStringList({"2|600,01"}));
    EXPECT_EQ(db.Rows("select STATUS, CONDICAO_PAGAMENTO from FIN_TITULO"), QStringList({"PP|null"}));
}

TEST_F(Adiantamentos, AnAdvanceThatIsGoneIsSaidToBeMissingNotTooSmall)
{
    Valor(600);
    TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
    TLinha forma;
    forma.Define("TITULO", 72);
    forma.Define("DUPLICATA", "00");
    forma.Define("CLIENTE", 10);
    execucao.formaPagamento = {forma};
    TPassosIntegracao().GravaPagamentoAD(execucao, false, 1, 0, 900);
    EXPECT_TRUE(execucao.Erro());
    EXPECT_EQ(mensagens.recebidas, QStringList({"mtError#$#Adiantamento 72/00 do cliente 10 não encontrado."}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_PAGAMENTO"), QStringList({"1"}));
}

TEST_F(Adiantamentos, EveryFailingStatementOfAPaymentLeavesTheAdvanceAsItWas)
{
    Valor(600);
    IntegraComCadaComandoFalhando(db, modulo.Contexto(), nota, mensagens, [&] {
        EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO union all select count(*) from FIN_TITULO_PAGAMENTO"
                          " union all select count(*) from GER_PORTARIA"),
                  QStringList({"PP", "1", "0"}));
    });
}

TEST_F(Adiantamentos, TwoNotesPayingFromOneAdvanceCannotOverdrawIt)
{
    Valor(300);
    db.Run(
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, TOT_NOTA_FISCAL, USUARIO)"
        " values (1, 1, 1002, '1', 'V21', 1, '2024-03-11', 5, 10, 77, 501, 901, 300, 3);"
        " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)"
        " values (1, 1, 501, 1, 1, 300)");
    EXPECT_TRUE(Integra());
    TArgumentosIntegracao segunda = nota;
    segunda.fatOperacao = 501;
    EXPECT_TRUE(modulo.IntegraFinanceiro(db, segunda, mensagens.callback));
    EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO where TITULO = 71"), QStringList({"PT"}));
    // Nothing is left for a third note.
    db.Run("update FAT_MOVIMENTO_CAPA set FATOPERACAO = 502, OPERACAO = 902 where FATOPERACAO = 501;"
           " update FAT_OPERACAO_CONDICAO set OPERACAO = 502 where OPERACAO = 501");
    segunda.fatOperacao = 502;
    EXPECT_FALSE(modulo.IntegraFinanceiro(db, segunda, mensagens.callback));
    EXPECT_EQ(db.Rows("select sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO"), QStringList({"1000"}));
}

TEST_F(Adiantamentos, AWorkstationPayingFromAnAdvanceInUseFailsOnceTheOtherCommits)
{
    Valor(600);
    db.Run(
        "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, TOT_NOTA_FISCAL, USUARIO)"
        " values (1, 1, 1002, '1', 'V21', 1, '2024-03-11', 5, 10, 77, 501, 901, 600, 3);"
        " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO)"
        " values (1, 1, 501, 1, 1, 600)");
    TArgumentosIntegracao segunda = nota;
    segunda.fatOperacao = 501;
    EXPECT_EQ(IntegraAoMesmoTempo(segunda), QStringList());
    EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO"), QStringList({"PT"}));
    EXPECT_EQ(db.Rows("select sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO"), QStringList({"1000"}));
}

TEST_F(Adiantamentos, OfTwoWorkstationsIntegratingOneNoteAtOnceTheLaterIsRefused)
{
    Valor(400);
    EXPECT_EQ(IntegraAoMesmoTempo(nota), QStringList());
    // The note paid its 400.00 once: 200.00 of the advance are still open.
    EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO"), QStringList({"PP"}));
    EXPECT_EQ(db.Rows("select sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO"), QStringList({"800"}));
}

TEST_F(Adiantamentos, ANegativeConditionIsANewAdvanceOwedToTheClient)
{
    Valor(-250);
    db.Run("delete from OFI_FORMA_PAGAMENTO;"
           " insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);"
           " insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, VAL_PAGAMENTO,"
           " DTA_VENCIMENTO) values (1, 1, 5, 2, 1, -250, '2024-03-20')");
    struct Caso
    {
        const char* nome;
        const char* preparo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"the proposal's later date", "", "72|00|10|250|P|P|20/03/2024|EM"},
        {"never before the note", "update VEI_PAGAMENTO set DTA_VENCIMENTO = '2024-03-01'",
         "72|00|10|250|P|P|11/03/2024|EM"},
        {"the first advance of a client", "delete from FIN_TITULO_PAGAMENTO; delete from FIN_TITULO",
         "1|00|10|250|P|P|20/03/2024|EM"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, CLIENTE, VAL_TITULO, TIPO_COBRANCA, PAGAR_RECEBER,"
                          " DTA_VENCIMENTO, STATUS from FIN_TITULO where TIPO = 'AD' and TITULO <> 71"),
                  QStringList({caso.esperado}));
        EXPECT_EQ(db.Rows("select TIPO, DUPLICATA, VAL_PAGAMENTO from GER_PORTARIA"), QStringList({"AD|00|250"}));
    }
}

TEST_F(Adiantamentos, TheAdvanceOfAConditionIsLookedForInTheWorkshopsPaymentForms)
{
    Valor(600);
    db.Run("delete from OFI_FORMA_PAGAMENTO;"
           " insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 3, 77);"
           " insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO) values (1, 1, 77);"
           " update CAC_CONTATO set NRO_OS = 3");
    const char* const formaDaOrdem =
        "insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, CONDICAO, TIPO_SERVICO_OS, NRO_DIAS, ORIGEM,"
        " VALOR, TITULO, DUPLICATA, REVENDA_TITULO, CLIENTE_TITULO) values (1, 1, 3, 1, '%1', 1, 'G', 600, 71, '00',"
        " 1, 10)";
    struct Caso
    {
        const char* nome;
        QString preparo;
        bool encontra;
        const char* forma = "71|00|10";
    };
    const Caso casos[] = {
        {"the order of an internal service",
         "update FAT_MOVIMENTO_CAPA set TIPO_OS = 'I';" + QString(formaDaOrdem).arg("I"), true},
        {"the order of a billed client",
         "update FAT_MOVIMENTO_CAPA set TIPO_OS = 'F';" + QString(formaDaOrdem).arg("F"), true},
        {"an order of another kind", "update FAT_MOVIMENTO_CAPA set TIPO_OS = 'F';" + QString(formaDaOrdem).arg("I"),
         false},
        {"the service's form joined with its order's",
         QString(formaDaOrdem).arg("X")
             + ";"
               " insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, TITULO, DUPLICATA, REVENDA_TITULO,"
               " CONDICAO, CONTADOR, NRO_DIAS, VALOR) values (1, 1, 77, 71, '01', 1, 1, 2, 1, 600)",
         true, "71|01|10"},
        {"the service's form naming an advance",
         "insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, TITULO, DUPLICATA, REVENDA_TITULO, CONDICAO,"
         " CONTADOR, NRO_DIAS, VALOR) values (1, 1, 77, 71, '00', 1, 1, 2, 5, 600)",
         true},
        {"an order's advance with too little open",
         QString(formaDaOrdem).arg("X")
             + ";"
               " insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, TITULO, DUPLICATA, REVENDA_TITULO,"
               " CONDICAO, CONTADOR, NRO_DIAS, VALOR) values (1, 1, 77, 70, '00', 1, 1, 2, 1, 600);"
               " update FIN_TITULO_PAGAMENTO set VAL_PAGAMENTO = 401",
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
        ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
        EXPECT_EQ(TPassosIntegracao().BuscaAdiantamentoPagamento(execucao, 1, 1, 77), caso.encontra);
        if (caso.encontra) {
            const TLinha& forma = execucao.formaPagamento.front();
            EXPECT_EQ(forma.Texto("TITULO") + "|" + forma.Texto("DUPLICATA") + "|" + forma.Texto("CLIENTE"),
                      caso.forma);
        }
    }
}

/// A vehicle proposal of contact 77 whose final negotiation is 2.
const char* const PropostaDoContato = R"(
delete from OFI_FORMA_PAGAMENTO;
insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 2, 'CHEQUE', 'H');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 3, 'CARTAO', 'R');
insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO, VAL_PAGAMENTO,
    DES_PAGAMENTO, REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO)
    values (1, 1, 5, 2, 1, 1, 500, 'SINAL', 1, 71, '00', 10, 'AD')
)";

TEST_F(Adiantamentos, AProposalsAdvanceTooSmallForItsPaymentIsRefused)
{
    db.Run(PropostaDoContato);
    db.Run(
        "update FAT_OPERACAO_CONDICAO set NUMERO_PAGAMENTO = 1; update FIN_TITULO_PAGAMENTO set VAL_PAGAMENTO = 700");
    Valor(500);
    EXPECT_FALSE(Integra());
    EXPECT_TRUE(mensagens.recebidas.contains(
        "mtError#$#[Erro 2639] Adiantamento possui saldo menor que o valor do pagamento."));
    db.Run("update VEI_PAGAMENTO set VAL_PAGAMENTO = 300");
    Valor(300);
    EXPECT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select STATUS from FIN_TITULO where TITULO = 71"), QStringList({"PT"}));
}

struct Proposta : Adiantamentos
{
    TExecucaoIntegracao execucao{db, modulo.Contexto(), mensagens.callback, nota};

    void SetUp() override
    {
        Adiantamentos::SetUp();
        db.Run(PropostaDoContato);
        db.Run("update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 500, NUMERO_PAGAMENTO = 1,"
               " DES_PAGAMENTO = 'SINAL';"
               " update FIN_TITULO set OPERACAO = 800, HISTORICO = 'SINAL' where TITULO = 71;"
               " insert into CTB_LANCAMENTO (EMPRESA, REVENDA, ANO_MES, LANCAMENTO, REVENDA_OPERACAO, OPERACAO,"
               " HIS_COMPLEMENTAR) values (1, 1, 202403, 1, 1, 800, 'ADIANTAMENTO')");
        ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
    }
};

TEST_F(Proposta, TitlesLaunchedForTheProposalMoveToTheNoteOnce)
{
    TTitulosProposta titulos(execucao.banco, execucao.argumentos, execucao.erro);
    titulos.AtualizaTitulosProposta(execucao.Condicao(), 'A', 1001, 900, 77);
    db.Run("update CTB_LANCAMENTO set OPERACAO = 800");
    titulos.AtualizaTitulosProposta(execucao.Condicao(), 'A', 1001, 900, 77);
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows("select OPERACAO, HISTORICO from FIN_TITULO where TITULO = 71"),
              QStringList({"900|SINAL nf: 1001 Nova Operacao: 900 nf: 1001 Nova Operacao: 900"}));
    EXPECT_EQ(db.Rows("select OPERACAO, HIS_COMPLEMENTAR from CTB_LANCAMENTO"),
              QStringList({"800|ADIANTAMENTO nf: 1001"}));
    // An advance already paid in full cannot be billed on an advance condition.
    db.Run("update FIN_TITULO set STATUS = 'PT', OPERACAO = 800 where TITULO = 71;"
           " update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'B' where CONDICAO = 1");
    titulos.AtualizaTitulosProposta(execucao.Condicao(), 'B', 1001, 900, 77);
    EXPECT_TRUE(execucao.Erro());
    EXPECT_EQ(
        mensagens.recebidas,
        QStringList({"mtError#$#[Erro 2605] A proposta possui adiantamento de contas a receber com pagamentos.\r\n"
                     "É preciso estornar os pagamentos antes de emitir a nota fiscal."}));
}

TEST_F(Proposta, AMarkThatWouldNotFitItsColumnStopsTheRun)
{
    // " nf: 1001 Nova Operacao: 900" takes 28 characters of the title's 2,000, " nf: 1001" 9 of the entry's 250.
    struct Caso
    {
        QString preparo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {QString("update FIN_TITULO set HISTORICO = '%1' where TITULO = 71").arg(QString(1973, u'h')),
         "mtError#$#O histórico do título 71/00 passaria de 2000 caracteres ao levá-lo à operação 900."},
        {QString("update CTB_LANCAMENTO set HIS_COMPLEMENTAR = '%1'").arg(QString(242, u'c')),
         "mtError#$#O histórico complementar do lançamento contábil 1 passaria de 250 caracteres ao marcá-lo com a"
         " nota fiscal 1001."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        TExecucaoIntegracao run{db, modulo.Contexto(), mensagens.callback, nota};
        ASSERT_TRUE(CarregaInformacaoNota(run, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(run, 1, 1, 500, {}));
        mensagens.recebidas.clear();
        TTitulosProposta(run.banco, run.argumentos, run.erro)
            .AtualizaTitulosProposta(run.Condicao(), 'A', 1001, 900, 77);
        EXPECT_TRUE(run.Erro());
        EXPECT_EQ(mensagens.recebidas, QStringList({caso.mensagem}));
    }
    // One character less fits.
    db.Run(QString("update FIN_TITULO set HISTORICO = '%1' where TITULO = 71;"
                   " update CTB_LANCAMENTO set HIS_COMPLEMENTAR = '%2'")
               .arg(QString(1972, u'h'), QString(241, u'c')));
    TTitulosProposta(execucao.banco, execucao.argumentos, execucao.erro)
        .AtualizaTitulosProposta(execucao.Condicao(), 'A', 1001, 900, 77);
    EXPECT_FALSE(execucao.Erro()) << mensagens.recebidas.join('\n').toStdString();
    EXPECT_EQ(db.Rows("select char_length(HISTORICO) from FIN_TITULO where TITULO = 71"), QStringList({"2000"}));
    EXPECT_EQ(db.Rows("select char_length(HIS_COMPLEMENTAR) from CTB_LANCAMENTO"), QStringList({"250"}));
}

TEST_F(Proposta, ACardOrChequePaymentIsFoundWhileItsTitleHasTheValueOpen)
{
    db.Run("insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO,"
           " VAL_PAGAMENTO, REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO)"
           " values (1, 1, 5, 2, 2, 3, 500, 1, 90, '01', 10, 'CT');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 90, '01', 10, 'CT', 800)");
    TTitulosProposta titulos(execucao.banco, execucao.argumentos, execucao.erro);
    EXPECT_TRUE(titulos.BuscaPagamentoProposta(execucao.Condicao(), 2, 77, execucao.formaPagamento));
    EXPECT_EQ(execucao.formaPagamento.front().Texto("TITULO"), "90");
    EXPECT_FALSE(titulos.BuscaPagamentoProposta(execucao.Condicao(), 1, 77, execucao.formaPagamento));
    // 800.00 with 300.00 paid leaves 500.00: a payment of 800.00 is not found.
    db.Run("update VEI_PAGAMENTO set VAL_PAGAMENTO = 800 where TITULO = 90;"
           " update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 800;"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_PAGAMENTO)"
           " values (1, 1, 90, '01', 10, 'CT', 300)");
    execucao.Condicao().Define("VAL_OPERACAO_CONDICAO", 800.0);
    EXPECT_FALSE(titulos.BuscaPagamentoProposta(execucao.Condicao(), 2, 77, execucao.formaPagamento));
}

TEST_F(Proposta, MoneyReturnedIsNotOpenForTheLookUpsOfAdvancesAndCards)
{
    const auto devolve = [](const char* titulo, const char* tipo, double valor) {
        return QString("insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO,"
                       " VAL_DEVOLUCAO) values (1, 1, %1, %2, 10, '%3', 1, %4)")
            .arg(titulo, QString(tipo) == u"AD" ? "'00'" : "'01'", tipo)
            .arg(valor);
    };
    TAdiantamentos adiantamentos(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.erro);
    TTitulosProposta titulos(execucao.banco, execucao.argumentos, execucao.erro);
    struct Caso
    {
        const char* nome;
        QString preparo;
        double valor;
        QString devolucao;
        std::function<bool()> busca;
    };
    const Caso casos[] = {
        // 1000.00 less 400.00 paid and 200.00 returned leaves 400.00 for a payment of 500.00.
        {"the proposal's advance", "", 500, devolve("71", "AD", 200),
         [&] { return adiantamentos.BuscaAdiantamentoPagamento(1, 1, 77, execucao.formaPagamento); }},
        // 600.00 open less 0.01 returned is short of the order's 600.00.
        {"the workshop order's advance",
         "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 3, 77);"
         " update CAC_CONTATO set NRO_OS = 3;"
         " insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, CONDICAO, TIPO_SERVICO_OS, NRO_DIAS, ORIGEM,"
         " VALOR, TITULO, DUPLICATA, REVENDA_TITULO, CLIENTE_TITULO) values (1, 1, 3, 1, 'X', 1, 'G', 600, 71, '00',"
         " 1, 10);"
         " insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, TITULO, DUPLICATA, REVENDA_TITULO,"
         " CONDICAO, CONTADOR, NRO_DIAS, VALOR) values (1, 1, 77, 71, '01', 1, 1, 2, 1, 600)",
         600, devolve("71", "AD", 0.01),
         [&] { return adiantamentos.BuscaAdiantamentoPagamento(1, 1, 77, execucao.formaPagamento); }},
        // A card of 800.00 with 300.00 returned, asked for 800.00.
        {"the proposal's card",
         "insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO,"
         " VAL_PAGAMENTO, REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO)"
         " values (1, 1, 5, 2, 2, 3, 800, 1, 90, '01', 10, 'CT');"
         " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
         " values (1, 1, 90, '01', 10, 'CT', 800)",
         800, devolve("90", "CT", 300),
         [&] { return titulos.BuscaPagamentoProposta(execucao.Condicao(), 2, 77, execucao.formaPagamento); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        execucao.Condicao().Define("VAL_OPERACAO_CONDICAO", caso.valor);
        EXPECT_TRUE(caso.busca());
        db.Run(caso.devolucao);
        EXPECT_FALSE(caso.busca());
    }
}

TEST_F(Proposta, TheTitlesLaunchedWithTheProposalsAdvance)
{
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, OPERACAO, STATUS)"
           " values (1, 1, 71, '00', 10, 'CR', 1000, 801, 'EM')");
    TTitulosProposta titulos(execucao.banco, execucao.argumentos, execucao.erro);
    const auto lancados = [&] {
        QStringList linhas;
        for (const TLinha& titulo : titulos.BuscaTitulosLancadosProposta(77))
            linhas << titulo.Texto("TIPO") + "|" + titulo.Texto("TITULO") + "|" + titulo.Texto("NOME") + "|"
                          + titulo.Texto("DEVOLUCAO_AUTOMATICA") + "|" + titulo.Texto("PROPOSTA");
        return linhas;
    };
    // The advance was launched for proposal 6, not for the contact's proposal 5.
    db.Run("update FIN_TITULO set PROPOSTA = 6 where TIPO = 'AD'");
    EXPECT_EQ(lancados(), QStringList({"AD|71|JOSE DA SILVA|S|6"}));
    // A paid advance gives way to the receivable of the advance's own proposal only.
    db.Run(
        "update FIN_TITULO set STATUS = 'PT' where TIPO = 'AD'; update FIN_TITULO set PROPOSTA = 5 where TIPO = 'CR'");
    EXPECT_EQ(lancados(), QStringList({"AD|71|JOSE DA SILVA|S|6"}));
    db.Run("update FIN_TITULO set PROPOSTA = 6 where TIPO = 'CR'");
    EXPECT_EQ(lancados(), QStringList({"CR|71|JOSE DA SILVA|S|6"}));
    // A proposal whose first payment is a cheque has none.
    db.Run("update VEI_PAGAMENTO set NUMERO_PAGAMENTO = 2;"
           " insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO,"
           " VAL_PAGAMENTO, REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO)"
           " values (1, 1, 5, 2, 1, 2, 100, 1, 555, '00', 10, 'CH')");
    EXPECT_TRUE(lancados().isEmpty());
}

} // namespace
