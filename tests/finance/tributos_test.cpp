#include "finance/execucao.h"
#include "finance/nota.h"
#include "finance/tributos.h"
#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

// The dealership is in SP, whose tax creditor is client 50; the sale goes to a client in RJ, whose creditor is 60.
// The tax titles are paid under condition 9, 10 days after the note's exit date, from origin 7.
const char* const Estados = R"(
insert into GER_REVENDA (EMPRESA, REVENDA, UF, CLIENTE) values (1, 1, 'SP', 50);
insert into GER_ESTADO (UF, FORNEC_TIT_ICMSST_NAO_DECLAR) values ('SP', 50);
insert into GER_ESTADO (UF, FORNEC_TIT_ICMSST_NAO_DECLAR) values ('RJ', 60);
insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (50, 'SEFAZ SP', 'J');
insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (60, 'SEFAZ RJ', 'J');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO, DTA_BASE_PAGAMENTO)
    values (1, 9, 'GNRE', 'F', 'E');
insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA) values (1, 9, 20, 50);
insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA) values (1, 9, 10, 50);
insert into FAT_REF_CONDICAO_BANCO (EMPRESA, REVENDA, CONDICAO, BANCO) values (1, 1, 9, 341);
insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, TIPO_TITULO, REVENDA_REFCRUZADA, REFCRUZADA)
    values (1, 1, 'CP', 1, 33);
update FIN_PARAMETRO set COND_PAGTO_ICMSST_ND_GNRE = 9, ORIGEM_PAGTO_ICMSST_ND_GNRE = 7,
    COND_PAGTO_ICMSST_DF_GNRE = 9, ORIGEM_ICMSST_DF_GNRE = 7;
update FAT_MOVIMENTO_CAPA set UF_CLIENTE = 'RJ'
)";

const QString Pagar = "select CLIENTE, DUPLICATA, VAL_TITULO, DTA_VENCIMENTO, BANCO, ORIGEM, PREVISAO, REFCRUZADA,"
                      " HISTORICO from FIN_TITULO where TIPO = 'CP' order by DUPLICATA";

struct Tributos : TNotaCarregada
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};
    /// The session that `Gera` writes for.
    TContextoFinanceiro sessao = modulo.Contexto();

    void SetUp() override
    {
        TNotaCarregada::SetUp();
        db.Run(Estados);
    }
    bool Integra() { return modulo.IntegraFinanceiro(db, nota, mensagens.callback); }
    /// Writes one tax's titles of the loaded note, the counter at 1; answers whether the run still stands.
    bool Gera(TTributo tributo) { return Gera(tributo, mensagens.callback); }
    bool Gera(TTributo tributo, const TMessageCallback& respostas)
    {
        TExecucaoIntegracao execucao(db, sessao, respostas, nota);
        execucao.dataAtual = nota.dataProcessamento;
        EXPECT_TRUE(CarregaInformacaoNota(execucao, 1, 1, 500, {}));
        execucao.contadores.parcelasProcessadas = 1;
        TTitulosTributo(execucao.NotasEmEscrita(), execucao.banco, execucao.parametros, execucao.contadores,
                        execucao.titulos, execucao.erro)
            .Gera(tributo);
        return !execucao.Erro();
    }
};

TEST(VencimentoTributo, CountsFromTheProcessingTheEntryOrTheDocumentDate)
{
    const QDate processamento(2024, 3, 15), entrada(2024, 3, 11), documento(2024, 3, 9);
    EXPECT_EQ(Financeiro::VencimentoTributo('P', 10, processamento, entrada, documento), QDate(2024, 3, 25));
    EXPECT_EQ(Financeiro::VencimentoTributo('E', 10, processamento, entrada, documento), QDate(2024, 3, 21));
    EXPECT_EQ(Financeiro::VencimentoTributo('D', 0, processamento, entrada, documento), documento);
}

TEST_F(Tributos, AnInterstateSaleWritesOnePayableTitlePerTaxAndEachDifalShareOnce)
{
    db.Run("update FIN_PARAMETRO set CALCGERA_TIT_ICMSST_NAO_DESTAC = 'S', GERA_TITULO_PAGAR_DIFAL = 'S',"
           " GERA_TITULO_PAGAR_FCP = 'S', GERA_TITULO_PAGAR_FUNRURAL = 'S', BANCO_FUNRURAL = 104, GRUPO_DIFAL = 4,"
           " TRANSACAO_DIFAL = '';"
           " update FAT_MOVIMENTO_CAPA set VAL_ICMS_RETIDO = 12.345, VAL_ICMS_PARTIL_UF_REM = 5,"
           " VAL_ICMS_PARTIL_UF_DEST = 5, VAL_FCP_ST = 2, VAL_INSS_FUNRURAL = 0.3, VAL_SENAR_FUNRURAL = 0.2");
    ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
    // The sender's DIFAL share of a sale goes to the client's state as well; FUNRURAL to the dealership's.
    // ICMS ST takes the counter the titles left (none: "00"), the others count from 1 on, per creditor. The sender's
    // DIFAL share of a sale goes to the client's state as well; FUNRURAL to the dealership's.
    EXPECT_EQ(db.Rows(Pagar + ", CLIENTE"),
              QStringList({"60|00|12,35|21/03/2024|341|7|N|33|LANCAMENTO REF. AO VALOR DE ICMS ST DA(S) NOTA(S)"
                           " FISCAL(IS) : 1001 OPERACAO: 500",
                           "60|01|5|21/03/2024|341|7|N|33|LANCAMENTO REF. AO VALOR DE DIFAL DA(S) NOTA(S) FISCAL(IS):"
                           " 1001 OPERACAO: 500",
                           "60|02|5|21/03/2024|341|7|N|33|LANCAMENTO REF. AO VALOR DE DIFAL DA(S) NOTA(S) FISCAL(IS):"
                           " 1001 OPERACAO: 500",
                           "50|03|0,5|21/03/2024|104|7|N|33|LANCAMENTO REF. AO VALOR DE FUNRURAL DA(S) NOTA(S)"
                           " FISCAL(IS): 1001 OPERACAO: 500",
                           "60|03|2|21/03/2024|341|7|N|33|LANCAMENTO REF. AO VALOR FCP ST/FECOP DA(S) NOTA(S)"
                           " FISCAL(IS): 1001 OPERACAO: 500"}));
    // An empty transaction is written as one; only a null one is null.
    EXPECT_EQ(db.Rows("select GRUPO, TRANSACAO, EXCLUI_TITULO_NA_DEVOLUCAO, FATOPERACAO from FIN_TITULO"
                      " where TIPO = 'CP' order by DUPLICATA, CLIENTE"),
              QStringList({"null|null|null|500", "4||S|500", "4||S|500", "null|null|S|500", "null|null|S|500"}));
    EXPECT_EQ(db.Rows("select count(*) from CTB_LANCAMENTO_INTEGRACAO where TIPO = 'L'"), QStringList({"5"}));

    // Run again, the DIFAL already written adds up to the note's shares and nothing more is written.
    EXPECT_TRUE(Gera(TTributo::Difal));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO where TIPO = 'CP'"), QStringList({"5"}));
}

TEST_F(Tributos, WhoIsPaidAndWhichNotesPay)
{
    db.Run("update FIN_PARAMETRO set CALCGERA_TIT_ICMSST_NAO_DESTAC = 'S';"
           " update FAT_MOVIMENTO_CAPA set VAL_ICMS_RETIDO = 12, VALORST_NAO_DESTACADO = 0");
    // A transfer pays only when the parameters say so.
    db.Run("update FAT_TIPO_TRANSACAO set SUBTIPO_TRANSACAO = 'T'");
    EXPECT_TRUE(Gera(TTributo::IcmsST));
    EXPECT_EQ(db.Rows(Pagar), QStringList());
    db.Run("update FIN_PARAMETRO set GERA_TITULO_TRANSF_ICMS_ST = 'S'");
    EXPECT_TRUE(Gera(TTributo::IcmsST));
    EXPECT_EQ(db.Rows("select CLIENTE, DUPLICATA, VAL_TITULO from FIN_TITULO"), QStringList({"60|01|12"}));
    // Without a creditor of the client's state the dealership's is paid.
    db.Run("delete from FIN_TITULO; update GER_ESTADO set FORNEC_TIT_ICMSST_NAO_DECLAR = null where UF = 'RJ'");
    EXPECT_TRUE(Gera(TTributo::IcmsST));
    EXPECT_EQ(db.Rows("select CLIENTE, DUPLICATA, VAL_TITULO from FIN_TITULO"), QStringList({"50|01|12"}));

    // A purchase pays its ST not highlighted, to the dealership's state, with its own history; other entries none.
    db.Run("delete from FIN_TITULO; update FAT_TIPO_TRANSACAO set TIPO = 'E', SUBTIPO_TRANSACAO = 'D'");
    EXPECT_TRUE(Gera(TTributo::IcmsST));
    EXPECT_EQ(db.Rows(Pagar), QStringList());
    db.Run("update FAT_TIPO_TRANSACAO set SUBTIPO_TRANSACAO = 'N'");
    EXPECT_TRUE(Gera(TTributo::IcmsST));
    EXPECT_EQ(db.Rows(Pagar), QStringList());
    db.Run("update FAT_MOVIMENTO_CAPA set VALORST_NAO_DESTACADO = 150.75");
    EXPECT_TRUE(Gera(TTributo::IcmsST));
    EXPECT_EQ(db.Rows("select CLIENTE, VAL_TITULO, HISTORICO from FIN_TITULO"),
              QStringList({"50|150,75|LANCAMENTO REF. A DIF. DE VALOR DE ICMS ST DA(S) NOTA(S) FISCAL(IS) : 1001"
                           " OPERACAO: 500"}));
    // Switched off, nothing.
    db.Run("delete from FIN_TITULO; update FIN_PARAMETRO set CALCGERA_TIT_ICMSST_NAO_DESTAC = 'N'");
    EXPECT_TRUE(Gera(TTributo::IcmsST));
    EXPECT_EQ(db.Rows(Pagar), QStringList());

    // A sale to a client of the dealership's own state pays no DIFAL, FCP, antecipado or FUNRURAL.
    db.Run("update FAT_TIPO_TRANSACAO set TIPO = 'S'; update FAT_MOVIMENTO_CAPA set UF_CLIENTE = 'SP',"
           " VAL_ICMS_PARTIL_UF_DEST = 5, VAL_FCP_ST = 2, VAL_ICMS_ANTECIPADO = 3, VAL_RAT_FUNRURAL = 1;"
           " update FIN_PARAMETRO set GERA_TITULO_PAGAR_DIFAL = 'S', GERA_TITULO_PAGAR_FCP = 'S',"
           " GERA_TITULO_PAGAR_ICMS_ANTEC = 'S', GERA_TITULO_PAGAR_FUNRURAL = 'S'");
    for (TTributo tributo : {TTributo::Difal, TTributo::Fcp, TTributo::IcmsAntecipado, TTributo::Funrural})
        EXPECT_TRUE(Gera(tributo));
    EXPECT_EQ(db.Rows(Pagar), QStringList());
}

TEST_F(Tributos, AMissingCreditorIsAskedAboutAndARefusalFailsTheRun)
{
    db.Run("update FIN_PARAMETRO set GERA_TITULO_PAGAR_DIFAL = 'S';"
           " update FAT_MOVIMENTO_CAPA set VAL_ICMS_PARTIL_UF_REM = 5, VAL_ICMS_PARTIL_UF_DEST = 7;"
           " update GER_ESTADO set FORNEC_TIT_ICMSST_NAO_DECLAR = null where UF = 'SP'");
    EXPECT_FALSE(Integra());
    EXPECT_EQ(mensagens.recebidas,
              QStringList({"mtConfirmation#$#O Fornecedor para Faturamento de ICMS ST (campo \"Fornecedor Faturamento"
                           " ICMS ST\") não está definido no Cadastro de Estados para a UF \"SP\" e não será possível"
                           " gerar o título a pagar.\n\nDeseja continuar?"}));
    EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));

    // Confirmed, the share without a creditor is left out and the other written.
    TMessageCallback sim{[](const IJsonNode&) -> IJsonNode { return true; }};
    ASSERT_TRUE(modulo.IntegraFinanceiro(db, nota, sim));
    EXPECT_EQ(db.Rows("select CLIENTE, DUPLICATA, VAL_TITULO from FIN_TITULO where TIPO = 'CP'"),
              QStringList({"60|01|7"}));
    // Run again, the share that has its title is not written a second time.
    EXPECT_TRUE(Gera(TTributo::Difal, sim));
    EXPECT_EQ(db.Rows("select CLIENTE, DUPLICATA, VAL_TITULO from FIN_TITULO where TIPO = 'CP'"),
              QStringList({"60|01|7"}));
}

TEST_F(Tributos, ABankOrAGroupOfZeroIsWrittenAsZero)
{
    db.Run("update FIN_PARAMETRO set GERA_TITULO_PAGAR_DIFAL = 'S', BANCO_DIFAL = 0, GRUPO_DIFAL = 0;"
           " update FAT_MOVIMENTO_CAPA set VAL_ICMS_PARTIL_UF_DEST = 7");
    EXPECT_TRUE(Gera(TTributo::Difal)) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select CLIENTE, VAL_TITULO, BANCO, GRUPO from FIN_TITULO"), QStringList({"60|7|0|0"}));

    // The condition's bank of 0 as well, and 0 is the bank whose cross reference is asked; ICMS ST takes a bank of
    // 0 for none.
    db.Run("delete from FIN_TITULO; update FIN_PARAMETRO set BANCO_DIFAL = null, CALCGERA_TIT_ICMSST_NAO_DESTAC = 'S';"
           " update FAT_REF_CONDICAO_BANCO set BANCO = 0; update FAT_MOVIMENTO_CAPA set VAL_ICMS_RETIDO = 3;"
           " insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, BANCO, TIPO_TITULO, REVENDA_REFCRUZADA,"
           " REFCRUZADA) values (1, 1, 0, 'CP', 1, 44)");
    EXPECT_TRUE(Gera(TTributo::Difal)) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_TRUE(Gera(TTributo::IcmsST)) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select VAL_TITULO, BANCO, REFCRUZADA from FIN_TITULO order by VAL_TITULO"),
              QStringList({"3|null|33", "7|0|44"}));
}

TEST_F(Tributos, TheStatesAreThoseOfTheSessionsDealership)
{
    // The session works in dealership 2, in RJ; the note is dealership 1's, in SP, and its client is in RJ.
    db.Run("insert into GER_REVENDA (EMPRESA, REVENDA, UF, CLIENTE) values (1, 2, 'RJ', 60);"
           " update FIN_PARAMETRO set CALCGERA_TIT_ICMSST_NAO_DESTAC = 'S', GERA_TITULO_PAGAR_DIFAL = 'S',"
           " GERA_TITULO_PAGAR_FCP = 'S'; update FAT_MOVIMENTO_CAPA set VAL_ICMS_PARTIL_UF_DEST = 5, VAL_FCP_ST = 2,"
           " VALORST_NAO_DESTACADO = 150.75");
    sessao.revenda = 2;
    // A sale to a client of the session's state pays no DIFAL nor FCP.
    for (TTributo tributo : {TTributo::Difal, TTributo::Fcp})
        EXPECT_TRUE(Gera(tributo)) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Pagar), QStringList());
    // A purchase pays its ST to the creditor of the session's state.
    db.Run("update FAT_TIPO_TRANSACAO set TIPO = 'E'");
    EXPECT_TRUE(Gera(TTributo::IcmsST)) << mensagens.recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select CLIENTE, VAL_TITULO from FIN_TITULO"), QStringList({"60|150,75"}));
}

TEST_F(Tributos, AForecastTitleNeedsTheNotesForecastAndTakesTheFixedInstalment)
{
    db.Run("update FIN_PARAMETRO set GERA_TITULO_PAGAR_ICMS_ANTEC = 'S', ORIGEM_PAGTO_ICMSST_ND_GNRE = null;"
           " update FAT_MOVIMENTO_CAPA set VAL_ICMS_ANTECIPADO = 3");
    EXPECT_FALSE(Gera(TTributo::IcmsAntecipado));
    EXPECT_EQ(mensagens.recebidas,
              QStringList({"mtError#$#É necessário informar uma origem no campo [Origem  / NF Entrada], da aba"
                           " [Geração de Títulos ANTECIPAÇÃO] nos parâmetros do Financeiro"}));
    db.Run("update FAT_MOVIMENTO_CAPA set PREVISAO = 'S'; update FIN_PARAMETRO set DUPLICATA_PREVISAO = 'PV'");
    EXPECT_TRUE(Gera(TTributo::IcmsAntecipado));
    // Taken already, the fixed instalment gives way to the counter.
    EXPECT_TRUE(Gera(TTributo::IcmsAntecipado));
    EXPECT_EQ(db.Rows("select CLIENTE, DUPLICATA, PREVISAO, ORIGEM from FIN_TITULO order by DUPLICATA"),
              QStringList({"50|01|S|null", "50|PV|S|null"}));
}

TEST_F(Tributos, WithheldIcmsNeedsTheConditionsBank)
{
    db.Run("update FIN_PARAMETRO set CALCGERA_TIT_ICMSST_NAO_DESTAC = 'S', GERA_TITULO_PAGAR_ICMS_RAR = 'S';"
           " update FAT_MOVIMENTO_CAPA set VALOR_ICMSRET_ARECOLHER = 4; delete from FAT_REF_CONDICAO_BANCO");
    EXPECT_FALSE(Gera(TTributo::IcmsRetido));
    ASSERT_EQ(mensagens.recebidas.size(), 1);
    EXPECT_TRUE(mensagens.recebidas[0].startsWith("mtWarning#$#Não foi encontrado o banco"));
    EXPECT_EQ(db.Rows(Pagar), QStringList());
    // An entry of the dealership's own state still pays it.
    db.Run("insert into FAT_REF_CONDICAO_BANCO (EMPRESA, REVENDA, CONDICAO, BANCO) values (1, 1, 9, 1);"
           " update FAT_TIPO_TRANSACAO set TIPO = 'E'; update FAT_MOVIMENTO_CAPA set UF_CLIENTE = 'SP'");
    EXPECT_TRUE(Gera(TTributo::IcmsRetido));
    EXPECT_EQ(db.Rows("select CLIENTE, BANCO, VAL_TITULO, HISTORICO from FIN_TITULO"),
              QStringList({"50|1|4|LANCAMENTO REF. AO ICMS RETIDO A RECOLHER DA(S) NOTA(S) FISCAL(IS): 1001"
                           " OPERACAO: 500"}));
}

TEST_F(Tributos, AnyFailingStatementFailsTheRunAndLeavesNothing)
{
    db.Run("update FIN_PARAMETRO set CALCGERA_TIT_ICMSST_NAO_DESTAC = 'S', GERA_TITULO_PAGAR_FCP = 'S';"
           " update FAT_MOVIMENTO_CAPA set VAL_ICMS_RETIDO = 12, VAL_FCP_ST = 2");
    IntegraComCadaComandoFalhando(db, modulo.Contexto(), nota, mensagens, [&] {
        EXPECT_EQ(Escritos(), QStringList({"T|0", "P|0", "L|0"}));
    });
}

} // namespace
