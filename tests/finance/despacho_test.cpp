#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

/// Writers that record what they are asked for, on the run's current condition.
struct TPassosGravados : TPassosIntegracao
{
    QStringList chamadas;
    /// The writer that fails, by its name.
    QString falha;

    void Registra(TExecucaoIntegracao& execucao, const QString& chamada)
    {
        chamadas << chamada;
        if (chamada.startsWith(falha) && !falha.isEmpty())
            execucao.Falha();
    }
    QString Condicao(const TExecucaoIntegracao& execucao) const { return execucao.Condicao().Texto("CONDICAO"); }

    void GravaTituloCR(TExecucaoIntegracao& e, double) override
    {
        Registra(e,
                 QString("CR %1 parcela %2 taxa %3").arg(Condicao(e)).arg(e.parcelaAtual + 1).arg(e.contadores.taxa));
    }
    void GravaTituloCP(TExecucaoIntegracao& e, double, bool) override
    {
        Registra(e, QString("CP %1 parcela %2").arg(Condicao(e)).arg(e.parcelaAtual + 1));
    }
    void GravaTituloCH(TExecucaoIntegracao& e) override { Registra(e, "CH " + Condicao(e)); }
    void GravaTituloCT(TExecucaoIntegracao& e) override
    {
        Registra(e, QString("CT %1 %2/%3 de %4 taxa %5 dias %6")
                        .arg(Condicao(e))
                        .arg(e.contadores.parcelasProcessadasCartao)
                        .arg(e.contadores.parcelasCartao)
                        .arg(e.contadores.cartao.valorParcela)
                        .arg(e.contadores.taxa)
                        .arg(e.contadores.numeroDiasCartao));
    }
    TTituloGravado GravaTituloAD(TExecucaoIntegracao& e, const QString& pagarReceber, bool) override
    {
        Registra(e, QString("AD %1 %2").arg(Condicao(e), pagarReceber));
        return {.titulo = 90, .duplicata = "00"};
    }
    bool BuscaAdiantamentoPagamento(TExecucaoIntegracao& e, int, int condicao, int) override
    {
        Registra(e, QString("usa adiantamento %1").arg(condicao));
        Cursor titulo = e.banco.Query("select TITULO, DUPLICATA, CLIENTE, REVENDA as REVENDA_TITULO from FIN_TITULO"
                                      " where TIPO = 'AD' and TITULO = ?",
                                      {70 + condicao});
        e.formaPagamento = CarregaLinhas(titulo);
        return !e.formaPagamento.empty();
    }
    void GravaPagamentoAD(TExecucaoIntegracao& e, bool, int condicao, int, int) override
    {
        Registra(
            e,
            QString("paga adiantamento %1 de %2").arg(condicao).arg(e.Condicao()["VAL_OPERACAO_CONDICAO"].AsFloat()));
    }
    void AtualizaTitulosProposta(TExecucaoIntegracao& e, QChar tipo) override
    {
        Registra(e, QString("proposta ") + tipo);
    }
    bool BuscaPagamentoProposta(TExecucaoIntegracao& e, int tipo, int) override
    {
        Registra(e, QString("pagamento de proposta %1").arg(tipo));
        return false;
    }
    void BaixaTituloReceberUsado(TExecucaoIntegracao& e) override { Registra(e, "usado"); }
    void CarregaTitulosDevolucao(TExecucaoIntegracao& e, const QString& tipo, int original) override
    {
        Registra(e, QString("devolve %1 de %2").arg(tipo).arg(original));
    }
    void ExecutaDevolucaoAutomatica(TExecucaoIntegracao& e, int operacao) override
    {
        Registra(e, QString("devolucao automatica %1").arg(operacao));
    }
    void AtualizaEstatisticaCliente(TExecucaoIntegracao& e) override { Registra(e, "estatistica"); }
    void AtualizaIndiceTitulosVeiculo(TExecucaoIntegracao& e) override { Registra(e, "indice"); }
    void AtualizaVencimentoTitulosVeiculo(TExecucaoIntegracao& e) override { Registra(e, "vencimento"); }
    void GeraTitulosFcp(TExecucaoIntegracao& e) override { Registra(e, "fcp"); }
    void GeraTitulosFunrural(TExecucaoIntegracao& e) override { Registra(e, "funrural"); }
};

struct Despacho : TNotaCarregada
{
    TPassosGravados* passos = new TPassosGravados;
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1},
                                         std::unique_ptr<TPassosIntegracao>(passos)};

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        db.Run("delete from FAT_OPERACAO_CONDICAO; delete from FAT_CONDICAO_PAGAMENTO");
    }
    /// A condition of the note: its number, letter and value.
    void Condicao(int condicao, const QString& letra, double valor, int contador, const QString& extra = {})
    {
        db.Run(QString("insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO)"
                       " values (1, %1, 'CONDICAO', '%2')")
                   .arg(condicao)
                   .arg(letra));
        db->Execute("insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR,"
                    " VAL_OPERACAO_CONDICAO, CAIXA) values (1, 1, 500, ?, ?, ?, 2)",
                    {condicao, contador, valor});
        if (!extra.isEmpty())
            db.Run(extra);
    }
    QStringList Integra(bool esperado = true)
    {
        EXPECT_EQ(modulo.IntegraFinanceiro(db, nota, mensagens.callback), esperado)
            << mensagens.recebidas.join("\n").toStdString();
        return passos->chamadas;
    }
};

TEST_F(Despacho, EachLetterRunsTheStepsOfItsKind)
{
    Condicao(11, "N", 100, 1);
    Condicao(12, "P", 50, 2);
    Condicao(13, "H", 10, 3);
    Condicao(14, "H", 20, 4);
    Condicao(15, "R", 30, 5);
    Condicao(16, "V", 40, 6);
    for (const char* nenhuma : {"E", "G", "K", "S", "U", "Z"})
        Condicao(20 + *nenhuma - 'A', nenhuma, 1, 7);
    EXPECT_EQ(Integra(),
              QStringList({"CR 11 parcela 1 taxa 0", "CH 12", "proposta H", "pagamento de proposta 1", "proposta R",
                           "pagamento de proposta 2", "estatistica", "vencimento", "fcp", "funrural"}));
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
}

TEST_F(Despacho, InstalmentsFollowTheScheduleWithTheBanksFee)
{
    Condicao(11, "F", 300, 1,
             "update FAT_OPERACAO_CONDICAO set BANCO = 8;"
             " insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, TAXA_ADMINISTRADORA_TR)"
             " values (1, 1, 8, 1.5);"
             " insert into FAT_CONDICAO_DIAS values (1, 11, 60, 50);"
             " insert into FAT_CONDICAO_DIAS values (1, 11, 30, 50)");
    Condicao(12, "F", 100, 2);
    EXPECT_EQ(Integra(), QStringList({"CR 11 parcela 1 taxa 1.5", "CR 11 parcela 2 taxa 1.5", "estatistica",
                                      "vencimento", "fcp", "funrural"}));

    // An entry note writes payables; its subtype "N" runs the tax steps too.
    passos->chamadas.clear();
    db.Run("update FAT_TIPO_TRANSACAO set TIPO = 'E'");
    EXPECT_EQ(Integra(),
              QStringList({"CP 11 parcela 1", "CP 11 parcela 2", "estatistica", "indice", "fcp", "funrural"}));
}

TEST_F(Despacho, ASpecialClientPaysByItsAgreement)
{
    Condicao(11, "F", 300, 1,
             "update FAT_CONDICAO_PAGAMENTO set CONDICAO_ESPECIAL = 'S', INTERV_DIAS_ESPECIAL = 15;"
             " insert into FAT_CLIENTE_PAGTO_ESPECIAL values (1, 10, 11);"
             " insert into FAT_PARCELAS_PAGTO_ESPECIAL values (1, 11, 3, 40);"
             " insert into FAT_PARCELAS_PAGTO_ESPECIAL values (1, 11, 1, 30);"
             " insert into FAT_PARCELAS_PAGTO_ESPECIAL values (1, 11, 2, 30)");
    struct Dias : TPassosGravados
    {
        void GravaTituloCR(TExecucaoIntegracao& e, double) override
        {
            const TLinha& parcela = e.cronograma[e.parcelaAtual];
            chamadas << QString("%1 dias %2 %").arg(parcela.Texto("QUANTIDADE_DIAS"), parcela.Texto("PERAMORTIZA"));
        }
    };
    auto* dias = new Dias;
    TdmIntegracaoFinanceiraServer especial{TContextoFinanceiro{.empresa = 1, .revenda = 1},
                                           std::unique_ptr<TPassosIntegracao>(dias)};
    EXPECT_TRUE(especial.IntegraFinanceiro(db, nota, mensagens.callback));
    EXPECT_EQ(dias->chamadas.mid(0, 3), QStringList({"0 dias 30 %", "15 dias 30 %", "30 dias 40 %"}));

    // Without instalments of its own, one of 100 % on the base date.
    dias->chamadas.clear();
    db.Run("delete from FAT_PARCELAS_PAGTO_ESPECIAL");
    EXPECT_TRUE(especial.IntegraFinanceiro(db, nota, mensagens.callback));
    EXPECT_EQ(dias->chamadas.mid(0, 1), QStringList({"0 dias 100 %"}));
}

TEST_F(Despacho, CardInstalmentsTakeTheBanksFeeAndDays)
{
    Condicao(11, "Q", 100, 1,
             "update FAT_OPERACAO_CONDICAO set BANCO = 8, NUMERO_PARCELAS_CARTAO = 3;"
             " insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, TAXA_ADMINISTRADORA,"
             " NUMERO_DIAS_CARTAO, AREDONDAR_NA_PRIMEIRA_PARCELA, TIPO_ARREDONDAMENTO)"
             " values (1, 1, 8, 3, 28, 'S', 'P')");
    Condicao(12, "T", 40, 2);
    EXPECT_EQ(Integra(), QStringList({"CT 11 1/3 de 32.33 taxa 3 dias 28", "CT 11 2/3 de 32.33 taxa 3 dias 28",
                                      "CT 11 3/3 de 32.33 taxa 3 dias 28", "CT 12 1/1 de 40 taxa 0 dias 30",
                                      "estatistica", "vencimento", "fcp", "funrural"}));
}

TEST_F(Despacho, ACardOfAnEarlierOperationTakesItsTitlesOver)
{
    // The moved titles are the condition's card receivable: no card title of its own is written besides them.
    Condicao(11, "Q", 100, 1);
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO_ANT, HISTORICO)"
           " values (1, 1, 40, '01', 10, 'CT', 77, ' PEDIDO ');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO_ANT)"
           " values (1, 1, 40, '02', 10, 'CT', 78)");
    nota.operacaoAnterior = 77;
    EXPECT_EQ(Integra(), QStringList({"estatistica", "vencimento", "fcp", "funrural"}));
    EXPECT_EQ(
        db.Rows("select DUPLICATA, OPERACAO, OPERACAO_ANT, HISTORICO from FIN_TITULO order by DUPLICATA"),
        QStringList({"01|900|null| PEDIDO \r\nLANCAMENTO REF. PEDIDO(S) : 77 OPERACAO FIN: 900", "02|null|78|null"}));

    // A history that the column could not hold stops the run instead of losing its end.
    passos->chamadas.clear();
    db->Execute("update FIN_TITULO set OPERACAO_ANT = 78, HISTORICO = ? where DUPLICATA = '02'", {QString(1990, 'H')});
    nota.operacaoAnterior = 78;
    EXPECT_EQ(Integra(false), QStringList());
    EXPECT_TRUE(mensagens.recebidas.value(0).contains(
        "O histórico do título 40/02 passaria de 2000 caracteres ao levá-lo à operação 900."));
    EXPECT_EQ(db.Rows("select OPERACAO_ANT from FIN_TITULO where DUPLICATA = '02'"), QStringList({"78"}));
}

TEST_F(Despacho, AnAdvanceShortOfItsConditionPassesTheExcessToTheNextOnce)
{
    // A service note whose conditions are read summed, which marks them for a balance check.
    db.Run("update FAT_MOVIMENTO_CAPA set TOT_SERVICOS = 250");
    Condicao(1, "A", 150, 1);
    Condicao(2, "A", 80, 2);
    Condicao(3, "A", 60, 3);
    db.Run("update FAT_OPERACAO_CONDICAO set TIPO_OPERACAO = 'N';"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 71, '00', 10, 'AD', 130);"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_PAGAMENTO)"
           " values (1, 1, 71, '00', 10, 'AD', 30);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 72, '00', 10, 'AD', 200);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 73, '00', 10, 'AD', 200);"
           // The contact's other advance holds what the first condition asks for.
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 1, 74, '00', 10, 'AD', 150);"
           " insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, TITULO) values (1, 1, 77, 74)");
    EXPECT_EQ(Integra(), QStringList({"usa adiantamento 1", "paga adiantamento 1 de 100", "usa adiantamento 2",
                                      "paga adiantamento 2 de 130", "usa adiantamento 3", "paga adiantamento 3 de 60",
                                      "estatistica", "vencimento", "fcp", "funrural"}));
    EXPECT_EQ(db.Rows("select TITULO, TIPO, VAL_PAGAMENTO from GER_PORTARIA order by CONTADOR"),
              QStringList({"71|AD|100", "72|AD|130", "73|AD|60"}));

    // Without another advance to take the excess, the run fails, with no message of its own.
    passos->chamadas.clear();
    db.Run("delete from OFI_FORMA_PAGAMENTO; delete from GER_PORTARIA");
    mensagens.recebidas.clear();
    EXPECT_EQ(Integra(false), QStringList({"usa adiantamento 1"}));
    EXPECT_EQ(mensagens.recebidas, QStringList());
}

TEST_F(Despacho, ANegativeAdvanceGivesTheClientATitleAndStillLooksForItsAdvance)
{
    Condicao(1, "B", -40, 1);
    EXPECT_EQ(Integra(), QStringList({"AD 1 P", "usa adiantamento 1", "estatistica", "vencimento", "fcp", "funrural"}));
    EXPECT_EQ(db.Rows("select TITULO, CLIENTE, TIPO, VAL_PAGAMENTO from GER_PORTARIA"), QStringList({"90|10|AD|40"}));
}

TEST_F(Despacho, AFailedStepStopsTheRunAndLeavesNothing)
{
    Condicao(1, "C", 100, 1);
    Condicao(2, "N", 50, 2);
    Condicao(3, "N", 50, 3);
    passos->falha = "CR";
    EXPECT_EQ(Integra(false), QStringList({"CR 2 parcela 1 taxa 0"}));
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));

    passos->chamadas.clear();
    passos->falha = "estatistica";
    EXPECT_EQ(Integra(false), QStringList({"CR 2 parcela 1 taxa 0", "CR 3 parcela 1 taxa 0", "estatistica"}));
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
}

TEST_F(Despacho, AReturnNotePostsItsCashTitleAndReturnsTheRestAutomatically)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('D01', 'E', 'D');"
           " update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'D01', FATOPERACAO_ORIGINAL = 400;"
           " update FIN_PARAMETRO set INT_CONTABIL_DEV = 'T';"
           " insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, TIPO_TITULO, TIPO_MOVIMENTO, PAGAR_RECEBER,"
           " REVENDA_REFCRUZADA, REFCRUZADA) values (1, 1, 'CX', 'LC', 'P', 1, 31)");
    Condicao(1, "C", 100, 1);
    Condicao(2, "F", 150, 2, "update FAT_CONDICAO_PAGAMENTO set DEVOLUCAO_AUTOMATICA = 'S' where CONDICAO = 2");
    EXPECT_EQ(Integra(),
              QStringList({"devolve ADT de 400", "devolve FC de 400", "devolve F de 400", "devolucao automatica 900"}));
    EXPECT_EQ(db.Rows("select TIPO, PAGAR_RECEBER, VAL_TITULO, REVENDA_REFCRUZADA, REFCRUZADA from FIN_TITULO"),
              QStringList({"CX|P|100|1|31"}));
    EXPECT_EQ(db.Rows(Lancamentos), QStringList({"L|900|900|3|0|P"}));

    // Without an original note the return is integrated as a normal note, and nothing is posted.
    passos->chamadas.clear();
    db.Run("delete from FIN_TITULO; delete from CTB_LANCAMENTO_INTEGRACAO;"
           " update FAT_MOVIMENTO_CAPA set FATOPERACAO_ORIGINAL = null");
    EXPECT_EQ(Integra(), QStringList({"estatistica"}));
    EXPECT_EQ(db.Rows("select TIPO, VAL_TITULO, REFCRUZADA from FIN_TITULO order by VAL_TITULO"),
              QStringList({"CX|100|null"}));
}

TEST_F(Despacho, AReturnWithoutAnAccountingCrossReferenceSaysSoAndWritesNothing)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('D01', 'E', 'D');"
           " update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'D01', FATOPERACAO_ORIGINAL = 400;"
           " update FIN_PARAMETRO set INT_CONTABIL_DEV = 'T'");
    Condicao(1, "C", 100, 1);
    EXPECT_EQ(Integra(false), QStringList({"devolve ADT de 400", "devolve FC de 400"}));
    EXPECT_EQ(mensagens.recebidas,
              QStringList({"mtError#$#Não há referência cruzada contábil para o título CX P (movimento LC, cobrança C)"
                           " da empresa 1, revenda 1, caixa 2, banco nenhum, origem nenhum."}));
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
}

TEST_F(Despacho, EveryFailingStatementOfAPostedReturnLeavesNothing)
{
    db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('D01', 'E', 'D');"
           " update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'D01', FATOPERACAO_ORIGINAL = 400;"
           " update FIN_PARAMETRO set INT_CONTABIL_DEV = 'T';"
           " insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, REVENDA_REFCRUZADA, REFCRUZADA)"
           " values (1, 1, 1, 31)");
    Condicao(1, "C", 100, 1);
    Integra();
    EXPECT_EQ(Escritos(), QStringList({"T|1", "P|0", "L|1"}));
    db.Run("delete from FIN_TITULO; delete from CTB_LANCAMENTO_INTEGRACAO");
    bool falhando = false;
    ComCadaComandoFalhando(
        db,
        [&] {
            Integra(!falhando);
            falhando = true;
        },
        [&] {
            EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
        });
}

TEST_F(Despacho, TheStepsAfterTheTitlesFollowTheKindOfNote)
{
    struct Caso
    {
        const char* nome;
        const char* preparo;
        QStringList passos;
    };
    const Caso casos[] = {
        {"entry", "update FAT_TIPO_TRANSACAO set TIPO = 'E'", {"estatistica", "indice", "fcp", "funrural"}},
        {"sale", "", {"estatistica", "vencimento", "fcp", "funrural"}},
        {"services only",
         "insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
         " CONTADOR, SERVICO) values (1, 1, 1001, '1', 'V21', 1, 1)",
         {"estatistica", "vencimento", "funrural"}},
        {"transfer", "update FAT_TIPO_TRANSACAO set SUBTIPO_TRANSACAO = 'T'", {"estatistica"}},
    };
    // A letter with no title of its own, so that only the later steps show.
    Condicao(1, "E", 100, 1);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        if (*caso.preparo)
            db.Run(caso.preparo);
        passos->chamadas.clear();
        EXPECT_EQ(Integra(), caso.passos);
    }
}

TEST_F(Despacho, CancellationAndUnknownIntegrationTypes)
{
    Condicao(1, "C", 100, 1);
    nota.tipoIntegracao = "X";
    EXPECT_EQ(Integra(), QStringList());
    // A note whose operation has no titles is cancelled without writing anything.
    nota.tipoIntegracao = "C";
    EXPECT_EQ(Integra(), QStringList());
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
}

} // namespace
