#include "fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

struct Cliente : TNotaCarregada
{
    TdmIntegracaoFinanceiraServer modulo{TContextoFinanceiro{.empresa = 1, .revenda = 1}};

    bool Integra() { return modulo.IntegraFinanceiro(db, nota, mensagens.callback); }
};

// A used vehicle bought from client 10 for 200.00, paid by what the client owes.
const char* const CompraDeUsado = R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('E01', 'COMPRA', 'E', 'N');
update FAT_MOVIMENTO_CAPA set TIPO_TRANSACAO = 'E01';
update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'V';
update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 200, CAIXA = null;
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DEPARTAMENTO)
    values (1, 1, 60, '01', 10, 'CR', 500, 'EM', 6);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DEPARTAMENTO, ORIGEM)
    values (1, 1, 61, '01', 10, 'CR', 200, 'EM', 6, 3);
insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DEPARTAMENTO)
    values (1, 1, 62, '01', 10, 'CR', 200, 'EM', 6)
)";

TEST_F(Cliente, AClientsReceivablePaysForAUsedVehicle)
{
    db.Run(CompraDeUsado);
    struct Caso
    {
        const char* nome;
        const char* preparo;
        QStringList pagos;
    };
    const Caso casos[] = {
        {"the one the note names, paid in full for less",
         "update FAT_MOVIMENTO_CAPA set USADO_CR_EMPRESA = 1, USADO_CR_REVENDA = 1, USADO_CR_TITULO = 60,"
         " USADO_CR_DUPLICATA = '01', USADO_CR_CLIENTE = 10, USADO_CR_TIPO = 'CR'",
         {"60|PT|1|200|6|900"}},
        {"of the value and without origin", "", {"62|PT|1|200|6|900"}},
        {"of the value and the origin", "update FAT_CONDICAO_PAGAMENTO set ORIGEM = 3", {"61|PT|1|200|6|900"}},
        {"none of that value", "update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 199.99", {}},
        {"the leasing company's, when the sale was leased",
         "insert into VEI_PARAMETRO (EMPRESA, REVENDA, FATURAMENTO_LEASING, CONDICAO_FINANCIAMENTO)"
         " values (1, 1, 'F', 1);"
         " insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 77, 10);"
         " insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO, NEGOCIACAO_FINAL) values (1, 1, 5, 77, 2);"
         " insert into VEI_NEGOCIACAO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, FINANCEIRA, ALIENACAO)"
         " values (1, 1, 5, 2, 30, 'S');"
         " insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS,"
         " DEPARTAMENTO) values (1, 1, 63, '01', 30, 'CR', 200, 'EM', 6)",
         {"63|PT|1|200|6|900"}},
        {"after a payment numbered below 1, numbered 1",
         "insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, NRO_PAGAMENTO,"
         " VAL_PAGAMENTO) values (1, 1, 62, '01', 10, 'CR', -1, 0)",
         {"62|PT|-1|0|null|null", "62|PT|1|200|6|900"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select FT.TITULO, FT.STATUS, FP.NRO_PAGAMENTO, FP.VAL_PAGAMENTO, FP.DEPARTAMENTO,"
                          " FP.OPERACAO from FIN_TITULO FT inner join FIN_TITULO_PAGAMENTO FP"
                          " on FP.EMPRESA = FT.EMPRESA and FP.REVENDA = FT.REVENDA and FP.TITULO = FT.TITULO"
                          " and FP.DUPLICATA = FT.DUPLICATA and FP.CLIENTE = FT.CLIENTE and FP.TIPO = FT.TIPO"
                          " order by FP.NRO_PAGAMENTO"),
                  caso.pagos);
    }
}

const QString Estatistica = "select VAL_PRIMEIRA_FATURA, DTA_PRIMEIRA_FATURA, VAL_MAIOR_FATURA, DTA_MAIOR_FATURA,"
                            " VAL_ULTIMA_FATURA, DTA_ULTIMA_FATURA, VAL_ULTIMA_COMPRA, DTA_ULTIMO_MOVIMENTO"
                            " from FAT_CLIENTE where CLIENTE = 10";

TEST_F(Cliente, ASaleKeepsTheClientsInvoices)
{
    db.Run("update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'F';"
           " update FAT_OPERACAO_CONDICAO set CAIXA = null;"
           " insert into FAT_CONDICAO_DIAS (EMPRESA, CONDICAO, QUANTIDADE_DIAS, PERAMORTIZA) values (1, 1, 30, 100)");
    struct Caso
    {
        const char* nome;
        const char* preparo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"the first sale", "", "250|15/03/2024|250|15/03/2024|250|15/03/2024|250|15/03/2024"},
        {"after a larger one",
         "update FAT_CLIENTE set VAL_PRIMEIRA_FATURA = 900, DTA_PRIMEIRA_FATURA = '2023-01-02',"
         " VAL_MAIOR_FATURA = 900, DTA_MAIOR_FATURA = '2023-01-02'",
         "900|02/01/2023|900|02/01/2023|250|15/03/2024|250|15/03/2024"},
        {"a first invoice of 0.0005 is none",
         "update FAT_CLIENTE set VAL_PRIMEIRA_FATURA = 0.0005, DTA_PRIMEIRA_FATURA = '2023-01-02',"
         " VAL_MAIOR_FATURA = 100, DTA_MAIOR_FATURA = '2023-01-02'",
         "250|15/03/2024|250|15/03/2024|250|15/03/2024|250|15/03/2024"},
        {"nothing invoiced: only the purchase", "update FAT_CONDICAO_PAGAMENTO set TIPO_PAGTO = 'X'",
         "null|null|null|null|null|null|250|15/03/2024"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Transaction desfeita(db);
        db.Run(caso.preparo);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows(Estatistica), QStringList({caso.esperado}));
    }
}

TEST_F(Cliente, AnyOtherNoteMovesTheDateOfTheLastMovement)
{
    db.Run(CompraDeUsado);
    db.Run("update FAT_OPERACAO_CONDICAO set VAL_OPERACAO_CONDICAO = 1");
    ASSERT_TRUE(Integra());
    EXPECT_EQ(db.Rows(Estatistica), QStringList({"null|null|null|null|null|null|null|15/03/2024"}));
    // The second note of that day reads the date and leaves it: it writes no new one.
    QStringList movimentos;
    db->SetTrace([&](const QString& sql) {
        if (sql.startsWith("update FAT_CLIENTE set DTA_ULTIMO_MOVIMENTO"))
            movimentos << sql;
    });
    ASSERT_TRUE(Integra());
    db->SetTrace({});
    EXPECT_EQ(movimentos, QStringList());
    EXPECT_EQ(db.Rows(Estatistica), QStringList({"null|null|null|null|null|null|null|15/03/2024"}));
    // A note of another day moves it.
    db.Run("update FAT_CLIENTE set DTA_ULTIMO_MOVIMENTO = '2024-01-01'");
    ASSERT_TRUE(Integra());
    EXPECT_EQ(db.Rows("select DTA_ULTIMO_MOVIMENTO from FAT_CLIENTE where CLIENTE = 10"), QStringList({"15/03/2024"}));
}

} // namespace
