#include "suite/financeiro01.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

TEST(Financeiro, ACashAndBankMovementIsRecordedInTheCallersTransaction)
{
    TestDatabase db;
    ZGFinanceiro01 biblioteca;
    EXPECT_TRUE(biblioteca.DLL_Inicializa("1.0"));
    const TLancamentoCaixaBancos lancamento{.empresa = 1,
                                            .revenda = 1,
                                            .revendaTitulo = 2,
                                            .operacao = 900,
                                            .operacaoPagamento = 901,
                                            .nroPagamento = 3,
                                            .tipoIntegracao = "N",
                                            .dataLancamento = QDate(2024, 3, 15),
                                            .usuario = 4,
                                            .titulo = 1001,
                                            .duplicata = "01",
                                            .tipo = "CR"};
    {
        Transaction desfeita(db);
        EXPECT_TRUE(biblioteca.DLL_LancaCaixaBancos(db, lancamento).sucesso);
    }
    EXPECT_TRUE(db.Rows("select * from FIN_LANCAMENTO_CAIXA_BANCOS").isEmpty());
    const TRespostaFinanceiro resposta = biblioteca.DLL_LancaCaixaBancos(db, lancamento);
    EXPECT_TRUE(resposta.sucesso) << resposta.mensagem.toStdString();
    EXPECT_EQ(db.Rows("select EMPRESA, REVENDA, REVENDA_TITULO, OPERACAO, OPERACAO_PAGAMENTO, NRO_PAGAMENTO,"
                      " TIPO_INTEGRACAO, DTA_LANCAMENTO, USUARIO, TITULO, DUPLICATA, TIPO, SITUACAO"
                      " from FIN_LANCAMENTO_CAIXA_BANCOS"),
              QStringList({"1|1|2|900|901|3|N|15/03/2024|4|1001|01|CR|P"}));

    // A movement that names no title, or that the database refuses, is refused and said why.
    const TRespostaFinanceiro semTitulo = biblioteca.DLL_LancaCaixaBancos(db, {});
    db->FailStatement(1);
    const TRespostaFinanceiro recusado = biblioteca.DLL_LancaCaixaBancos(db, lancamento);
    db->FailStatement(0);
    for (const TRespostaFinanceiro& recusa : {semTitulo, recusado}) {
        EXPECT_FALSE(recusa.sucesso);
        EXPECT_FALSE(recusa.mensagem.isEmpty());
    }
    EXPECT_EQ(db.Rows("select count(*) from FIN_LANCAMENTO_CAIXA_BANCOS"), QStringList({"1"}));
}

const QString Adiantamentos =
    "select TITULO, DUPLICATA, CLIENTE, TIPO_COBRANCA, PAGAR_RECEBER, STATUS, AUTORIZACAO, VAL_TITULO, DTA_EMISSAO,"
    " DTA_VENCIMENTO, HISTORICO, OPERACAO, USUARIO, DEPARTAMENTO, BANCO, ORIGEM, PREVISAO from FIN_TITULO"
    " where TIPO = 'AD' order by TITULO";

TEST(Financeiro, AnAdvanceFromAPaymentTerminalIsTheClientsNextAdvance)
{
    TestDatabase db;
    db.Run(
        "insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO) values (1, 1, 4, '00', 10, 'AD')");
    ZGFinanceiro01 biblioteca;
    const TAdiantamentoTEF tef{.empresa = 1,
                               .revenda = 1,
                               .operacao = 900,
                               .cliente = 10,
                               .banco = 341,
                               .usuario = 3,
                               .nroLote = "L7",
                               .parcelas = 1,
                               .origem = 8,
                               .departamento = 5,
                               .valor = 250.456,
                               .historico = "SINAL",
                               .dataOperacao = QDate(2024, 3, 15),
                               .condPag = 2,
                               .taxaAdmin = 1.5};
    const TAdiantamentoCriado criado = biblioteca.DLL_CriaAdiantamentoTEF(db, tef);
    ASSERT_TRUE(criado.sucesso) << criado.mensagem.toStdString();
    EXPECT_EQ(criado.titulo, 5);
    EXPECT_EQ(criado.duplicata, "00");
    EXPECT_EQ(db.Rows(Adiantamentos + ", 1"),
              QStringList({"4|00|10|null|null|null|null|null|null|null|null|null|null|null|null|null|null",
                           "5|00|10|C|R|EM|S|250,46|15/03/2024|15/03/2024|SINAL|900|3|5|341|8|N"}));
    EXPECT_EQ(db.Rows("select NUMERO_LOTE_CARTAO, CONDICAO_PAGAMENTO, TAXA_ADMINISTRADORA from FIN_TITULO"
                      " where TITULO = 5"),
              QStringList({"L7|2|1,5"}));

    // What the dealership owes the client is an advance to pay.
    TAdiantamentoTEF devido = tef;
    devido.valor = -40;
    EXPECT_TRUE(biblioteca.DLL_CriaAdiantamentoTEF(db, devido).sucesso);
    EXPECT_EQ(db.Rows("select TITULO, TIPO_COBRANCA, PAGAR_RECEBER, VAL_TITULO from FIN_TITULO where TITULO = 6"),
              QStringList({"6|P|P|40"}));

    // Without a client or a value nothing is written, and the answer says why.
    for (const TAdiantamentoTEF& recusado : {TAdiantamentoTEF{.empresa = 1, .revenda = 1, .valor = 10},
                                             TAdiantamentoTEF{.empresa = 1, .revenda = 1, .cliente = 10}}) {
        const TAdiantamentoCriado recusa = biblioteca.DLL_CriaAdiantamentoTEF(db, recusado);
        EXPECT_FALSE(recusa.sucesso);
        EXPECT_FALSE(recusa.mensagem.isEmpty());
        EXPECT_EQ(recusa.titulo, 0);
    }
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO"), QStringList({"3"}));
}

TEST(Financeiro, AnAdvanceFromAPaymentTakesItsClientAndAmount)
{
    TestDatabase db;
    db.Run("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, DEPARTAMENTO,"
           " ORIGEM) values (1, 1, 1001, '01', 20, 'CR', 500, 6, 3);"
           " insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
           " OPERACAO, VAL_PAGAMENTO, DTA_PAGAMENTO, USUARIO) values (1, 1, 1001, '01', 20, 'CR', 2, 700, 120,"
           " '2024-03-12', 3)");
    ZGFinanceiro01 biblioteca;
    TAdiantamentoTitulo adiantamento{
        .empresa = 1, .revenda = 1, .operacaoPagamento = 700, .nroPagamento = 2, .historico = "CREDITO", .tipo = "CR"};
    {
        Transaction desfeita(db);
        EXPECT_TRUE(biblioteca.DLL_CriaAdiantamentoTitulo(db, adiantamento).sucesso);
    }
    EXPECT_TRUE(db.Rows(Adiantamentos).isEmpty());
    const TAdiantamentoCriado criado = biblioteca.DLL_CriaAdiantamentoTitulo(db, adiantamento);
    ASSERT_TRUE(criado.sucesso) << criado.mensagem.toStdString();
    EXPECT_EQ(criado.titulo, 1);
    EXPECT_EQ(db.Rows(Adiantamentos),
              QStringList({"1|00|20|C|R|EM|S|120|12/03/2024|12/03/2024|CREDITO|700|3|6|null|3|N"}));

    adiantamento.nroPagamento = 3;
    const TAdiantamentoCriado recusa = biblioteca.DLL_CriaAdiantamentoTitulo(db, adiantamento);
    EXPECT_FALSE(recusa.sucesso);
    EXPECT_EQ(recusa.mensagem, "O pagamento 3 da operação 700 não foi encontrado.");
}

} // namespace
