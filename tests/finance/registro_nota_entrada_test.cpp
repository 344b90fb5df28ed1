#include "finance/registro_nota_entrada.h"

#include "core/support/test_context.h"
#include "fixture.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/support/compra_nota_entrada.h"
#include "services/support/test_services.h"
#include "suite/pecas01.h"
#include "support/served_database.h"
#include "support/test_database.h"
#include "utils/message_callback.h"

#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Item 1 with 10 in stock worth 100.00, and a purchase note of 2 of it at a cost of 60.00, without payment conditions.
const char* const Compra = R"(
insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('C01', 'COMPRA', 'E', 'N');
insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 1, 'A1');
insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, VAL_ESTOQUE_SEM_ICMSRET,
    BASE_ICMS_RETIDO, VAL_ICMS_RETIDO, QTD_PEDIDA, QTD_NEGOCIACAO, QTD_BOUTIQUE, QTD_ALOCADA, QTD_ORCADA, QTD_LITIGIO,
    QTD_TERCEIROS, QTD_CONFERENCIA, QTD_COMPROMETIDA, QTD_RES_OFICINA, QTD_TRANSITO, QTD_NEGOCIACAO_BOUTIQUE,
    DEMANDA_MES, OCORRENCIA_VENDAS, DEMANDA_OFICINA, DEMANDA_BALCAO, DEMANDA_TELEMARK, ORDEM_TRANSACAO)
    values (1, 1, 1, 10, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, DTA_ENTRADA_SAIDA, CLIENTE, CONTATO, FATOPERACAO, OPERACAO)
    values (1, 1, 4510, '1', 'C01', 1, 'A', current_date, 10, 77, 900, 901);
insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_CUSTO_MEDIO, VAL_CUSTO_MEDIO_SEM_ICMSRET, ATUALIZA_DEMANDA)
    values (1, 1, 4510, '1', 'C01', 1, 1, 1, 2, 60, 60, 'S')
)";

// A purchase with a cash condition into box 2 of 11 March 2024, whose day is open: the recording writes its title.
const QString CondicaoAVista = R"(
update FAT_MOVIMENTO_CAPA set DTA_ENTRADA_SAIDA = '2024-03-11', TOT_NOTA_FISCAL = 120, DEPARTAMENTO = 5, USUARIO = 3;
insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, NOME, IDENTIFICACAO) values (1, 1, 5, 'PECAS', 'P');
insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (10, 'JOSE DA SILVA', 'F');
insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 1, 'DINHEIRO', 'C');
insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, CONTADOR, VAL_OPERACAO_CONDICAO, CAIXA)
    values (1, 1, 900, 1, 1, 120, 2);
insert into FIN_PARAMETRO (EMPRESA, REVENDA) values (1, 1);
)" + CaixaDoisAberto;

/// The parts library, which posts every closing entry.
struct TPecasAceita : ZGPecas01
{
    bool DLL_LancaEncerramentoItem(Database&, int, int, int, const QDateTime&, bool) override { return true; }
};

/// Records the purchase above on `banco`, processed on `processamento`.
bool RegistraCompra(Database& banco, QDate processamento, const TMessageCallback& mensagens)
{
    return TransacionaNotaEntrada(
        banco,
        {.empresa = 1,
         .revenda = 1,
         .tipoTransacao = "C01",
         .numeroNota = 4510,
         .serie = "1",
         .contador = 1,
         .contato = 77,
         .fatOperacao = 900,
         .dataHora = QDateTime::currentDateTime(),
         .dataProcessamento = processamento},
        901, [](int, int, int) { return false; }, mensagens);
}

class RegistroNotaEntradaModulos : public ::testing::Test, public TestContext
{
protected:
    void SetUp() override
    {
        db.Run(Compra);
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
    }

    bool Registra(QDate processamento = QDate::currentDate()) { return RegistraCompra(db, processamento, mensagens); }

    TPecasAceita pecas;
    ZGPecas01::Override pecasEmUso{pecas};
    TRegistroNotaEntradaModulos registro{conexao};
    TRegistroNotaEntrada::Override registroEmUso{registro};
    QStringList recebidas;
    TMessageCallback mensagens{[this](const IJsonNode& m) -> IJsonNode {
        recebidas << m.AsString();
        return false;
    }};
};

// The purchase comes into stock and, having no payment conditions, leaves no title; the note is consolidated.
TEST_F(RegistroNotaEntradaModulos, EntraNoEstoqueEIntegra)
{
    ASSERT_TRUE(Registra()) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select QTD_CONTABIL, VAL_ESTOQUE from PEC_ITEM_REVENDA"), QStringList({"12|160"}));
    EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"F"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO"), QStringList({"0"}));
}

// A refused statement leaves the stock and the note as they were, every statement in turn, the commit included.
TEST_F(RegistroNotaEntradaModulos, UmComandoRecusadoNaoDeixaNada)
{
    const qint64 antes = db->StatementCount();
    {
        Transaction medida(db);
        ASSERT_TRUE(Registra());
    }
    const qint64 comandos = db->StatementCount() - antes;
    ASSERT_GT(comandos, 3);
    for (int n = 1; n <= comandos; ++n) {
        SCOPED_TRACE(n);
        db->FailStatement(n);
        try {
            EXPECT_FALSE(Registra());
        } catch (const DatabaseError&) {
        }
        db->FailStatement(0);
        EXPECT_EQ(db.Rows("select QTD_CONTABIL, VAL_ESTOQUE from PEC_ITEM_REVENDA"), QStringList({"10|100"}));
        EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"A"}));
    }
}

// With a cash condition the integration writes the purchase's title (of its operation 901) in the same transaction;
// when it refuses (the box's day is closed), the answer is false with "[Erro 2114]" and neither stock, title nor
// status is left.
TEST_F(RegistroNotaEntradaModulos, IntegraComTituloOuNaoDeixaNada)
{
    db.Run(CondicaoAVista);
    {
        Transaction desfeita(db);
        ASSERT_TRUE(Registra(QDate(2024, 3, 15))) << recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select PAGAR_RECEBER, VAL_TITULO, CAIXA, OPERACAO from FIN_TITULO"),
                  QStringList({"P|120|2|901"}));
        EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"F"}));
    }
    db.Run("update FIN_SALDO_CAIXA set DIA_ENCERRADO = 'S'");
    recebidas.clear();
    EXPECT_FALSE(Registra(QDate(2024, 3, 15)));
    ASSERT_FALSE(recebidas.isEmpty());
    EXPECT_EQ(recebidas.last(), "mtError#$#[Erro 2114] Erro na Chamada à Integração Financeira.");
    EXPECT_EQ(db.Rows("select QTD_CONTABIL, VAL_ESTOQUE from PEC_ITEM_REVENDA"), QStringList({"10|100"}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO"), QStringList({"0"}));
    EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"A"}));
}

// A return attendance ("R") books the parts-note return instead of a stock entry: the 2 parts leave the third party
// (5 to 3) and are allocated (1 to 3), and the stock count stays at 10.
TEST_F(RegistroNotaEntradaModulos, AtendimentoDeRetornoDevolveAsPecas)
{
    db.Run("update PEC_ITEM_REVENDA set QTD_TERCEIROS = 5, QTD_ALOCADA = 1;"
           "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, TIPO_ATENDIMENTO) values (1, 1, 77, 'R')");
    ASSERT_TRUE(Registra()) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select QTD_CONTABIL, QTD_TERCEIROS, QTD_ALOCADA from PEC_ITEM_REVENDA"),
              QStringList({"10|3|3"}));
    EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"F"}));
}

/// Set in the two processes that record at once: the server's database and its password.
constexpr auto variavelConcorrente = "REGISTRO_MODULOS_CONCORRENTE";

// Two workstations record the purchase with a cash condition at once, on a served database: one records it, the other
// is told the note is taken, and the stock and the title go in once (10 + 2 units, one title of 120.00).
TEST(RegistroNotaEntradaConcorrente, DeDuasEstacoesOEstoqueEOTituloEntramUmaVez)
{
    if (!ServidorFirebird::Disponivel())
        GTEST_SKIP() << "No Firebird server is installed";
    const TestDatabase arquivo;
    {
        Database preparo(arquivo.Settings());
        for (const QString& comando : (QString(Compra) + ";" + CondicaoAVista).split(u';'))
            if (!comando.trimmed().isEmpty())
                preparo.Execute(comando);
    }
    const ServidorFirebird servidor;
    const ConnectionSettings banco = servidor.Banco(arquivo.Settings().database);

    EXPECT_EQ(ServidorFirebird::DuasEstacoes("RegistroNotaEntradaConcorrente.Registra", variavelConcorrente, banco),
              QStringList({"mtError#$#A nota 4510 série 1 já foi consolidada, ou está sendo consolidada em outra "
                           "estação.",
                           "registrada"}));
    Database depois(banco);
    EXPECT_EQ(RowTexts(depois, "select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"F"}));
    EXPECT_EQ(RowTexts(depois, "select QTD_CONTABIL, VAL_ESTOQUE from PEC_ITEM_REVENDA"), QStringList({"12|160"}));
    EXPECT_EQ(RowTexts(depois, "select PAGAR_RECEBER, VAL_TITULO, OPERACAO from FIN_TITULO"),
              QStringList({"P|120|901"}));
}

/// One of the two workstations above, with the stock and finance modules. Having claimed the note, it waits, so that
/// the other one comes meanwhile.
TEST(RegistroNotaEntradaConcorrente, Registra)
{
    const std::optional<ConnectionSettings> servido = ServidorFirebird::BancoDaEstacao(variavelConcorrente);
    if (!servido)
        GTEST_SKIP() << "Only run by DeDuasEstacoesOEstoqueEOTituloEntramUmaVez";
    Database banco(*servido);
    const QTemporaryDir pasta;
    TAplicacao aplicacao{pasta.path()};
    aplicacao.Empresa = 1;
    aplicacao.Revenda = 1;
    TdmConexao conexao{aplicacao};
    conexao.Abre(banco);
    const QScopedValueRollback<TAplicacao*> aplicacaoGlobal{Aplicacao, &aplicacao};
    const QScopedValueRollback<TdmConexao*> conexaoGlobal{dmConexao, &conexao};
    TPecasAceita pecas;
    ZGPecas01::Override pecasEmUso{pecas};
    TRegistroNotaEntradaModulos registro{conexao};
    TRegistroNotaEntrada::Override registroEmUso{registro};
    ServidorFirebird::Estacao(
        banco, [&](const TMessageCallback& mensagens) { return RegistraCompra(banco, QDate(2024, 3, 15), mensagens); });
}

class ConsolidacaoComOsModulos : public ::testing::Test, public TestServices
{
protected:
    void SetUp() override
    {
        Seed();
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
        db.Run(CompraNotaEntrada);
        db.Run("insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE,"
               " VAL_ESTOQUE_SEM_ICMSRET, BASE_ICMS_RETIDO, VAL_ICMS_RETIDO, QTD_PEDIDA, QTD_NEGOCIACAO,"
               " QTD_BOUTIQUE, QTD_ALOCADA, QTD_ORCADA, QTD_LITIGIO, QTD_TERCEIROS, QTD_CONFERENCIA,"
               " QTD_COMPROMETIDA, QTD_RES_OFICINA, QTD_TRANSITO, QTD_NEGOCIACAO_BOUTIQUE, DEMANDA_MES,"
               " OCORRENCIA_VENDAS, DEMANDA_OFICINA, DEMANDA_BALCAO, DEMANDA_TELEMARK, ORDEM_TRANSACAO)"
               " select 1, 1, ITEM_ESTOQUE, 10, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"
               " from PEC_ITEM_ESTOQUE");
        opcoes = OpcoesCompraNotaEntrada(mensagens);
    }

    TOpcoesNotaEntrada opcoes;
    QStringList recebidas;
    TMessageCallback mensagens{[this](const IJsonNode& m) -> IJsonNode {
        recebidas << m.AsString();
        return false;
    }};
    TPecasAceita pecas;
    ZGPecas01::Override pecasEmUso{pecas};
    TRegistroNotaEntradaModulos registro{conexao};
    TRegistroNotaEntrada::Override registroEmUso{registro};
};

// Consolidated and recorded, the purchase comes into stock at the average costs it computed (690.00 and 508.60 with
// the retained ICMS, 460.00 without it) and is marked consolidated.
TEST_F(ConsolidacaoComOsModulos, AEntradaConsolidadaVaiAoEstoque)
{
    ASSERT_TRUE(geral.ValidaItensNotaEntrada(opcoes)) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select ITEM_ESTOQUE, QTD_CONTABIL, VAL_ESTOQUE, VAL_ESTOQUE_SEM_ICMSRET from PEC_ITEM_REVENDA"
                      " order by ITEM_ESTOQUE"),
              QStringList({"1|12|790|790", "2|11|608,6|560"}));
    EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"F"}));
}

} // namespace
