#include "finance/registro_nota_entrada.h"

#include "finance/integracao_financeira_geral.h"

#include "core/aplicacao.h"
#include "fixture.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/support/compra_nota_entrada.h"
#include "services/support/test_services.h"
#include "suite/financeiro01.h"
#include "suite/pecas01.h"
#include "support/http_server.h"
#include "support/served_database.h"
#include "support/test_database.h"
#include "utils/json/json.h"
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

class RegistroNotaEntradaModulos : public ::testing::Test, public TestServices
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
    TIntegracaoFinanceiraModulo integracao{conexao};
    TIntegracaoFinanceira::Override integracaoEmUso{integracao};
    TRegistroNotaEntradaModulos registro{geral, funcoes};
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

/// The financial library, which records the database versions it is started with.
struct TFinanceiroIniciado : ZGFinanceiro01
{
    bool DLL_Inicializa(const QString& versaoBD) override
    {
        versoes << versaoBD;
        return aceita;
    }
    QStringList versoes;
    bool aceita = true;
};

// The financial library is started once for the session, with the session's database version, before the first
// integration, the recording's or the general module's; one that refuses the version fails the integration, and is
// asked again by the next one.
TEST_F(RegistroNotaEntradaModulos, IniciaABibliotecaFinanceiraUmaVezPelaSessao)
{
    TFinanceiroIniciado financeiro;
    const ZGFinanceiro01::Override financeiroEmUso{financeiro};
    aplicacao.Servidor.VersaoBD = "3.57";
    financeiro.aceita = false;
    EXPECT_FALSE(Registra());
    EXPECT_TRUE(recebidas.contains("mtError#$#A biblioteca financeira não aceita a versão 3.57 do banco de dados."))
        << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"A"}));
    // The general module's integrations are the session's too.
    const TPedidoIntegracaoFinanceira daNota{.empresa = 1, .revenda = 1, .fatOperacao = 900};
    EXPECT_FALSE(geral.IntegracaoFinanceira().IntegraFinanceiro(db, daNota, mensagens));

    financeiro.aceita = true;
    ASSERT_TRUE(Registra()) << recebidas.join("\n").toStdString();
    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'A'");
    ASSERT_TRUE(Registra()) << recebidas.join("\n").toStdString();
    ASSERT_TRUE(geral.IntegracaoFinanceira().IntegraFinanceiro(db, daNota, mensagens));
    EXPECT_EQ(financeiro.versoes, QStringList({"3.57", "3.57", "3.57"}));
}

// The financial module lives for the session but works in the session's environment as it stands at each recording:
// a recording made before the session has a company is refused, and once the user takes one the next integrates.
TEST_F(RegistroNotaEntradaModulos, IntegraNoAmbienteAtualDaSessao)
{
    db.Run(CondicaoAVista);
    aplicacao.Empresa = 0;
    EXPECT_FALSE(Registra(QDate(2024, 3, 15)));
    EXPECT_TRUE(recebidas.contains("mtError#$#A integração financeira não conhece a empresa e a revenda da sessão."))
        << recebidas.join("\n").toStdString();

    aplicacao.Empresa = 1;
    recebidas.clear();
    ASSERT_TRUE(Registra(QDate(2024, 3, 15))) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows("select PAGAR_RECEBER, VAL_TITULO, CAIXA, OPERACAO from FIN_TITULO"),
              QStringList({"P|120|2|901"}));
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
    TdmGeral geral{conexao};
    TdmFuncoesGerais funcoes{geral};
    TIntegracaoFinanceiraModulo integracao{conexao};
    TIntegracaoFinanceira::Override integracaoEmUso{integracao};
    TRegistroNotaEntradaModulos registro{geral, funcoes};
    TRegistroNotaEntrada::Override registroEmUso{registro};
    ServidorFirebird::Estacao(
        banco, [&](const TMessageCallback& mensagens) { return RegistraCompra(banco, QDate(2024, 3, 15), mensagens); });
}

// As the program wires it, a Ford dealership stores a purchase of 2 of item 1 against order 40: it is checked
// against the maker's loyalty cost (100.00 less 10% loyalty and 5% batch discount, 85.50 a unit: the 172.00
// invoiced is 1.00 above and the buyer's user 9 is told), counter attendance 90 waiting for the part gets both, and
// the allocation's trace goes to the log service. At a trucks dealer of the VOLV brand the same purchase first ties
// the request of attendance 91, which named no order, to order 40.
TEST_F(RegistroNotaEntradaModulos, CompraContraPedidoComoOProgramaAMonta)
{
    LogIn();
    HttpServer servidor;
    servidor.GrantToken("abc");
    servidor.Answer("/Kalbet/GravarLogAplicacaoAsync/6", "");
    aplicacao.Instalacao.URL_API_ZAVOR = servidor.Url();
    aplicacao.Empresa = 1;
    aplicacao.Revenda = 1;
    db.Run(
        "update GER_REVENDA set MARCA = 'FORD';"
        "update PEC_ITEM_ESTOQUE set DES_ITEM_ESTOQUE = 'FILTRO', ITEM_EDICAO = 'A-1', MARCA = 'FORD',"
        " PRECO_A_VISTA = 100, ALIQUOTA_IPI = 0, BASE_PIS = 1, BASE_COFINS = 1;"
        "insert into FOR_PARAMETRO (EMPRESA, REVENDA, PERC_FIDELIDADE, FAT_AJUSTE_SP, TOLERANCIA_FP9, USU_EMAIL_FP9)"
        " values (1, 1, 10, 1, 0.5, 9);"
        "insert into PEC_ITEM_PEDIDO (EMPRESA, REVENDA, PEDIDO, ITEM_ESTOQUE, ORDEM, QTDE_PEDIDA, QTDE_BAIXADA,"
        " PERC_DESC_LOTE_ECONOMICO) values (1, 1, 40, 1, 1, 10, 0, 5);"
        "update FAT_MOVIMENTO_CAPA set USUARIO = 3;"
        "update FAT_MOVIMENTO_ITEM set PEDIDO = 40, REVENDA_PEDIDO = 1, CONFERENCIA = 'N', VAL_TOTAL_NOTA_ITEM = 172;"
        "insert into OFI_PARAMETRO (EMPRESA, REVENDA, ATUALIZAR_ITEM_PENDENTE) values (1, 1, 'S');"
        "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM, DTA_CONTATO) values (1, 1, 90, 'P',"
        " '2026-01-05');"
        "insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, ORIGEM, DTA_CONTATO) values (1, 1, 91, 'P',"
        " '2026-01-06');"
        "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE,"
        " VAL_UNITARIO) values (1, 1, 90, 1, 1, 2, 15);"
        "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, PEDIDO, REVENDA_PEDIDO,"
        " QUANTIDADE, STATUS_PROVIDENCIA, NRO_LANCAMENTO, DTA_INCLUSAO) values (1, 1, 90, 1, 1, 40, 1, 2, '3', 1,"
        " '2026-01-05');"
        "insert into OFI_PECA_PENDENTE (EMPRESA, REVENDA, CONTATO, CONTADOR, ITEM_ESTOQUE, QUANTIDADE,"
        " STATUS_PROVIDENCIA, DTA_INCLUSAO) values (1, 1, 91, 1, 1, 1, '3', '2026-01-06');"
        "insert into PEC_PECA_ORDEM_COMPRA (EMPRESA, REVENDA, CONTATO, ITEM_ESTOQUE) values (1, 1, 91, 1)");
    const QString Pendentes = "select CONTATO, PEDIDO, REVENDA_PEDIDO, STATUS_PROVIDENCIA from OFI_PECA_PENDENTE"
                              " order by CONTATO";
    {
        Transaction desfeita(db);
        ASSERT_TRUE(Registra()) << recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select QTD_CONTABIL, QTD_NEGOCIACAO from PEC_ITEM_REVENDA"), QStringList({"12|2"}));
        EXPECT_EQ(db.Rows("select STATUS from FAT_MOVIMENTO_CAPA"), QStringList({"F"}));
        EXPECT_EQ(db.Rows("select USUARIO_ORIGEM, USUARIO_DESTINO from GER_MENSAGEM where ASSUNTO ="
                          " 'DIVERGÊNCIA DE VALORES ENTR. PEÇAS FORD'"),
                  QStringList({"3|9"}));
        EXPECT_EQ(db.Rows(Pendentes), QStringList({"90|40|1|7", "91|null|null|3"}));
        EXPECT_EQ(db.Rows("select COMPROMETIDO, QTDE_COMPROMETIDA from PEC_PECA_BALCAO"), QStringList({"S|2"}));
        ASSERT_EQ(servidor.requests.last().path, "/Kalbet/GravarLogAplicacaoAsync/6");
        const IJsonNode rastro = JsonParse(servidor.requests.last().body);
        EXPECT_EQ(
            QList({rastro.GetI("Empresa"), rastro.GetI("Revenda"), rastro.GetI("Processo"), rastro.GetI("Operacao")}),
            QList<qint64>({1, 1, 7, 5}));
        EXPECT_TRUE(rastro.GetS("Descricao").startsWith("INICIO AtualizaItemPendente DO ITEM: [1]"));
        EXPECT_TRUE(rastro.GetS("Descricao").contains("FIM AtualizaItemPendente DO ITEM: [1]"));
    }
    db.Run("update GER_REVENDA set MARCA = 'VOLV'");
    aplicacao.DadosRevenda.Marca = "VOLV";
    aplicacao.DadosRevenda.TipoMarca = "Q";
    ASSERT_TRUE(Registra()) << recebidas.join("\n").toStdString();
    EXPECT_EQ(db.Rows(Pendentes).value(1).section('|', 0, 2), "91|40|1");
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
    TIntegracaoFinanceiraModulo integracao{conexao};
    TIntegracaoFinanceira::Override integracaoEmUso{integracao};
    TRegistroNotaEntradaModulos registro{geral, funcoes};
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
