#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "core/support/host_web.h"
#include "core/support/test_context.h"
#include "finance/caixa.h"
#include "finance/nota.h"
#include "fixture.h"
#include "support/printers.h"
#include "utils/json/json.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Integracao : TNotaCarregada
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};

    bool Integra() { return modulo.IntegraFinanceiro(db, nota, mensagens.callback); }
};

TEST_F(Integracao, ACashSaleWritesItsPaidTitleAndGatehouseRecord)
{
    EXPECT_TRUE(Integra());
    EXPECT_EQ(db.Rows(Titulos),
              QStringList({"CX|R|1|00|10|PT|250|11/03/2024|2|900|Ref. Nota(s) Fiscal(is): 77 Cliente: "
                           "JOSE DA SILVA|0|null|null"}));
    EXPECT_EQ(db.Rows(Portarias), QStringList({"500|1|1|00|10|CX|250|null|N|1"}));
    // The normal path never posts to accounting: only a return's conditions may ask for it.
    EXPECT_EQ(db.Rows(Lancamentos), QStringList());
    EXPECT_TRUE(mensagens.recebidas.isEmpty());
}

TEST_F(Integracao, AStepThatThisInstallationLacksFailsTheNoteItWouldWriteFor)
{
    // Without a vehicle module there are no factory bonuses and no reference dates.
    TdmIntegracaoFinanceiraServer semVeiculos{TContextoFinanceiro{.empresa = 1, .revenda = 1},
                                              std::make_unique<TPassosSemVeiculos>()};
    const char* const casos[][2] = {
        {"dos bônus dos veículos", "update VEI_FORMULA_LINHA set INCIDENCIA = 'U', TITULO_INDIVIDUAL_BONUS = 'S'"},
        {"da data de referência dos veículos", "update VEI_FORMULA_LINHA set TIPO_VECTO = 'R'"},
    };
    for (const auto& [passo, preparo] : casos) {
        SCOPED_TRACE(passo);
        Transaction desfeita(db);
        db.Run("insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
               " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V1');"
               " insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI) values (1, 'V1', '9BW1');"
               " insert into OFI_FICHA_SEGUIMENTO (CHASSI) values ('9BW1');"
               " insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, GERAR_TITULO, TIPO_TRANSACAO,"
               " TIPO_VALOR) values (1, 1, 1, 'P', 'S', 'P');"
               " insert into VEI_VEICULO_CUSTEIO (EMPRESA, VEICULO, FORMULA, LINHA_FORMULA, VAL_PRESENTE)"
               " values (1, 'V1', 1, 1, 120);"
               + QString(preparo));
        mensagens.recebidas.clear();
        EXPECT_FALSE(semVeiculos.IntegraFinanceiro(db, nota, mensagens.callback));
        EXPECT_EQ(
            mensagens.recebidas,
            QStringList({QString("mtError#$#A integração financeira não dispõe %1 nesta instalação.").arg(passo)}));
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));

        // The installation's own vehicle module answers no bonus and the processing date.
        mensagens.recebidas.clear();
        Integra();
        EXPECT_FALSE(mensagens.recebidas.join("\n").contains("não dispõe"))
            << mensagens.recebidas.join("\n").toStdString();
    }

    // Amounts that the parameters do not turn into titles, and settings without a vehicle, write nothing more.
    db.Run("update FAT_MOVIMENTO_CAPA set VAL_ICMS_RETIDO = 12, VAL_ICMS_PARTIL_UF_DEST = 7.5, VAL_FCP_ST = 2,"
           " VAL_ICMS_ANTECIPADO = 9, VALOR_ICMSRET_ARECOLHER = 4, VAL_SENAR_FUNRURAL = 0.3;"
           " update FIN_PARAMETRO set DIAS_VENCIMENTO_VEICULO = 10");
    EXPECT_TRUE(Integra());
    EXPECT_EQ(Escritos(), QStringList({"T|1", "P|1", "L|0"}));
}

TEST_F(Integracao, TheModuleStartsTheFinancialLibraryForTheSession)
{
    QString versao;
    EXPECT_TRUE(modulo.CriadmServer(versao, true));
    EXPECT_EQ(versao, "1.01");
    EXPECT_TRUE(modulo.Contexto().ehFrenteCaixa);
    // What names nothing to record is refused, and said so; the rest is the library's answer.
    EXPECT_FALSE(modulo.LancaCaixaBancos(db, {}, mensagens.callback));
    EXPECT_EQ(modulo.CriaAdiantamentoTEF(db, {}, mensagens.callback), std::nullopt);
    EXPECT_EQ(modulo.CriaAdiantamentoTitulo(db, {}, mensagens.callback), std::nullopt);
    EXPECT_EQ(mensagens.recebidas.size(), 3);
    EXPECT_TRUE(
        modulo.LancaCaixaBancos(db, {.empresa = 1, .revenda = 1, .titulo = 1001, .tipo = "CR"}, mensagens.callback));
    const std::optional<TAdiantamentoCriado> criado =
        modulo.CriaAdiantamentoTEF(db, {.empresa = 1, .revenda = 1, .cliente = 10, .valor = 50}, mensagens.callback);
    ASSERT_TRUE(criado.has_value());
    EXPECT_EQ(criado->titulo, 1);
    EXPECT_EQ(mensagens.recebidas.size(), 3);
}

TEST_F(Integracao, ASessionsModuleStaysAtTheFrontOfTheTillWhileItFollowsTheSession)
{
    const QTemporaryDir pasta;
    TAplicacao aplicacao{pasta.path()};
    aplicacao.Empresa = 1;
    aplicacao.Revenda = 1;
    TdmConexao conexao{aplicacao};
    TdmIntegracaoFinanceiraServer daSessao{conexao};
    QString versao;
    EXPECT_TRUE(daSessao.CriadmServer(versao, true));
    aplicacao.Revenda = 2;
    EXPECT_TRUE(daSessao.VerificaADCR(db, 1, 1, 500, 900, mensagens.callback));
    EXPECT_EQ(daSessao.Contexto().revenda, 2);
    EXPECT_TRUE(daSessao.Contexto().ehFrenteCaixa);
}

TEST_F(Integracao, NotesWithNothingToWriteSucceedWithoutWriting)
{
    TArgumentosIntegracao semNota = nota;
    semNota.fatOperacao = 501;
    EXPECT_TRUE(modulo.IntegraFinanceiro(db, semNota, mensagens.callback));
    db.Run("delete from FAT_OPERACAO_CONDICAO");
    EXPECT_TRUE(Integra());
    // No condition row of the kind asked for either.
    db.Run("insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO,"
           " CAIXA, TIPO_OPERACAO) values (1, 1, 500, 1, 1, 250, 2, 'N')");
    TArgumentosIntegracao pecas = nota;
    pecas.tipo = "D";
    EXPECT_TRUE(modulo.IntegraFinanceiro(db, pecas, mensagens.callback));
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
}

TEST_F(Integracao, ARunWithoutItsSessionOrItsTypeIsRefusedAndSaysWhy)
{
    struct Caso
    {
        const char* nome;
        TContextoFinanceiro contexto;
        QString tipoIntegracao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"an empty context", {}, "N", "mtError#$#A integração financeira não conhece a empresa e a revenda da sessão."},
        {"an empty type",
         {.empresa = 1, .revenda = 1},
         "",
         "mtError#$#O tipo da integração financeira não foi informado."},
        {"a blank type",
         {.empresa = 1, .revenda = 1},
         " ",
         "mtError#$#O tipo da integração financeira não foi informado."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.recebidas.clear();
        TdmIntegracaoFinanceiraServer recusa{caso.contexto};
        TArgumentosIntegracao argumentos = nota;
        argumentos.tipoIntegracao = caso.tipoIntegracao;
        EXPECT_FALSE(recusa.IntegraFinanceiro(db, argumentos, mensagens.callback));
        EXPECT_EQ(mensagens.recebidas, QStringList({caso.mensagem}));
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
    }
}

TEST_F(Integracao, ACashBoxThatIsNotOpenRefusesTheTitle)
{
    struct Caso
    {
        const char* nome;
        const char* preparo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"closed day", "update FIN_SALDO_CAIXA set DIA_ENCERRADO = 'S'",
         "mtError#$#[Erro 2069] Operação que envolve Caixa. Caixa [2] tem que estar aberto."},
        {"no balance that day", "delete from FIN_SALDO_CAIXA",
         "mtError#$#[Erro 2069] Operação que envolve Caixa. Caixa [2] tem que estar aberto."},
        {"inactive box", "update FIN_CAIXA set CAIXA_INATIVO = 'S'",
         "mtError#$#[Erro 2638] Caixa [2] está desativado."},
        // Even unasked to test the box, a cash title must name one.
        {"no box", "update FAT_OPERACAO_CONDICAO set CAIXA = null",
         "mtError#$#Operação que envolve Caixa. A condição de pagamento [1] não tem caixa informado."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        mensagens.recebidas.clear();
        nota.testaCaixaAberto = QString(caso.nome) == "no box" ? "N" : "";
        EXPECT_FALSE(Integra());
        EXPECT_EQ(mensagens.recebidas, QStringList({caso.mensagem}));
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
    }
}

TEST(IntegracaoSessao, TheSessionsRightsStoreDecidesWhoMayPostToAClosedDay)
{
    TestContext sessao;
    sessao.db.Run(VendaAVista);
    sessao.db.Run("update FIN_SALDO_CAIXA set DIA_ENCERRADO = 'S'; update FIN_CAIXA set OPERACIONAL = 'N';"
                  " insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (4, 270);"
                  " insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (6, 271)");
    sessao.aplicacao.DadosRevenda.Marca = "ZUDI";
    TMensagens mensagens;
    const TArgumentosIntegracao nota{
        .empresa = 1, .revenda = 1, .fatOperacao = 500, .dataProcessamento = QDate(2024, 3, 15)};
    sessao.aplicacao.Usuario = 6;
    TdmIntegracaoFinanceiraServer semDireito{sessao.conexao};
    EXPECT_EQ(semDireito.Contexto().marca, "ZUDI");
    EXPECT_FALSE(semDireito.IntegraFinanceiro(sessao.db, nota, mensagens.callback));
    EXPECT_EQ(sessao.db.Rows("select count(*) from FIN_TITULO"), QStringList({"0"}));

    sessao.aplicacao.Usuario = 4;
    TdmIntegracaoFinanceiraServer comDireito{sessao.conexao, TContextoFinanceiro{.marca = "OUTRA"}};
    EXPECT_EQ(comDireito.Contexto().marca, "OUTRA");
    EXPECT_TRUE(comDireito.IntegraFinanceiro(sessao.db, nota, mensagens.callback));
    EXPECT_EQ(sessao.db.Rows("select VAL_TITULO from FIN_TITULO"), QStringList({"250"}));
}

TEST_F(Integracao, AClosedDayOfANonOperationalBoxIsAcceptedForFunction270AndMovesLaterBalances)
{
    db.Run("update FIN_SALDO_CAIXA set DIA_ENCERRADO = 'S'; update FIN_CAIXA set OPERACIONAL = 'N';"
           " update FAT_TIPO_TRANSACAO set TIPO = 'E'");
    TdmIntegracaoFinanceiraServer semDireito{TContextoFinanceiro{.empresa = 1, .revenda = 1, .usuario = 4}};
    EXPECT_FALSE(semDireito.IntegraFinanceiro(db, nota, mensagens.callback));
    TdmIntegracaoFinanceiraServer comDireito{
        TContextoFinanceiro{.empresa = 1, .revenda = 1, .usuario = 4, .permissaoFuncao = [](int usuario, int funcao) {
                                return usuario == 4 && funcao == 270;
                            }}};
    const QStringList saldos = {"11/03/2024|1000", "12/03/2024|1000"};
    // Whichever statement fails, the balances included, the run leaves nothing and tells why.
    IntegraComCadaComandoFalhando(db, comDireito.Contexto(), nota, mensagens, [&] {
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
        EXPECT_EQ(db.Rows("select DTA_SALDO, VAL_SALDO from FIN_SALDO_CAIXA order by DTA_SALDO"), saldos);
    });
    EXPECT_TRUE(comDireito.IntegraFinanceiro(db, nota, mensagens.callback));
    // An entry note pays out of the box: a payable title, no gatehouse record, and the next day's balance falls.
    EXPECT_EQ(db.Rows("select PAGAR_RECEBER, VAL_TITULO from FIN_TITULO"), QStringList({"P|250"}));
    EXPECT_EQ(db.Rows("select DTA_SALDO, VAL_SALDO from FIN_SALDO_CAIXA order by DTA_SALDO"),
              QStringList({"11/03/2024|1000", "12/03/2024|750"}));
    EXPECT_EQ(Escritos(), QStringList({"T|1", "P|0", "L|0"}));
}

TEST_F(Integracao, WithoutTheCashTestTheTitleIsDatedOnTheProcessingDate)
{
    db.Run("delete from FIN_SALDO_CAIXA");
    nota.testaCaixaAberto = "N";
    EXPECT_TRUE(Integra());
    EXPECT_EQ(db.Rows("select DTA_EMISSAO, DTA_VENCIMENTO, DTA_CONTABIL from FIN_TITULO"),
              QStringList({"15/03/2024|15/03/2024|15/03/2024"}));
}

TEST_F(Integracao, ALegalEntityWithWithholdingGetsItsShareOfTheBase)
{
    db.Run("update FAT_CLIENTE set FISJUR = 'J';"
           " insert into FAT_PESSOA_JURIDICA (CLIENTE, INCIDE_PIS_ST, INCIDE_COFINS_ST, INCIDE_CSLL)"
           " values (10, 'N', 'S', 'N');"
           " update FAT_MOVIMENTO_CAPA set TOT_NOTA_FISCAL = 300, VAL_BASE_COFINS_SUBTRIBUTA = 200");
    EXPECT_TRUE(Integra());
    // 250 of 300 of a base of 200.
    EXPECT_EQ(db.Rows("select BASE_PCC from FIN_TITULO"), QStringList({"166,67"}));
}

TEST_F(Integracao, ACashTitlePostedToAccountingCarriesItsCrossReference)
{
    db.Run("insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, TIPO_TITULO, REVENDA_REFCRUZADA, REFCRUZADA)"
           " values (1, 1, 'CX', 3, 12);"
           " insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, REVENDA_REFCRUZADA, REFCRUZADA)"
           " values (1, 1, 1, 99)");
    TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
    GravaTituloCaixa(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.contadores, execucao.erro,
                     {.empresa = 1, .revenda = 1, .fatOperacao = 500, .integraContabil = true});
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows("select REVENDA_REFCRUZADA, REFCRUZADA from FIN_TITULO"), QStringList({"3|12"}));
    EXPECT_EQ(db.Rows(Lancamentos), QStringList({"L|900|900|3|0|P"}));
}

TEST_F(Integracao, CancellingACashTitleWritesItsReverseOnTheProcessingDate)
{
    db.Run("insert into FIN_SALDO_CAIXA (EMPRESA, REVENDA, CAIXA, DTA_SALDO, VAL_SALDO, DIA_ENCERRADO)"
           " values (1, 1, 2, '2024-03-15', 0, 'N')");
    TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
    TLinha revertido;
    revertido.Define("PAGAR_RECEBER", "R");
    revertido.Define("VAL_TITULO", 80.0);
    GravaTituloCaixa(
        execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.contadores, execucao.erro,
        {.empresa = 1, .revenda = 1, .fatOperacao = 500, .tipoIntegracao = 'C', .tituloRevertido = &revertido});
    EXPECT_FALSE(execucao.Erro());
    EXPECT_EQ(db.Rows("select PAGAR_RECEBER, VAL_TITULO, DTA_EMISSAO, HISTORICO from FIN_TITULO"),
              QStringList({"P|80|15/03/2024|Ref. Cancelamento Nota(s) Fiscal(is): 77 Cliente: JOSE DA SILVA"}));
}

TEST_F(Integracao, WithoutACrossReferenceNothingIsWritten)
{
    TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, nota);
    ASSERT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
    ASSERT_TRUE(CarregaCondicoesNota(execucao, 1, 1, 500, {}));
    GravaTituloCaixa(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.contadores, execucao.erro,
                     {.empresa = 1, .revenda = 1, .fatOperacao = 500, .integraContabil = true});
    EXPECT_TRUE(execucao.Erro());
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
}

TEST_F(Integracao, EveryFailingStatementLeavesNothingAndAnswersFalse)
{
    IntegraComCadaComandoFalhando(db, TContextoFinanceiro{.empresa = 1, .revenda = 1}, nota, mensagens, [&] {
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
    });
}

TEST_F(Integracao, ARunThatFailedWritesEachTitleOnceWhenRunAgain)
{
    db.Run("update FIN_CAIXA set CAIXA_INATIVO = 'S'");
    EXPECT_FALSE(Integra());
    db.Run("update FIN_CAIXA set CAIXA_INATIVO = 'N'");
    EXPECT_TRUE(Integra());
    EXPECT_EQ(db.Rows("select TIPO, TITULO, VAL_TITULO from FIN_TITULO"), QStringList({"CX|1|250"}));
    EXPECT_EQ(db.Rows("select count(*) from GER_PORTARIA"), QStringList({"1"}));
}

TEST_F(Integracao, ConditionsOfKindsNotAvailableFailTheRun)
{
    // Letters that stand for no payment kind write nothing and do not stop the run.
    db.Run("update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'E'");
    EXPECT_TRUE(Integra());
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
}

} // namespace

TEST(IntegracaoWeb, TheModuleOfASessionIsShownByItsWebHostAndOneWithoutASessionIsCancelled)
{
    TestContext sessao;
    const std::jthread host = HostWeb(sessao.aplicacao.MensagensWeb(), [](const IJsonNode& pergunta) {
        return pergunta.GetS("nomeComponente") == u"TdmIntegracaoFinanceiraServer" ? 6 : 7;
    });
    TdmIntegracaoFinanceiraServer daSessao{sessao.conexao};
    EXPECT_EQ(daSessao.ShowModalZavor(), 6);
    TdmIntegracaoFinanceiraServer semSessao{TContextoFinanceiro{.empresa = 1, .revenda = 1}};
    EXPECT_EQ(semSessao.ShowModalZavor(), TMensagemWebConfirmacao::Cancelada);
}
