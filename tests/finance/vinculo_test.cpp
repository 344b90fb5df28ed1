#include "finance/nota.h"
#include "finance/vinculo.h"
#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

// The sale on one instalment of 300.00 due on 10 April 2024 of a vehicle proposal whose used vehicle, evaluated
// and bought with payable 4321 of operation 700, pays 300.00 of it.
const char* const VendaComUsado = R"(
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'N';
update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 300, CAIXA = null, DTA_VENCIMENTO_CHEQUE = '2024-04-10';
update FAT_MOVIMENTO_CAPA set TOT_NOTA_FISCAL = 300;
insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, OPERACAO, ORIGEM)
    values (1, 1, 4321, '01', 10, 'CP', 300, 'EM', 700, 4);
insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, VAL_PAGAMENTO, DTA_VENCIMENTO,
    AVALIACAO, USADO_CP_EMPRESA, USADO_CP_REVENDA, USADO_CP_TITULO, USADO_CP_DUPLICATA, USADO_CP_CLIENTE, USADO_CP_TIPO)
    values (1, 1, 5, 2, 1, 300, '2024-04-10', 9, 1, 1, 4321, '01', 10, 'CP');
insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, REVENDA_REFCRUZADA, REFCRUZADA) values (1, 1, 1, 55)
)";

const QString Pagamentos =
    "select TIPO, TITULO, DUPLICATA, NRO_PAGAMENTO, TIPO_COBRANCA, DEPARTAMENTO, DTA_PAGAMENTO, VAL_PAGAMENTO,"
    " REFCRUZADA, REVENDA_REFCRUZADA, REVENDA_PAGAMENTO, TIPO_PGTO, TITULO_PGTO, DUPLICATA_PGTO, NRO_PAGAMENTO_PGTO, "
    "OPERACAO"
    " from FIN_TITULO_PAGAMENTO order by TIPO";
const QString Status = "select TIPO, TITULO, DUPLICATA, STATUS, HISTORICO from FIN_TITULO order by TIPO, TITULO";
const QString Vinculos = "select NUMERO_PAGAMENTO, TITULO, DUPLICATA, CLIENTE, TIPO from VEI_PAGAMENTO"
                         " order by NUMERO_PAGAMENTO";

struct Vinculo : TNotaCarregada
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        db.Run(VendaComUsado);
    }
    bool Integra() { return modulo.IntegraFinanceiro(db, nota, mensagens.callback); }
};

TEST_F(Vinculo, AUsedVehiclePaysItsReceivableWithThePayableOfItsPurchase)
{
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Vinculos), QStringList({"1|1001|01|10|CR"}));
    const QString operacao =
        db.Rows("select OPERACAO from GER_OPERACAO where DES_OPERACAO = 'Operacao Financeira'").value(0);
    ASSERT_FALSE(operacao.isEmpty());
    EXPECT_EQ(db.Rows(Pagamentos), QStringList({"CP|4321|01|1|P|5|11/03/2024|300|55|null|1|CR|1001|01|1|" + operacao,
                                                "CR|1001|01|1|P|5|11/03/2024|300|55|null|1|CP|4321|01|1|" + operacao}));
    EXPECT_EQ(db.Rows(Status), QStringList({"CP|4321|01|PT|null", "CR|1001|01|PT|LANCAMENTO REF. PEDIDO: 77"}));
    EXPECT_EQ(db.Rows(Lancamentos), QStringList({"P|" + operacao + "|700|3|0|P"}));
}

TEST_F(Vinculo, WhatIsNotOffset)
{
    struct Caso
    {
        const char* nome;
        const char* preparo;
        QStringList vinculos;
        QStringList status;
    };
    const Caso casos[] = {
        {"a purchase no longer open",
         "update FIN_TITULO set STATUS = 'PT' where TIPO = 'CP'",
         {"1|1001|01|10|CR"},
         {"CP|4321|01|PT|null", "CR|1001|01|EM|LANCAMENTO REF. PEDIDO: 77"}},
        {"a payment that matches neither value nor date",
         "update VEI_PAGAMENTO set DTA_VENCIMENTO = '2024-05-10'",
         {"1|null|null|null|null"},
         {"CP|4321|01|EM|null", "CR|1001|01|EM|LANCAMENTO REF. PEDIDO: 77"}},
        {"a payment that is no evaluation",
         "update VEI_PAGAMENTO set AVALIACAO = null",
         {"1|1001|01|10|CR"},
         {"CP|4321|01|EM|null", "CR|1001|01|EM|LANCAMENTO REF. PEDIDO: 77"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows(Vinculos), caso.vinculos);
        EXPECT_EQ(db.Rows(Status), caso.status);
        // No offset, no operation.
        EXPECT_EQ(db.Rows("select count(*) from GER_OPERACAO"), QStringList({"0"}));
        EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_PAGAMENTO"), QStringList({"0"}));
    }
}

TEST_F(Vinculo, WithoutACrossReferenceTheOffsetFailsTheRun)
{
    db.Run("delete from CTB_REFCRUZADA_INTEGRACAO");
    EXPECT_FALSE(Integra());
    EXPECT_EQ(Escritos(), QStringList({"T|1", "P|0", "L|0"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_PAGAMENTO"), QStringList({"0"}));
}

TEST_F(Vinculo, AnAggregatedDiscountIsPaidOffAndOneOperationServesTheRun)
{
    db.Run("insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, VAL_PAGAMENTO,"
           " DTA_VENCIMENTO, DESCONTO_AGREGADO, DES_PAGAMENTO) values (1, 1, 5, 2, 2, 50, '2024-04-10', 'S', 'BONUS');"
           " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO,"
           " DTA_VENCIMENTO_CHEQUE) values (1, 1, 500, 1, 2, 50, '2024-04-10');"
           " update VEI_PAGAMENTO set AVALIACAO = null where NUMERO_PAGAMENTO = 1");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Vinculos), QStringList({"1|1001|01|10|CR", "2|1001|02|10|CR"}));
    EXPECT_EQ(db.Rows(Status),
              QStringList({"CP|4321|01|EM|null", "CR|1001|01|EM|LANCAMENTO REF. PEDIDO: 77", "CR|1001|02|PT|BONUS"}));
    EXPECT_EQ(db.Rows("select TIPO, TITULO, DUPLICATA, VAL_PAGAMENTO, TIPO_PGTO, REFCRUZADA, REVENDA_REFCRUZADA"
                      " from FIN_TITULO_PAGAMENTO"),
              QStringList({"CR|1001|02|50|null|55|null"}));
    EXPECT_EQ(db.Rows("select count(*) from GER_OPERACAO"), QStringList({"1"}));
    EXPECT_EQ(db.Rows("select TIPO, OPERACAO from CTB_LANCAMENTO_INTEGRACAO"), QStringList({"P|900"}));
}

TEST_F(Vinculo, ClearingATieRunsNoOffsetAndTheFirstPaymentOfAValueIsTied)
{
    db.Run("insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, VAL_PAGAMENTO,"
           " DTA_VENCIMENTO) values (1, 1, 5, 2, 0, 300, '2024-04-10');"
           " update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'F'");
    TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
    TVinculoPagamentoVeiculo vinculo(execucao.banco, execucao.titulos, execucao.erro, execucao.dataAtual);
    TPedidoVinculo pedido{
        .empresa = 1,
        .revenda = 1,
        .contato = 77,
        .operacao = 900,
        .titulo = {.empresa = 1, .revenda = 1, .titulo = 88, .duplicata = "01", .cliente = 10, .tipo = "CR"},
        .valor = 300,
        .modo = 'C'};
    db.Run("update VEI_PAGAMENTO set REVENDA_TITULO = 1, TITULO = 88, DUPLICATA = '01', CLIENTE = 10, TIPO = 'CR'");
    EXPECT_TRUE(vinculo.VinculaTituloPagamentoVeiculo(execucao.Nota(), execucao.Condicao(), pedido));
    EXPECT_EQ(db.Rows(Vinculos), QStringList({"0|null|null|null|null", "1|88|01|10|CR"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_PAGAMENTO"), QStringList({"0"}));
}

} // namespace

namespace {

TEST_F(Vinculo, EveryFailingStatementOfAnOffsetRunLeavesNothingAndAnswersFalse)
{
    IntegraComCadaComandoFalhando(db, TContextoFinanceiro{.empresa = 1, .revenda = 1}, nota, mensagens, [&] {
        EXPECT_EQ(Escritos(), QStringList({"T|1", "P|0", "L|0"}));
        EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO_PAGAMENTO union all select count(*) from GER_OPERACAO"
                          " union all select count(*) from FIN_TITULO where STATUS <> 'EM'"),
                  QStringList({"0", "0", "0"}));
    });
}

} // namespace

namespace {

// The sale's two receivables already tied to the proposal's two used vehicles, the second one of 200.00 bought with
// payable 4322.
const char* const DoisUsadosVinculados = R"(
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, OPERACAO, ORIGEM)
    values (1, 1, 1001, '01', 10, 'CR', 300, 'EM', 900, 4);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, OPERACAO, ORIGEM)
    values (1, 1, 1001, '02', 10, 'CR', 200, 'EM', 900, 4);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, OPERACAO, ORIGEM)
    values (1, 1, 4322, '01', 10, 'CP', 200, 'EM', 701, 4);
update VEI_PAGAMENTO set REVENDA_TITULO = 1, TITULO = 1001, DUPLICATA = '01', CLIENTE = 10, TIPO = 'CR';
insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, VAL_PAGAMENTO, DTA_VENCIMENTO,
    AVALIACAO, USADO_CP_EMPRESA, USADO_CP_REVENDA, USADO_CP_TITULO, USADO_CP_DUPLICATA, USADO_CP_CLIENTE, USADO_CP_TIPO,
    REVENDA_TITULO, TITULO, DUPLICATA, CLIENTE, TIPO)
    values (1, 1, 5, 2, 2, 200, '2024-04-20', 10, 1, 1, 4322, '01', 10, 'CP', 1, 1001, '02', 10, 'CR')
)";

const QString Baixas = "select TIPO, TITULO, DUPLICATA, NRO_PAGAMENTO, VAL_PAGAMENTO, TITULO_PGTO, DUPLICATA_PGTO,"
                       " OPERACAO from FIN_TITULO_PAGAMENTO order by TIPO, TITULO, DUPLICATA";

struct Compensacao : Vinculo
{
    std::unique_ptr<TExecucaoIntegracao> execucao;

    void SetUp() override
    {
        Vinculo::SetUp();
        db.Run(DoisUsadosVinculados);
    }
    TExecucaoIntegracao& Carregada()
    {
        execucao = std::make_unique<TExecucaoIntegracao>(db, modulo.Contexto(), mensagens.callback, nota);
        EXPECT_TRUE(CarregaInformacaoNota(*execucao, 1, 1, 500, {}));
        EXPECT_TRUE(CarregaCondicoesNota(*execucao, 1, 1, 500, {}));
        return *execucao;
    }
    QString Operacao() { return db.Rows("select max(OPERACAO) from GER_OPERACAO").value(0); }
};

TEST_F(Compensacao, OneNewOperationServesEveryUsedVehicleOfTheRun)
{
    TExecucaoIntegracao& execucao = Carregada();
    TVinculoPagamentoVeiculo(execucao.banco, execucao.titulos, execucao.erro, execucao.dataAtual)
        .BaixaAvaliacaoUsado(execucao.Nota(), 1, 1, 900);
    ASSERT_FALSE(execucao.Erro()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select count(*) from GER_OPERACAO"), QStringList({"1"}));
    const QString n = Operacao();
    EXPECT_EQ(db.Rows(Baixas), QStringList({"CP|4321|01|1|300|1001|01|" + n, "CP|4322|01|1|200|1001|02|" + n,
                                            "CR|1001|01|1|300|4321|01|" + n, "CR|1001|02|1|200|4322|01|" + n}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO where STATUS = 'PT'"), QStringList({"4"}));
    EXPECT_EQ(db.Rows("select DOCUMENTO, OPERACAO from CTB_LANCAMENTO_INTEGRACAO order by OPERACAO"),
              QStringList({n + "|700", n + "|701"}));
}

TEST_F(Compensacao, ARefusedPaymentFailsTheRunWhichInsertsTheRestButMarksAndPostsNothing)
{
    TExecucaoIntegracao& execucao = Carregada();
    const int insercao = PosicaoDoComando(db, "insert into FIN_TITULO_PAGAMENTO", [&] {
        TVinculoPagamentoVeiculo(execucao.banco, execucao.titulos, execucao.erro, execucao.dataAtual)
            .BaixaAvaliacaoUsado(execucao.Nota(), 1, 1, 900);
    });
    ASSERT_GT(insercao, 0);
    ASSERT_FALSE(execucao.Erro());
    db->FailStatement(insercao);
    TVinculoPagamentoVeiculo(execucao.banco, execucao.titulos, execucao.erro, execucao.dataAtual)
        .BaixaAvaliacaoUsado(execucao.Nota(), 1, 1, 900);
    db->FailStatement(0);
    EXPECT_TRUE(execucao.Erro());
    const QString n = Operacao();
    EXPECT_EQ(db.Rows(Baixas), QStringList({"CP|4321|01|1|300|1001|01|" + n, "CP|4322|01|1|200|1001|02|" + n,
                                            "CR|1001|02|1|200|4322|01|" + n}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO where STATUS = 'PT'"), QStringList({"0"}));
    EXPECT_EQ(db.Rows(Lancamentos), QStringList());
}

TEST_F(Compensacao, AnOperationOfTwoNotesOffsetsEachPaymentOnce)
{
    db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
           " CONTADOR, DTA_ENTRADA_SAIDA, DEPARTAMENTO, CLIENTE, CONTATO, FATOPERACAO, OPERACAO, TOT_NOTA_FISCAL,"
           " USUARIO) values (1, 1, 1002, '1', 'V21', 1, '2024-03-11', 5, 10, 77, 500, 900, 0, 3);"
           " update VEI_PAGAMENTO set AVALIACAO = null, DESCONTO_AGREGADO = 'S', DES_PAGAMENTO = 'BONUS'"
           " where NUMERO_PAGAMENTO = 2");
    TExecucaoIntegracao& execucao = Carregada();
    TVinculoPagamentoVeiculo vinculo(execucao.banco, execucao.titulos, execucao.erro, execucao.dataAtual);
    vinculo.BaixaAvaliacaoUsado(execucao.Nota(), 1, 1, 900);
    vinculo.BaixaDescontoAgregado(execucao.Nota(), 1, 1, 900);
    ASSERT_FALSE(execucao.Erro()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select TIPO, TITULO, DUPLICATA, sum(VAL_PAGAMENTO) from FIN_TITULO_PAGAMENTO"
                      " group by TIPO, TITULO, DUPLICATA"),
              QStringList({"CP|4321|01|300", "CR|1001|01|300", "CR|1001|02|200"}));
}

} // namespace
