#include "finance/adiantamentos.h"
#include "finance/cronograma.h"
#include "finance/nota.h"
#include "finance/passos.h"
#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

const QString Receber = "select TITULO, DUPLICATA, CLIENTE, VAL_TITULO, DTA_VENCIMENTO, VAL_PIS, TAXA_ADMINISTRADORA"
                        " from FIN_TITULO where TIPO = 'CR' and STATUS = 'EM' order by TITULO, DUPLICATA";

struct TitulosDaNota : TNotaCarregada
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};

    bool Integra() { return modulo.IntegraFinanceiro(db, nota, mensagens.callback); }
    /// The note's one condition becomes `valor` of payment kind `tipo` with the schedule given (days, percent).
    void Condicao(const char* tipo, double valor, const std::vector<std::pair<int, double>>& cronograma = {})
    {
        db.Run(QString("update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = '%1';"
                       " update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = %2, CAIXA = null;"
                       " update FAT_MOVIMENTO_CAPA set TOT_NOTA_FISCAL = %2")
                   .arg(tipo)
                   .arg(valor));
        for (const auto& [dias, percentual] : cronograma)
            db.Run(QString("insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA)"
                           " values (1, 1, %1, %2)")
                       .arg(dias)
                       .arg(percentual));
    }
};

TEST_F(TitulosDaNota, InstalmentsOfAReceivableFallDueBySchedulePassingOverUsedNumbers)
{
    Condicao("F", 1000, {{30, 30}, {60, 30}, {90, 40}});
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_PIS_SUBST_TRIBUTARIA = 6.5;"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, STATUS)"
           " values (1, 1, 1001, '01', 10, 'CR', 'PT');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, STATUS)"
           " values (1, 1, 1001, '02', 10, 'CR', 'PT')");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Receber), QStringList({"1001|03|10|300|10/04/2024|1,95|0", "1001|04|10|300|10/05/2024|1,95|0",
                                             "1001|05|10|400|09/06/2024|2,6|0"}));
    EXPECT_EQ(db.Rows("select DUPLICATA, VAL_PAGAMENTO from GER_PORTARIA order by CONTADOR"),
              QStringList({"03|300", "04|300", "05|400"}));
    // The client's statistics: a normal sale invoiced 1000.00.
    EXPECT_EQ(db.Rows("select VAL_PRIMEIRA_FATURA, DTA_PRIMEIRA_FATURA, VAL_MAIOR_FATURA, VAL_ULTIMA_FATURA,"
                      " VAL_ULTIMA_COMPRA, DTA_ULTIMO_MOVIMENTO from FAT_CLIENTE where CLIENTE = 10"),
              QStringList({"1000|15/03/2024|1000|1000|1000|15/03/2024"}));
}

TEST_F(TitulosDaNota, TheCardFeeComesOffAReceivableAndASingleInstalmentTakesTheWholeWithholding)
{
    Condicao("F", 1000, {{30, 100}});
    db.Run("update FAT_OPERACAO_CONDICAO set BANCO = 7; update FIN_PARAMETRO set DESCONTAR_TAXA_ADMIN_PAGTO_TR = 'S';"
           " insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, TAXA_ADMINISTRADORA_TR) values (1, 1, 7, 2.5);"
           " update FAT_MOVIMENTO_CAPA set VAL_PIS_SUBST_TRIBUTARIA = 6.5");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Receber), QStringList({"1001|01|10|975|10/04/2024|6,5|2,5"}));
}

TEST_F(TitulosDaNota, InvoiceNumbersAreDrawnOncePerRun)
{
    Condicao("F", 100, {{30, 50}, {60, 50}});
    nota.notaFatura = "N";
    ASSERT_TRUE(Integra());
    EXPECT_EQ(db.Rows(Receber), QStringList({"1|01|10|50|10/04/2024|null|0", "1|02|10|50|10/05/2024|null|0"}));
}

TEST_F(TitulosDaNota, AnInvoiceNumberIsDrawnForTheFirstReceivableOfTheRunWhateverItsInstalment)
{
    Condicao("F", 100, {{30, 50}, {60, 50}});
    nota.notaFatura = "N";
    TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
    CarregaCondicaoDias(execucao, 1);
    // The run's first receivable is its second instalment, and the next one its third.
    execucao.contadores.parcelasProcessadas = execucao.contadores.parcelasProcessadasCR = 2;
    TPassosIntegracao().GravaTituloCR(execucao, 50);
    execucao.contadores.parcelasProcessadas = 3;
    TPassosIntegracao().GravaTituloCR(execucao, 50);
    ASSERT_FALSE(execucao.Erro()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, VAL_TITULO from FIN_TITULO order by DUPLICATA"),
              QStringList({"1|02|50", "1|03|50"}));
}

TEST_F(TitulosDaNota, AFinancedOrGiftSaleIsBilledToWhoPaysIt)
{
    Condicao("N", 100);
    db.Run("update FAT_OPERACAO_CONDICAO set DTA_VENCIMENTO_CHEQUE = '2024-04-01';"
           " insert into VEI_PARAMETRO (EMPRESA, REVENDA, FATURAMENTO_LEASING, FATURAMENTO_CDC, CONDICAO_FINANCIAMENTO)"
           " values (1, 1, 'F', 'F', 1);"
           " insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 77, 10);"
           " insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);"
           " insert into PEC_PARAMETRO (EMPRESA, REVENDA, CLIENTE_PGTO_ZAVORIO) values (1, 1, 40);"
           " insert into PEC_PAGTO_ZAVORIO (CONDICAO_ZAVORIO, CONDICAO) values ('GIFT_PAYMENT', 1)");
    struct Caso
    {
        const char* nome;
        const char* preparo;
        const char* cliente;
    };
    const Caso casos[] = {
        {"leasing",
         "insert into VEI_NEGOCIACAO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, FINANCEIRA, ALIENACAO)"
         " values (1, 1, 5, 2, 30, 'S')",
         "30"},
        {"CDC",
         "insert into VEI_NEGOCIACAO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, FINANCEIRA, ALIENACAO)"
         " values (1, 1, 5, 2, 31, 'N')",
         "31"},
        {"the billing client", "update FAT_MOVIMENTO_CAPA set CLIENTE_FATURAMENTO = 12", "12"},
        {"a gift of the BEES channel",
         "insert into PEC_PEDIDO_ECOMMERCE (EMPRESA, REVENDA, CONTATO, CANAL) values (1, 1, 77, 'BEES')", "40"},
        {"another channel",
         "insert into PEC_PEDIDO_ECOMMERCE (EMPRESA, REVENDA, CONTATO, CANAL) values (1, 1, 77, 'B2B')", "10"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select CLIENTE, DTA_VENCIMENTO from FIN_TITULO"),
                  QStringList({QString(caso.cliente) + "|01/04/2024"}));
    }
}

TEST_F(TitulosDaNota, AVehicleSaleOnCashBasisCarriesTheOrdersFigures)
{
    Condicao("F", 1000, {{30, 100}});
    db.Run(
        "update FAT_MOVIMENTO_CAPA set TIPO_OS = 'C';"
        " update FAT_CONDICAO_PAGAMENTO set FINAME = 'S', NRO_DIAS_CONDICAO_FINAME = 10;"
        " insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
        " CONTADOR, ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V1');"
        " insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, CATEGORIA_VEICULO) values (1, 'V1', '9BW000', 2);"
        " insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, RG_GARANTIA) values (1, 1, 3, 77, 'RG77');"
        " insert into GER_REVENDA (EMPRESA, REVENDA, PCC_REGIME_CAIXA) values (1, 1, 'S');"
        " insert into FIN_REF_REGIME_CAIXA (EMPRESA, REVENDA, CONTATO, CLIENTE, NRO_OS, TIPO, COND_PAGTO, PARCELA,"
        " VAL_BASE_PISCOFINS_ST, VAL_PIS_ST, VAL_COFINS_ST, VAL_BASE_CSLL, VAL_CSLL, VAL_PECAS, VAL_SERVICOS)"
        " values (1, 1, 77, 10, 3, 'C', 1, 1, 800, 5.2, 24, 800, 8, 600, 200)");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select TIPO_ITEM, CATEGORIA, RG_GARANTIA, VAL_CSLL, VAL_BASE_PISCOFINS_ST, VAL_PIS_ST,"
                      " VAL_COFINS_ST, VAL_BASE_CSLL, VAL_PECAS, VAL_SERVICOS, CONTATO_SERVIU_BASE_PCC,"
                      " DTA_VENCIMENTO, DTA_VENCIMENTO_REAGENDADO from FIN_TITULO"),
              QStringList({"V|2|RG77|8|800|5,2|24|800|600|200|77|10/04/2024|20/04/2024"}));
    // Another instalment of the order has no figures of its own.
    db.Run("delete from FIN_TITULO; update FIN_REF_REGIME_CAIXA set PARCELA = 2");
    ASSERT_TRUE(Integra());
    EXPECT_EQ(db.Rows("select VAL_CSLL, VAL_PECAS, CONTATO_SERVIU_BASE_PCC from FIN_TITULO"),
              QStringList({"null|0|null"}));
}

TEST_F(TitulosDaNota, TheFreeInstalmentIsLookedForUnderTheClientBilled)
{
    Condicao("N", 100);
    db.Run("update FAT_OPERACAO_CONDICAO set DTA_VENCIMENTO_CHEQUE = '2024-04-01';"
           " update FAT_MOVIMENTO_CAPA set CLIENTE_FATURAMENTO = 12;"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, STATUS)"
           " values (1, 1, 1001, '01', 12, 'CR', 'PT');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, STATUS)"
           " values (1, 1, 1001, '02', 10, 'CR', 'PT')");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Receber), QStringList({"1001|02|12|100|01/04/2024|null|0"}));
}

TEST_F(TitulosDaNota, DueDatesOfSpecialClientsAndOfConditionsThatSkipHolidays)
{
    Condicao("F", 100, {{26, 100}});
    db.Run(
        "update FAT_CONDICAO_PAGAMENTO set DESCONSIDERA_VENCTO_FERFIMSEM = 'S';"
        " insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-04-06', '2');"
        " insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-04-08', "
        "'F')");
    // 26 days after 11 March is Saturday 6 April; Monday 8 April is a holiday.
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select DTA_VENCIMENTO from FIN_TITULO"), QStringList({"09/04/2024"}));
    // A client of a special agreement falls due on its day 10, first instalment on the entry date.
    db.Run("delete from FIN_TITULO;"
           " update FAT_CONDICAO_PAGAMENTO set CONDICAO_ESPECIAL = 'S', DIA_ESPECIFICO_ESPEC = 10, "
           "INTERV_DIAS_ESPECIAL = 31;"
           " insert into FAT_CLIENTE_PAGTO_ESPECIAL (EMPRESA, CLIENTE, CONDICAO) values (1, 10, 1);"
           " insert into FAT_PARCELAS_PAGTO_ESPECIAL (EMPRESA, CONDICAO, PARCELA, PER_AMORT_ESPECIAL) values (1, 1, 1, "
           "50);"
           " insert into FAT_PARCELAS_PAGTO_ESPECIAL (EMPRESA, CONDICAO, PARCELA, PER_AMORT_ESPECIAL) values (1, 1, 2, "
           "50)");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select DUPLICATA, VAL_TITULO, DTA_VENCIMENTO from FIN_TITULO order by DUPLICATA"),
              QStringList({"01|50|10/04/2024", "02|50|10/05/2024"}));
}

/// A purchase of 1000.00 numbered 1234, entered on 10 March 2024 and integrated on 11 March.
struct Pagar : TitulosDaNota
{
    void SetUp() override
    {
        TitulosDaNota::SetUp();
        db.Run("insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (20, 'AUTOPECAS LTDA', 'J');"
               " insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO)"
               " values ('E01', 'COMPRA', 'E', 'N');"
               " update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'E01', CLIENTE = 20, NUMERO_NOTA_FISCAL = 1234,"
               " DTA_ENTRADA_SAIDA = '2024-03-10', DTA_DOCUMENTO = '2024-03-08';"
               " update FAT_CONDICAO_PAGAMENTO set DTA_BASE_PAGAMENTO = 'E'");
        nota.dataProcessamento = QDate(2024, 3, 11);
    }
    QStringList Pagaveis()
    {
        return db.Rows("select TITULO, DUPLICATA, CLIENTE, VAL_TITULO, DTA_VENCIMENTO, PREVISAO from FIN_TITULO"
                       " where TIPO = 'CP' and VAL_TITULO is not null order by DUPLICATA");
    }
};

TEST_F(Pagar, APurchasePassesOverItsSuppliersUsedInstalmentsAndSplitsByTheSchedule)
{
    Condicao("F", 1000, {{30, 33.33}, {60, 33.33}, {90, 33.34}});
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 1234, '01', 20, "
           "'CP');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 1234, '02', 20, "
           "'CP')");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(Pagaveis(), QStringList({"1234|03|20|333,3|09/04/2024|N", "1234|04|20|333,3|09/05/2024|N",
                                       "1234|05|20|333,4|08/06/2024|N"}));
}

TEST_F(Pagar, APayableIsBilledToTheConditionsClientElseTheBilledOneAndTakesItsFreeInstalment)
{
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 1234, '01', 21,"
           " 'CP');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 1234, '01', 22,"
           " 'CP');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 1234, '02', 22,"
           " 'CP')");
    struct Caso
    {
        const char* nome;
        const char* preparo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"the note's client", "", "1234|01|20|1000|09/04/2024|N"},
        {"the billed client", "update FAT_MOVIMENTO_CAPA set CLIENTE_FATURAMENTO = 21", "1234|02|21|1000|09/04/2024|N"},
        {"the condition's client first",
         "update FAT_MOVIMENTO_CAPA set CLIENTE_FATURAMENTO = 21; update FAT_OPERACAO_CONDICAO set CLIENTE_TITULO = 22",
         "1234|03|22|1000|09/04/2024|N"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        Condicao("F", 1000, {{30, 100}});
        db.Run(caso.preparo);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(Pagaveis(), QStringList({caso.esperado}));
    }
}

TEST_F(Pagar, ARefusedPayableOrAdvanceIsStillPostedAndTheAdvanceStillAnswered)
{
    Condicao("F", 1000, {{30, 100}});
    db.Run("update FAT_OPERACAO_CONDICAO set BANCO = 4;"
           " insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, REVENDA_REFCRUZADA, REFCRUZADA)"
           " values (1, 1, 1, 61)");
    const auto carregada = [&] {
        auto execucao = std::make_unique<TExecucaoIntegracao>(db, modulo.Contexto(), mensagens.callback, nota);
        EXPECT_TRUE(CarregaInformacaoNota(*execucao, 1, 1, 500, {}));
        EXPECT_TRUE(CarregaCondicoesNota(*execucao, 1, 1, 500, {}));
        CarregaCondicaoDias(*execucao, 1);
        execucao->contadores.parcelasProcessadas = execucao->contadores.parcelasProcessadasCR = 1;
        return execucao;
    };
    // Runs `escreve` with its title's insert refused: the run fails, and its posting is written all the same.
    const auto recusada = [&](const std::function<void(TExecucaoIntegracao&)>& escreve) {
        Transaction desfeita(db);
        const auto medida = carregada();
        const int insercao = PosicaoDoComando(db, "insert into FIN_TITULO ", [&] { escreve(*medida); });
        ASSERT_GT(insercao, 0);
        const auto execucao = carregada();
        db->FailStatement(insercao);
        escreve(*execucao);
        db->FailStatement(0);
        EXPECT_TRUE(execucao->Erro());
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|1"}));
    };
    recusada([](TExecucaoIntegracao& execucao) { TPassosIntegracao().GravaTituloCP(execucao, 0, true); });
    TTituloGravado adiantamento;
    recusada(
        [&](TExecucaoIntegracao& execucao) { adiantamento = TPassosIntegracao().GravaTituloAD(execucao, "R", true); });
    EXPECT_EQ(adiantamento.titulo, 1);
    EXPECT_EQ(adiantamento.duplicata, "00");
}

TEST_F(Pagar, DueDatesFollowTheBaseDateTheProcessingDateAndTheCalendar)
{
    struct Caso
    {
        const char* nome;
        const char* preparo;
        int dias;
        QDate processamento;
        const char* vencimento;
    };
    const Caso casos[] = {
        {"30 days after entry", "", 30, QDate(2024, 3, 11), "09/04/2024"},
        {"not before the processing date", "update FIN_PARAMETRO set NAOGERAR_TITPAGAR_MENOR_DTPROC = 'S'", 30,
         QDate(2024, 4, 15), "15/04/2024"},
        {"before it when allowed", "", 30, QDate(2024, 4, 15), "09/04/2024"},
        {"a Saturday moves to Monday", "update FIN_PARAMETRO set TITPAGAR_CONSIDERA_CALENDARIO = 'S'", 34,
         QDate(2024, 3, 11), "15/04/2024"},
        {"from the document date", "update FAT_CONDICAO_PAGAMENTO set DTA_BASE_PAGAMENTO = 'D'", 30, QDate(2024, 3, 11),
         "07/04/2024"},
        {"from the processing date", "update FAT_CONDICAO_PAGAMENTO set DTA_BASE_PAGAMENTO = 'P'", 30,
         QDate(2024, 3, 11), "10/04/2024"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        Condicao("F", 1000, {{caso.dias, 100}});
        db.Run(caso.preparo);
        nota.dataProcessamento = caso.processamento;
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select DTA_VENCIMENTO from FIN_TITULO"), QStringList({caso.vencimento}));
    }
}

TEST_F(Pagar, AForecastNoteTakesTheDealershipsInstalmentText)
{
    db.Run("update FAT_MOVIMENTO_CAPA set PREVISAO = 'S'");
    struct Caso
    {
        const char* nome;
        const char* preparo;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"a text",
         "update FIN_PARAMETRO set DUPLICATA_PREVISAO = 'PR'",
         {"1234|02|20|500|09/05/2024|S", "1234|PR|20|500|09/04/2024|S"}},
        {"\"nn\" keeps numbers",
         "update FIN_PARAMETRO set DUPLICATA_PREVISAO = 'nn'",
         {"1234|01|20|500|09/04/2024|S", "1234|02|20|500|09/05/2024|S"}},
        {"a vehicle note whose origin makes no forecast",
         "insert into FIN_ORIGEM (EMPRESA, REVENDA, ORIGEM, GERAR_PREVISAO_PAGAR) values (1, 1, 8, 'N');"
         " update FAT_MOVIMENTO_CAPA set ORIGEM = 8;"
         " insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
         " CONTADOR, ORDEM, VEICULO) values (1, 1, 1234, '1', 'E01', 1, 1, 'V1')",
         {"1234|01|20|500|09/04/2024|N", "1234|02|20|500|09/05/2024|N"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        Condicao("F", 1000, {{30, 50}, {60, 50}});
        db.Run(caso.preparo);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(Pagaveis(), caso.esperado);
    }
}

TEST_F(Pagar, WithAccountingAPayableAndAnAdvanceTakeTheirCrossReferenceAndArePosted)
{
    Condicao("F", 1000, {{30, 100}});
    db.Run("update FAT_OPERACAO_CONDICAO set BANCO = 4");
    const auto escreve = [&] {
        TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
        EXPECT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
        EXPECT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
        CarregaCondicaoDias(execucao, 1);
        execucao.contadores.parcelasProcessadas = execucao.contadores.parcelasProcessadasCR = 1;
        TPassosIntegracao().GravaTituloCP(execucao, 0, true);
        TPassosIntegracao().GravaTituloAD(execucao, "R", true);
        return !execucao.Erro();
    };
    EXPECT_FALSE(escreve());
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
    db.Run(
        "insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, BANCO, TIPO_TITULO, REVENDA_REFCRUZADA, REFCRUZADA)"
        " values (1, 1, 4, 'CP', 1, 61);"
        " insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, TIPO_TITULO, REVENDA_REFCRUZADA, REFCRUZADA)"
        " values (1, 1, 'AD', 1, 62)");
    EXPECT_TRUE(escreve()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select TIPO, TITULO, DUPLICATA, VAL_TITULO, PAGAR_RECEBER, TIPO_COBRANCA, REVENDA_REFCRUZADA,"
                      " REFCRUZADA from FIN_TITULO order by TIPO"),
              QStringList({"AD|1|00|1000|R|C|1|62", "CP|1234|01|1000|P|S|1|61"}));
    EXPECT_EQ(db.Rows("select TIPO, DOCUMENTO, OPERACAO, USUARIO, DTA_LANCAMENTO, TITULO, DUPLICATA"
                      " from CTB_LANCAMENTO_INTEGRACAO order by TITULO"),
              QStringList({"L|900|900|3|10/03/2024|1|00", "L|900|900|3|10/03/2024|1234|01"}));
}

TEST_F(TitulosDaNota, TwoChequesOfOneNumberTakeTheirOwnInstalments)
{
    Condicao("P", 100);
    db.Run("update FAT_OPERACAO_CONDICAO set NUMERO_CHEQUE = 555, DTA_VENCIMENTO_CHEQUE = '2024-04-05', BANCO = 1,"
           " NRO_BANCO_CHEQUE = 341, AGENCIA_CHEQUE = 0, CONTA_CORRENTE_CHEQUE = '1234-5';"
           " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR,"
           " VAL_OPERACAO_CONDICAO, NUMERO_CHEQUE, DTA_VENCIMENTO_CHEQUE, BANCO)"
           " values (1, 1, 500, 1, 2, 150, 555, '2024-05-05', 1)");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select TIPO, TITULO, DUPLICATA, VAL_TITULO, DTA_VENCIMENTO, TIPO_COBRANCA, BANCO_FAVORECIDO,"
                      " AGENCIA_FAVORECIDO, CONTA_FAVORECIDO from FIN_TITULO order by DUPLICATA"),
              QStringList({"CH|555|00|100|05/04/2024|C|341|null|1234-5", "CH|555|01|150|05/05/2024|C|null|null|null"}));
    EXPECT_EQ(db.Rows("select TIPO, DUPLICATA, VAL_PAGAMENTO from GER_PORTARIA order by CONTADOR"),
              QStringList({"CH|00|100", "CH|01|150"}));
}

TEST_F(TitulosDaNota, CardInstalmentsShareTheClientsNextCardNumber)
{
    Condicao("T", 300);
    db.Run("update FAT_OPERACAO_CONDICAO set BANCO = 9, NUMERO_PARCELAS_CARTAO = 3;"
           " insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, TAXA_ADMINISTRADORA, NUMERO_DIAS_CARTAO, VENCIMENTO_FIXO)"
           " values (1, 1, 9, 2, 30, 'N');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 57, '01', 10, "
           "'CT')");
    struct Caso
    {
        const char* nome;
        const char* preparo;
        QStringList esperado;
        const char* taxaCondicao;
    };
    const Caso casos[] = {
        {"a fee of 2 %",
         "",
         {"58|01|98|10/04/2024|2|2|null", "58|02|98|10/05/2024|2|2|null", "58|03|98|09/06/2024|2|2|null"},
         "2"},
        {"no fee",
         "update FIN_BANCO set TAXA_ADMINISTRADORA = 0",
         {"58|01|100|10/04/2024|0|null|null", "58|02|100|10/05/2024|0|null|null", "58|03|100|09/06/2024|0|null|null"},
         "0"},
        {"a QR payment item",
         "insert into FAT_PAGTO_QRZAVOR_ITEM (EMPRESA, REVENDA, CONTATO, VALOR, BANCO, CONDICAO,"
         " TAXA_ADMINISTRADORA) values (1, 1, 77, 300, 12, 44, 1.99)",
         {"58|01|98|10/04/2024|1,99|2|44", "58|02|98|10/05/2024|1,99|2|44", "58|03|98|09/06/2024|1,99|2|44"},
         "1,99"},
        {"a rate written to cents",
         "insert into FAT_PAGTO_QRZAVOR_ITEM (EMPRESA, REVENDA, CONTATO, VALOR, BANCO, CONDICAO,"
         " TAXA_ADMINISTRADORA) values (1, 1, 77, 300, 12, 44, 2.345)",
         {"58|01|98|10/04/2024|2,35|2|44", "58|02|98|10/05/2024|2,35|2|44", "58|03|98|09/06/2024|2,35|2|44"},
         "2,35"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select TITULO, DUPLICATA, VAL_TITULO, DTA_VENCIMENTO, TAXA_ADMINISTRADORA,"
                          " VAL_TAXA_ADMINISTRATIVA, CONDICAO_PAGAMENTO from FIN_TITULO where TITULO = 58"
                          " order by DUPLICATA"),
                  caso.esperado);
        EXPECT_EQ(db.Rows("select TAXA_ADMINISTRADORA from FAT_OPERACAO_CONDICAO"),
                  QStringList({QString(caso.taxaCondicao)}));
    }
}

TEST_F(TitulosDaNota, EveryFailingStatementOfInstalmentsAndCardsLeavesNothing)
{
    Condicao("F", 1000, {{30, 50}, {60, 50}});
    db.Run(
        "insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 2, 'CARTAO', 'T');"
        " insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO,"
        " NUMERO_PARCELAS_CARTAO) values (1, 1, 500, 2, 2, 100, 2)");
    IntegraComCadaComandoFalhando(db, modulo.Contexto(), nota, mensagens, [&] {
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
        EXPECT_EQ(db.Rows("select count(*) from FAT_OPERACAO_CONDICAO where TAXA_ADMINISTRADORA is not null"),
                  QStringList({"0"}));
    });
}

} // namespace
