#include "finance/consultas.h"
#include "finance/nota.h"
#include "finance/registros.h"
#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

struct Consultas : TNotaCarregada
{
    TContextoFinanceiro contexto{.empresa = 1, .revenda = 1};
    TExecucaoIntegracao execucao{db, contexto, mensagens.callback, nota};

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
        ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
    }
    /// Statements run by `acao`.
    qint64 Comandos(const std::function<void()>& acao)
    {
        const qint64 antes = db->StatementCount();
        acao();
        return db->StatementCount() - antes;
    }
};

TEST_F(Consultas, ASpecialClientNeedsASpecialCondition)
{
    db.Run("insert into FAT_CLIENTE_PAGTO_ESPECIAL values (1, 10, 1)");
    using Modulo = TdmIntegracaoFinanceiraServer;
    EXPECT_FALSE(Modulo::VerificaSeClienteEspecial(db, 1, 10, 1));
    db.Run("update FAT_CONDICAO_PAGAMENTO set CONDICAO_ESPECIAL = 'S'");
    EXPECT_TRUE(Modulo::VerificaSeClienteEspecial(db, 1, 10, 1));
    EXPECT_FALSE(Modulo::VerificaSeClienteEspecial(db, 1, 11, 1));
}

TEST_F(Consultas, AFinancedSaleIsBilledToTheBuyerOrTheFinanceCompany)
{
    db.Run("insert into VEI_PARAMETRO (EMPRESA, REVENDA, FATURAMENTO_CDC, FATURAMENTO_LEASING, CONDICAO_FINANCIAMENTO)"
           " values (1, 1, 'F', 'C', 1);"
           " insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);"
           " insert into VEI_NEGOCIACAO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, FINANCEIRA, ALIENACAO)"
           " values (1, 1, 5, 1, 600, 'S');"
           " insert into VEI_NEGOCIACAO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, FINANCEIRA, ALIENACAO)"
           " values (1, 1, 5, 2, 700, 'N');"
           " insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 77, 10)");
    // Each look-up in a run of its own, which reads the vehicle parameters afresh.
    const auto cliente = [&](auto busca, int contato) {
        TExecucaoIntegracao run{db, contexto, mensagens.callback, nota};
        EXPECT_TRUE(CarregaInformacaoNota(run, 1, 1, 500, {}));
        EXPECT_TRUE(CarregaCondicoesNota(run, 1, 1, 500, {}));
        return busca(run.banco, run.parametros, run.Condicao(), 1, 1, contato);
    };
    EXPECT_EQ(cliente(BuscaClienteFaturamentoCDC, 77), 700);
    // Only the final negotiation counts, and it is not a leasing one.
    EXPECT_EQ(cliente(BuscaClienteFaturamentoLeasing, 77), 0);
    EXPECT_EQ(cliente(BuscaClienteFaturamentoCDC, 78), 0);
    db.Run("update VEI_PARAMETRO set CONDICAO_FINANCIAMENTO = 2");
    EXPECT_EQ(cliente(BuscaClienteFaturamentoCDC, 77), 10);
    db.Run("update VEI_PROPOSTA set NEGOCIACAO_FINAL = 1; update VEI_PARAMETRO set CONDICAO_FINANCIAMENTO = 1");
    EXPECT_EQ(cliente(BuscaClienteFaturamentoLeasing, 77), 10);
}

TEST_F(Consultas, ACollectionFeeNeedsDepartmentClientAndBank)
{
    db.Run("insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, TAXA_COBRANCA) values (1, 1, 8, 4.9)");
    EXPECT_EQ(Comandos([&] { EXPECT_DOUBLE_EQ(BuscaTaxaCobranca(execucao.banco, 1, 1, 0, 10, 5), 0); }), 0);
    EXPECT_DOUBLE_EQ(BuscaTaxaCobranca(execucao.banco, 1, 1, 8, 10, 5), 0);
    db.Run("update GER_DEPARTAMENTO set COBRA_TAXA = 'S'");
    EXPECT_DOUBLE_EQ(BuscaTaxaCobranca(execucao.banco, 1, 1, 8, 10, 5), 0);
    db.Run("update FAT_CLIENTE set COBRA_TAXA = 'S'");
    EXPECT_DOUBLE_EQ(BuscaTaxaCobranca(execucao.banco, 1, 1, 8, 10, 5), 4.9);
    EXPECT_DOUBLE_EQ(BuscaTaxaCobranca(execucao.banco, 1, 1, 9, 10, 5), 0);
}

TEST_F(Consultas, HistoriesOfVehicles)
{
    // A note loaded without vehicles asks for none.
    EXPECT_EQ(Comandos([&] {
                  EXPECT_FALSE(
                      MontaHistoricoVeiculo(execucao.banco, execucao.nota, 1, 1, 500, execucao.contadores.veiculo));
              }),
              0);
    EXPECT_EQ(execucao.contadores.veiculo, "");
    db.Run("insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI) values (1, 'V9', '9BWZZZ');"
           " insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V9')");
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    EXPECT_TRUE(MontaHistoricoVeiculo(execucao.banco, execucao.nota, 1, 1, 500, execucao.contadores.veiculo));
    EXPECT_EQ(execucao.contadores.veiculo, "  COD. VEICULO: V9  CHASSI: 9BWZZZ");
}

TEST_F(Consultas, FinancialOrigins)
{
    const QString origem = "insert into FIN_ORIGEM (EMPRESA, REVENDA, ORIGEM, GERAR_PREVISAO_PAGAR,"
                           " CONSIDERAR_VAL_FLOOR_PLAN, CONSIDERAR_VAL_HOLD_BACK, CONSIDERAR_VAL_CONTRIBUICAO)";
    db.Run(origem + " values (1, 2, 40, 'S', 'N', null, 'S');" + origem + " values (1, 1, 41, 'S', 'N', null, 'S')");
    EXPECT_EQ(Comandos([&] { EXPECT_EQ(VerificaOrigem(execucao.banco, 1, 1, ""), std::nullopt); }), 0);
    EXPECT_EQ(VerificaOrigem(execucao.banco, 1, 1, "40"), std::nullopt);
    EXPECT_EQ(VerificaOrigem(execucao.banco, 1, 1, "41"), 41);

    EXPECT_EQ(BuscaGerarPrevisaoPagarOrigem(execucao.banco, 1, 1, "41"), "S");
    EXPECT_EQ(BuscaGerarPrevisaoPagarOrigem(execucao.banco, 1, 1, "40"), "N");
    EXPECT_EQ(BuscaTituloPrevisaoCliente(execucao.banco, "11"), "N");
    db.Run("update FAT_CLIENTE set TITULO_PREVISAO = 'S'");
    EXPECT_EQ(BuscaTituloPrevisaoCliente(execucao.banco, "10"), "S");
}

TEST_F(Consultas, TheCalendarOfTheDealership)
{
    const QDate sabado(2024, 3, 9);
    const QDate domingo(2024, 3, 10);
    EXPECT_FALSE(EhDiaUtil(execucao.banco, 1, 1, domingo));
    EXPECT_EQ(VerificaFeriadoFimDeSemana(execucao.banco, execucao.contexto, domingo), 0);
    db.Run(
        "insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-03-10', 'N');"
        " insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, '2024-03-09', "
        "'F')");
    EXPECT_TRUE(EhDiaUtil(execucao.banco, 1, 1, domingo));
    EXPECT_FALSE(EhDiaUtil(execucao.banco, 1, 2, domingo));
    EXPECT_EQ(VerificaFeriadoFimDeSemana(execucao.banco, execucao.contexto, sabado), 1);
    EXPECT_EQ(VerificaFeriadoFimDeSemana(execucao.banco, execucao.contexto, domingo), 1);
}

TEST_F(Consultas, AdvanceBalances)
{
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 2, 71, '00', 10, 'AD', 100.009);"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_PAGAMENTO)"
           " values (1, 2, 71, '00', 10, 'AD', 30);"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
           " values (1, 2, 72, '00', 10, 'AD', 250.01);"
           " insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, TITULO) values (1, 2, 77, 72)");
    // Asked of the module, on the caller's connection, without a run.
    using Modulo = TdmIntegracaoFinanceiraServer;
    const TAdiantamentoCliente adiantamento{
        .empresa = 1, .revenda = 1, .revendaOrigem = 2, .titulo = 71, .duplicata = "00", .cliente = 10};
    TAdiantamentoCliente daRevenda = adiantamento;
    daRevenda.revenda = 2;
    daRevenda.revendaOrigem = 0;
    TAdiantamentoCliente deOutra = daRevenda;
    deOutra.revenda = 1;
    EXPECT_DOUBLE_EQ(Modulo::retornaSaldoAd(db, adiantamento), 70);
    EXPECT_DOUBLE_EQ(Modulo::retornaSaldoAd(db, daRevenda), 70);
    EXPECT_DOUBLE_EQ(Modulo::retornaSaldoAd(db, deOutra), 0);
    // Money given back is no longer there to be spent.
    db.Run(
        "insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO, VAL_DEVOLUCAO)"
        " values (1, 2, 71, '00', 10, 'AD', 1, 20)");
    EXPECT_DOUBLE_EQ(Modulo::retornaSaldoAd(db, adiantamento), 50);
    db.Run("delete from FIN_DEVOLUCAO");
    // The other advance differs from the condition of 250.00 by a cent.
    EXPECT_FALSE(Modulo::VerificaProxAdiantamento(db, adiantamento, 77, 250));
    db.Run("update FIN_TITULO set VAL_TITULO = 250 where TITULO = 72");
    EXPECT_TRUE(Modulo::VerificaProxAdiantamento(db, adiantamento, 77, 250));
    EXPECT_FALSE(Modulo::VerificaProxAdiantamento(db, adiantamento, 78, 250));
}

TEST_F(Consultas, AVehiclePaymentIsMarkedByItsPayableTitleOnce)
{
    db.Run(
        "update FAT_MOVIMENTO_CAPA set VEIPAGTO_EMPRESA = 1, VEIPAGTO_REVENDA = 1, VEIPAGTO_PROPOSTA = 5,"
        " VEIPAGTO_NEGOCIACAO = 2, VEIPAGTO_NUMERO_PAGAMENTO = 1;"
        " insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO) values (1, 1, 5, 2, 1);"
        " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 1001, '01', 10, "
        "'CP')");
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    MarcaPagamentoVeiculoUsadoCP(execucao.banco, execucao.erro, execucao.Nota(), 1, 1);
    const QString marca = "select USADO_CP_EMPRESA, USADO_CP_REVENDA, USADO_CP_TITULO, USADO_CP_DUPLICATA,"
                          " USADO_CP_CLIENTE, USADO_CP_TIPO from VEI_PAGAMENTO";
    EXPECT_EQ(db.Rows(marca), QStringList({"1|1|1001|01|10|CP"}));
    db.Run("update FIN_TITULO set TITULO = 1002; insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA,"
           " CLIENTE, TIPO) values (1, 1, 1001, '02', 10, 'CP')");
    MarcaPagamentoVeiculoUsadoCP(execucao.banco, execucao.erro, execucao.Nota(), 1, 1);
    EXPECT_EQ(db.Rows(marca), QStringList({"1|1|1001|01|10|CP"}));
    EXPECT_FALSE(execucao.Erro());
}

TEST_F(Consultas, HowTheDealershipReturnsAutomatically)
{
    EXPECT_EQ(BuscaTipoDevolucaoAutomatica(execucao.banco, 1, 1), 1);
    EXPECT_EQ(BuscaTipoDevolucaoAutomatica(execucao.banco, 1, 2), 1);
    db.Run("update FIN_PARAMETRO set TIPO_DEVOLUCAO_AUTOMATICA = 2");
    EXPECT_EQ(BuscaTipoDevolucaoAutomatica(execucao.banco, 1, 1), 2);
}

TEST_F(Consultas, GatehouseRecordsOfWorkshopAndVehicleSales)
{
    const TPortaria pagamento{.empresa = 1,
                              .revenda = 1,
                              .titulo = 7,
                              .operacao = 500,
                              .cliente = 10,
                              .departamento = 5,
                              .duplicata = "00",
                              .tipo = "CX",
                              .valor = -12.345};
    GravaPortaria(execucao.banco, pagamento);
    TPortaria outra = pagamento;
    outra.revendaTitulo = 3;
    outra.nroAprovacao = "55";
    GravaPortaria(execucao.banco, outra);
    outra.departamento = 6;
    db.Run("insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, IDENTIFICACAO) values (1, 1, 6, 'P')");
    GravaPortaria(execucao.banco, outra);
    EXPECT_EQ(db.Rows(Portarias), QStringList({"500|1|7|00|10|CX|12,35|null|N|1", "500|2|7|00|10|CX|12,35|55|N|3"}));
}

TEST_F(Consultas, CashBalancesMoveAfterTheDay)
{
    db.Run("update FIN_SALDO_CAIXA set DTA_SALDO = '2024-03-10' where DTA_SALDO = '2024-03-11'");
    EXPECT_TRUE(AtualizaSaldoCaixa(execucao.banco, 1, 1, 2, QDate(2024, 3, 10), -99.5));
    EXPECT_EQ(db.Rows("select DTA_SALDO, VAL_SALDO from FIN_SALDO_CAIXA order by DTA_SALDO"),
              QStringList({"10/03/2024|1000", "12/03/2024|900,5"}));
    db->FailStatement(1);
    EXPECT_FALSE(AtualizaSaldoCaixa(execucao.banco, 1, 1, 2, QDate(2024, 3, 10), 1));
}

TEST_F(Consultas, ACancelledChequeGetsAnOperationAndAPosting)
{
    db.Run(
        "insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 8, '03', 10, 'CH')");
    Cursor titulo = db->Query("select TITULO, CLIENTE, DUPLICATA, TIPO from FIN_TITULO");
    const std::vector<TLinha> titulos = CarregaLinhas(titulo);
    LancaOperacaoCheque(execucao.banco, execucao.titulos, execucao.erro, 1, 1, 4, QDate(2024, 3, 15), titulos.front());
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows("select OPERACAO, DTA_OPERACAO, DES_OPERACAO, USUARIO from GER_OPERACAO"),
              QStringList({"1|15/03/2024|Operacao Financeira|4"}));
    EXPECT_EQ(db.Rows("select OPERACAO, HISTORICO from FIN_TITULO"), QStringList({"1|Lançamento de cheque"}));
    EXPECT_EQ(db.Rows("select TIPO, DOCUMENTO, OPERACAO, USUARIO, DTA_LANCAMENTO, DUPLICATA from"
                      " CTB_LANCAMENTO_INTEGRACAO"),
              QStringList({"L|1|1|4|15/03/2024|03"}));
}

TEST_F(Consultas, TheContactThatServedAsWithholdingBase)
{
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 123, '01', 10, "
           "'CR');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 123, '02', 10, "
           "'CR');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 124, '01', 10, "
           "'CR')");
    const QString contatos =
        "select TITULO, DUPLICATA, CONTATO_SERVIU_BASE_PCC from FIN_TITULO order by TITULO, DUPLICATA";
    AtualizaContatoBasePCC(execucao.banco, execucao.erro, 1, 1, 77, 10, "123-01;10,00");
    EXPECT_EQ(db.Rows(contatos), QStringList({"123|01|null", "123|02|null", "124|01|null"}));
    AtualizaContatoBasePCC(execucao.banco, execucao.erro, 1, 1, 77, 10, "base#123-02;10,00#sem traco;1#124-01;5,00");
    EXPECT_EQ(db.Rows(contatos), QStringList({"123|01|null", "123|02|77", "124|01|77"}));
    EXPECT_FALSE(execucao.Erro());
    db->FailStatement(1);
    AtualizaContatoBasePCC(execucao.banco, execucao.erro, 1, 1, 78, 10, "base#123-01;1");
    EXPECT_TRUE(execucao.Erro());
}

TEST_F(Consultas, SumsOfArchivedAndRemovedTitles)
{
    EXPECT_DOUBLE_EQ(SomaTitulosOrigem(execucao.banco, 1, 1, 500, 900), 0);
    EXPECT_DOUBLE_EQ(SomaTitulosExcluidosDevolucao(execucao.banco, 1, 1, 500), 0);
    db.Run("insert into FIN_TITULO_ORIGEM (EMPRESA, REVENDA, FATOPERACAO, OPERACAO, VAL_TITULO) values (1, 1, 500, "
           "900, 10.5);"
           " insert into FIN_TITULO_ORIGEM (EMPRESA, REVENDA, FATOPERACAO, OPERACAO, VAL_TITULO) values (1, 1, 500, "
           "901, 7);"
           " insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DEVOLUCAO_AUTOMATICA) values (1, 2, 'S');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, FATOPERACAO, CONDICAO,"
           " VAL_TITULO, EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 1, '01', 10, 'CR', 500, 1, 20, 'S');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, FATOPERACAO, CONDICAO,"
           " VAL_TITULO, EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 1, '02', 10, 'CR', 500, null, 5, 'S');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, FATOPERACAO, CONDICAO,"
           " VAL_TITULO, EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 1, '03', 10, 'CR', 500, 2, 40, 'S');"
           " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, FATOPERACAO, CONDICAO,"
           " VAL_TITULO, EXCLUI_TITULO_NA_DEVOLUCAO) values (1, 1, 1, '04', 10, 'CR', 500, 1, 80, 'N')");
    EXPECT_DOUBLE_EQ(SomaTitulosOrigem(execucao.banco, 1, 1, 500, 900), 10.5);
    EXPECT_DOUBLE_EQ(SomaTitulosExcluidosDevolucao(execucao.banco, 1, 1, 500), 25);
}

} // namespace
