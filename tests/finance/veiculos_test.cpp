#include "finance/execucao.h"
#include "finance/nota.h"
#include "finance/veiculos.h"
#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

TEST(VencimentoVeiculo, CalendarOrBusinessDaysAfterTheSaleNeverBeforeTheGrace)
{
    const auto semFimDeSemana = [](QDate dia) { return dia.dayOfWeek() < 6; };
    struct Caso
    {
        Financeiro::TRegraVencimentoVeiculo regra;
        QDate venda, documento, esperado;
    };
    const Caso casos[] = {
        {{.dias = 30, .carencia = 10}, QDate(2025, 3, 1), QDate(2025, 2, 25), QDate(2025, 3, 31)},
        {{.dias = 30, .carencia = 40}, QDate(2025, 3, 1), QDate(2025, 2, 25), QDate(2025, 4, 6)},
        {{.dias = 5, .tipo = "U"}, QDate(2025, 3, 7), QDate(2025, 2, 25), QDate(2025, 3, 14)},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Financeiro::VencimentoVeiculo(caso.regra, caso.venda, caso.documento, semFimDeSemana), caso.esperado);
}

TEST(VencimentoVeiculo, PolicyInstallmentsPutTheRemainderOnTheLast)
{
    EXPECT_EQ(Financeiro::ParcelasPolitica(1000, {33.33, 33.33, 33.33}), std::vector<double>({333.3, 333.3, 333.4}));
    // Halves go away from zero, for a credit as for a debt.
    EXPECT_EQ(Financeiro::ParcelasPolitica(-100.01, {50, 50}), std::vector<double>({-50.01, -50}));
    EXPECT_EQ(Financeiro::ParcelasPolitica(100.01, {50, 50}), std::vector<double>({50.01, 50}));
}

// Vehicle V1, new, of commercialization type 1, came in by purchase note 2001 (operation 800, document of 25 February
// 2025), which left two payable titles to the factory (client 90): 01 of 1000.00 from origin 5, 02 of 400.00 from
// origin 6. The sale note 1001 sells it on 1 March 2025.
const char* const Compra = R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('C01', 'COMPRA', 'E', 'N');
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    DTA_ENTRADA_SAIDA, DTA_DOCUMENTO, DEPARTAMENTO, CLIENTE, FATOPERACAO, OPERACAO, TOT_NOTA_FISCAL)
    values (1, 1, 2001, '1', 'C01', 1, '2025-02-26', '2025-02-25', 5, 10, 400, 800, 1400);
insert into VEI_VEICULO (EMPRESA, VEICULO, NOVO_USADO, TIPO_COMERCIALIZACAO, EMPRESA_NFENTRADA, REVENDA_NFENTRADA,
    NUMERO_NOTA_NFENTRADA, SERIE_NOTA_NFENTRADA, TIPO_TRANSACAO_NFENTRADA, CONTADOR_NFENTRADA)
    values (1, 'V1', 'N', 1, 1, 1, 2001, '1', 'C01', 1);
insert into VEI_TIPO_COMERCIALIZACAO (EMPRESA, TIPO_COMERCIALIZACAO) values (1, 1);
insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, VEICULO) values (1, 1, 1001, '1', 'V21', 1, 1, 'V1');
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, FATOPERACAO, STATUS, VAL_TITULO,
    ORIGEM, BANCO, DTA_EMISSAO, DTA_CONTABIL, DTA_VENCIMENTO, HISTORICO, BASE_PCC)
    values (1, 1, 2001, '01', 90, 'CP', 800, 400, 'EM', 1000, 5, null, '2025-02-26', '2025-02-26', '2025-02-26',
    'COMPRA V1', 0);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, FATOPERACAO, STATUS, VAL_TITULO,
    ORIGEM, DTA_VENCIMENTO) values (1, 1, 2001, '02', 90, 'CP', 800, 400, 'EM', 400, 6, '2025-02-26');
update FAT_MOVIMENTO_CAPA set DTA_ENTRADA_SAIDA = '2025-03-01' where NUMERO_NOTA_FISCAL = 1001
)";

const QString Vencimentos = "select DUPLICATA, STATUS, VAL_TITULO, DTA_VENCIMENTO, BANCO from FIN_TITULO"
                            " where OPERACAO = 800 order by DUPLICATA";

struct TitulosVeiculo : TNotaCarregada
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        db.Run(Compra);
    }
    /// Runs `passo` on the note of `fatOperacao` processed on 15 March 2025; answers whether the run still stands.
    bool Executa(int fatOperacao, const std::function<void(TTitulosVeiculo&)>& passo)
    {
        TArgumentosIntegracao argumentos = nota;
        argumentos.fatOperacao = fatOperacao;
        TExecucaoIntegracao execucao(db, modulo.Contexto(), mensagens.callback, argumentos);
        execucao.dataAtual = QDate(2025, 3, 15);
        EXPECT_TRUE(CarregaInformacaoNota(execucao, 1, 1, fatOperacao, {}));
        TTitulosVeiculo titulos(execucao.banco, execucao.nota, execucao.dataAtual, execucao.parametros,
                                execucao.contadores, execucao.titulos, execucao.erro);
        passo(titulos);
        return !execucao.Erro();
    }
    bool AtualizaVencimentos()
    {
        return Executa(500, [](TTitulosVeiculo& t) { t.AtualizaVencimentoTitulosVeiculo(1, 1, 500); });
    }
};

TEST_F(TitulosVeiculo, ASaleMovesTheDueDateOfTheHighestPurchaseTitleOrOfEveryTitleOfTheTypesOrigins)
{
    // Nothing configured, nothing changes.
    EXPECT_TRUE(AtualizaVencimentos());
    EXPECT_EQ(db.Rows(Vencimentos), QStringList({"01|EM|1000|26/02/2025|null", "02|EM|400|26/02/2025|null"}));

    db.Run("update FIN_PARAMETRO set DIAS_VENCIMENTO_VEICULO = 30, DIAS_CARENCIA = 10");
    EXPECT_TRUE(AtualizaVencimentos());
    EXPECT_EQ(db.Rows(Vencimentos), QStringList({"01|EM|1000|31/03/2025|null", "02|EM|400|26/02/2025|null"}));

    // The type's rule for its origins, and a guarantee's bank granting 45 days.
    db.Run("update VEI_TIPO_COMERCIALIZACAO set DIAS_VENCIMENTO_VEICULO = 20, DIAS_CARENCIA = 40, ORIGEM = '5, 6';"
           " insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, DIAS_VENCTO_APOS_VENDA) values (1, 1, 341, 45);"
           " insert into VEI_GARANTIA_BANCARIA (EMPRESA, REVENDA, OPERACAO, VEICULO, BANCO) values (1, 1, 800, 'V1',"
           " 341)");
    EXPECT_TRUE(AtualizaVencimentos());
    EXPECT_EQ(db.Rows(Vencimentos), QStringList({"01|EM|1000|15/04/2025|null", "02|EM|400|15/04/2025|null"}));

    // A stored list with anything but whole numbers in it names no title.
    db.Run("update VEI_TIPO_COMERCIALIZACAO set ORIGEM = '5) or (1=1'; delete from VEI_GARANTIA_BANCARIA");
    EXPECT_TRUE(AtualizaVencimentos());
    EXPECT_EQ(db.Rows(Vencimentos), QStringList({"01|EM|1000|15/04/2025|null", "02|EM|400|15/04/2025|null"}));
    // An item that is not a whole number is passed over, and the others keep the type's rule.
    db.Run("update VEI_TIPO_COMERCIALIZACAO set ORIGEM = '6, x'");
    static QStringList avisos;
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == QtWarningMsg)
                avisos << texto;
        });
    EXPECT_TRUE(AtualizaVencimentos());
    qInstallMessageHandler(anterior);
    EXPECT_EQ(avisos, QStringList({"As origens \"x\" do tipo de comercialização não são números e foram ignoradas nos"
                                   " vencimentos dos títulos da nota 500."}));
    EXPECT_EQ(db.Rows(Vencimentos), QStringList({"01|EM|1000|15/04/2025|null", "02|EM|400|06/04/2025|null"}));

    // Only the note's own dealership is read.
    db.Run("update VEI_TIPO_COMERCIALIZACAO set ORIGEM = null; update FAT_MOVIMENTO_CAPA set REVENDA = 2"
           " where FATOPERACAO = 500");
    EXPECT_TRUE(Executa(400, [](TTitulosVeiculo& t) { t.AtualizaVencimentoTitulosVeiculo(1, 1, 500); }));
    EXPECT_EQ(db.Rows(Vencimentos), QStringList({"01|EM|1000|15/04/2025|null", "02|EM|400|06/04/2025|null"}));
}

TEST_F(TitulosVeiculo, APolicyReplacesItsTitleByTheConditionsInstalmentsFromTheProcessingDate)
{
    // 40 days in stock (from 20 January), within the policy's range of 31 to 60 days, whose condition 20 has
    // three rows of 33.33 %. Instalment 01 is paid already; 02 belongs to the policy.
    db.Run("update FAT_MOVIMENTO_CAPA set DTA_DOCUMENTO = '2025-01-20' where FATOPERACAO = 400;"
           " update FIN_PARAMETRO set POLITICA_COMERCIALIZACAO = 3, TIPO_DIAS_VENCIMENTO = 'P';"
           " update FIN_TITULO set STATUS = 'PT', ORIGEM = 9 where DUPLICATA = '01';"
           " update FIN_TITULO set VAL_TITULO = 1000, ORIGEM = 5, BASE_PCC = 0, HISTORICO = 'COMPRA V1',"
           " DTA_EMISSAO = '2025-01-21', DTA_CONTABIL = '2025-01-22', CODIGO_RECEITA_TRIBUTO = '1708',"
           " MES_ANO_COMPETENCIA = 12024, VAL_OUTRAS_ENTIDADES = 2.5, PERIODO_APURACAO = '2024-12-31',"
           " RENAVAM = 12345678901, PLACA_VEICULO = 'ABC1D23', OPCAO_RETIRADA_CRVL = '1', DIG_AGENCIA_FAVORECIDO = '',"
           " TIPO_COBRANCA = '', UF_PLACA = '  ' where DUPLICATA = '02';"
           " insert into FIN_POLITICA_ORIGEM (EMPRESA, REVENDA, ORIGEM, POLITICA_COMERCIALIZACAO) values (1, 1, 5, 3);"
           " insert into FIN_POLITICA_DIAS (EMPRESA, REVENDA, POLITICA_COMERCIALIZACAO, DIAS_INICIO, DIAS_FIM,"
           " CONDICAO_PAGAMENTO) values (1, 1, 3, 31, 60, 20);"
           " insert into FIN_DEVOLUCAO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_DEVOLUCAO,"
           " VAL_DEVOLUCAO) values (1, 1, 2001, '02', 90, 'CP', 1, 0);"
           " insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (4, 286)");
    // Without the condition's days nothing changes.
    EXPECT_TRUE(AtualizaVencimentos());
    EXPECT_EQ(db.Rows(Vencimentos), QStringList({"01|PT|1000|26/02/2025|null", "02|EM|1000|26/02/2025|null"}));

    db.Run("delete from GER_MENSAGEM; insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA)"
           " values (1, 20, 30, 33.33); insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS,"
           " PERAMORTIZA) values (1, 20, 60, 33.33); insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO,"
           " QUANTIDADE_DIAS, PERAMORTIZA) values (1, 20, 90, 33.33)");
    EXPECT_TRUE(AtualizaVencimentos());
    EXPECT_EQ(db.Rows(Vencimentos), QStringList({"01|PT|1000|26/02/2025|null", "03|EM|333,3|14/04/2025|null",
                                                 "04|EM|333,3|14/05/2025|null", "05|EM|333,4|13/06/2025|null"}));
    EXPECT_EQ(db.Rows("select sum(VAL_TITULO), min(DTA_EMISSAO), min(DTA_CONTABIL), min(HISTORICO) from FIN_TITULO"
                      " where OPERACAO = 800 and DUPLICATA > '02'"),
              QStringList({"1000|21/01/2025|22/01/2025|COMPRA V1"}));
    EXPECT_EQ(db.Rows("select DUPLICATA, VAL_TITULO, AUTORIZACAO, STATUS, HISTORICO, TIPO_COBRANCA"
                      " from FIN_TITULO_ORIGEM"),
              QStringList({"02|1000|N|EM|COMPRA V1|null"}));
    // An empty text is archived as null; one of blanks is not empty, and is archived as it stands.
    EXPECT_EQ(db.Rows("select CODIGO_RECEITA_TRIBUTO, MES_ANO_COMPETENCIA, VAL_OUTRAS_ENTIDADES, PERIODO_APURACAO,"
                      " RENAVAM, PLACA_VEICULO, OPCAO_RETIRADA_CRVL, DIG_AGENCIA_FAVORECIDO, char_length(UF_PLACA)"
                      " from FIN_TITULO_ORIGEM"),
              QStringList({"1708|12024|2,5|31/12/2024|12345678901|ABC1D23|1|null|2"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_DEVOLUCAO"), QStringList({"0"}));
    EXPECT_EQ(db.Rows("select USUARIO_DESTINO, ASSUNTO, MENSAGEM from GER_MENSAGEM"),
              QStringList({"4|AVISO DE TRANSF. TÍTULO A PAGAR|O título a pagar: <2001-01> do fornecedor: <90> não pode"
                           " ser alterado a data de emissão e data contábil, por estar com a situação diferente de"
                           " EM-Emitida."}));

    // Two open titles of the policy's origins: nothing is transferred.
    db.Run("update FIN_TITULO set ORIGEM = 5 where DUPLICATA in ('03', '04')");
    EXPECT_TRUE(Executa(500, [](TTitulosVeiculo& t) {
        t.BuscaCondicaoPoliticaDias(1, 1, 3, 40);
        t.TransfereTitulosPoliticaComercializacao(1, 1, 800, 3);
    }));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO where OPERACAO = 800"), QStringList({"4"}));
}

TEST_F(TitulosVeiculo, APurchaseTakesTheIndexAndAUsedVehiclesGuaranteeFallsDueInBusinessDays)
{
    db.Run("update FIN_PARAMETRO set INDICE = 3; update VEI_TIPO_COMERCIALIZACAO set TIPO_INDICE = 'M';"
           " insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
           " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO) values (1, 1, 2001, '1', 'C01', 1, 1, 'V1')");
    EXPECT_TRUE(Executa(400, [](TTitulosVeiculo& t) { t.AtualizaIndiceTitulosVeiculo(1, 1, 400); }));
    EXPECT_EQ(db.Rows("select DUPLICATA, INDICE, TIPO_INDICE from FIN_TITULO where OPERACAO = 800 order by 1"),
              QStringList({"01|3|M", "02|null|null"}));

    // The used vehicle U1 of the contact's proposal, bought under a bank guarantee (operation 850), sold on Friday.
    db.Run(
        "update FIN_PARAMETRO set DIAS_VENCTO_VEICULO_GARANTIA = 3;"
        " update FAT_MOVIMENTO_CAPA set DTA_ENTRADA_SAIDA = '2025-03-07' where FATOPERACAO = 500;"
        " insert into VEI_VEICULO (EMPRESA, VEICULO, NOVO_USADO) values (1, 'U1', 'U');"
        " insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, EMPRESA_VEICULO, VEICULO)"
        " values (1, 1, 1, 77, 1, 'U1');"
        " insert into VEI_GARANTIA_BANCARIA (EMPRESA, REVENDA, OPERACAO, VEICULO, BANCO) values (1, 1, 850, 'U1', 1);"
        " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, STATUS, VAL_TITULO)"
        " values (1, 1, 3001, '01', 91, 'CP', 850, 'EM', 50000)");
    EXPECT_TRUE(Executa(500, [](TTitulosVeiculo& t) { t.AtualizaVencimentoGarantiaVeiculo(1, 1, 77); }));
    EXPECT_EQ(db.Rows("select DTA_VENCIMENTO from FIN_TITULO where OPERACAO = 850"), QStringList({"12/03/2025"}));
}

TEST_F(TitulosVeiculo, ARefusedUpdateFailsTheRun)
{
    db.Run("update FIN_PARAMETRO set DIAS_VENCIMENTO_VEICULO = 30");
    const int posicao = PosicaoDoComando(db, "update FIN_TITULO", [&] { AtualizaVencimentos(); });
    ASSERT_GT(posicao, 0);
    Transaction chamador(db);
    db->FailStatement(posicao);
    EXPECT_FALSE(AtualizaVencimentos());
    db->FailStatement(0);
}

} // namespace
