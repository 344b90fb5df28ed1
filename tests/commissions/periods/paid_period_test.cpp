#include "commissions/periods/paid_period.h"

#include "commissions/calculation/columns.h"
#include "commissions/payroll/payroll_file.h"
#include "commissions/payroll/payroll_rows.h"
#include "platform/files.h"

#include "month/month.h"
#include "platform/error.h"
#include "support/printers.h"
#include "support/served_database.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gmock/gmock.h>

#include <csignal>
#include <deque>

using testing::IsEmpty;

namespace {

constexpr auto tabelas = {"MCC_COMISSAO_PERIODO", "MCC_RESUMO_PERIODO", "MCC_REGRA_COMISSAO_PERIODO",
                          "MCC_VEICULOS_PERIODO", "MCC_PECAS_PERIODO",  "MCC_OFICINA_PERIODO",
                          "MCC_BOQUETA_PERIODO"};

/// The sellers' formula cut down to a rule of each type with two of its documents, and the summaries of their sellers:
/// every kind of statement of a payment, in few of them.
TResultadoFormula PagamentoPequeno(const TResultadoFormula& formula)
{
    TResultadoFormula pequeno = formula;
    pequeno.regras.clear();
    std::set<QString> tipos;
    std::set<int> vendedores;
    for (TRegraComissao regra : formula.regras) {
        const bool dois = std::visit([](const auto& documentos) { return documentos.size() >= 2; }, regra.analiticos);
        if (!dois || !tipos.insert(regra.tipoRegra).second)
            continue;
        std::visit([](auto& documentos) { documentos.resize(2); }, regra.analiticos);
        vendedores.insert(regra.vendedor);
        pequeno.regras.push_back(std::move(regra));
    }
    std::erase_if(pequeno.resumos, [&](const TResumo& resumo) { return !vendedores.contains(resumo.vendedor); });
    return pequeno;
}

/// A generated month, calculated once for all the tests.
class PeriodoPago : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        mes = new TestDatabase;
        GenerateMonth(*mes, 100);
        resultados = new std::vector<TResultadoFormula>(CalculateMonth(*mes, FormulasOfMonth(*mes)));
    }

    static void TearDownTestSuite()
    {
        delete resultados;
        delete mes;
    }

    /// The formula of the sellers, whose rules cover every business line.
    static const TResultadoFormula& Vendedores() { return resultados->front(); }

    static QStringList Armazenado()
    {
        QStringList linhas;
        for (const QString tabela : tabelas) {
            for (const QString& linha :
                 mes->Rows(QString("select * from %1 where COD_COMISSAO = 1 order by 1, 2, 3, 4, 5, 6").arg(tabela)))
                linhas << tabela + ": " + linha;
        }
        return linhas;
    }

    /// Each kind of statement that the action runs, by its place among them: its first and its last run.
    static std::vector<int> Comandos(const std::function<void()>& acao)
    {
        QStringList textos;
        mes->Db().SetTrace([&](const QString& sql) { textos << sql; });
        const qint64 antes = mes->Db().StatementCount();
        acao();
        mes->Db().SetTrace({});
        EXPECT_EQ(mes->Db().StatementCount() - antes, textos.size());
        std::set<int> posicoes;
        for (const QString& texto : QSet<QString>(textos.begin(), textos.end())) {
            posicoes.insert(int(textos.indexOf(texto)) + 1);
            posicoes.insert(int(textos.lastIndexOf(texto)) + 1);
        }
        return {posicoes.begin(), posicoes.end()};
    }

    void TearDown() override
    {
        mes->Db().FailStatement(0);
        for (const char* tabela : tabelas)
            mes->Run(QString("delete from %1").arg(tabela));
    }

    static inline TestDatabase* mes = nullptr;
    static inline std::vector<TResultadoFormula>* resultados = nullptr;
    const QDate hoje{2026, 5, 4};
};

TEST_F(PeriodoPago, APaymentThatFailsAnywhereLeavesNothing)
{
    const std::vector<int> comandos = Comandos([&] { TPeriodoPago(*mes).Paga(Vendedores(), hoje); });
    const QStringList pago = Armazenado();
    ASSERT_GT(comandos.size(), 12U);
    for (const QString tabela :
         {"MCC_VEICULOS_PERIODO", "MCC_PECAS_PERIODO", "MCC_OFICINA_PERIODO", "MCC_BOQUETA_PERIODO"})
        ASSERT_TRUE(pago.join(u'\n').contains(tabela + ": ")) << tabela.toStdString();
    TPeriodoPago(*mes).ReabreComissaoPaga(1, Vendedores().formula.chave);

    for (const int comando : comandos) {
        mes->Db().FailStatement(comando);
        EXPECT_THROW(TPeriodoPago(*mes).Paga(Vendedores(), hoje), Error) << comando;
        EXPECT_THAT(Armazenado(), IsEmpty()) << comando;
    }
    mes->Db().FailStatement(0);
    TPeriodoPago(*mes).Paga(Vendedores(), hoje);
    EXPECT_EQ(Armazenado(), pago);
}

TEST_F(PeriodoPago, AFailedWriteOfTheRulesOrOfADetailTableSaysWhichOnLinesOfItsOwn)
{
    QStringList comandos;
    mes->Db().SetTrace([&](const QString& sql) { comandos << sql; });
    TPeriodoPago(*mes).Paga(Vendedores(), hoje);
    mes->Db().SetTrace({});
    TPeriodoPago(*mes).ReabreComissaoPaga(1, Vendedores().formula.chave);

    const struct
    {
        const char* tabela;
        const char* mensagem;
    } casos[] = {
        {"MCC_REGRA_COMISSAO_PERIODO", "Erro na atualização das regras de comissão do período.\r\nErro: "},
        {"MCC_VEICULOS_PERIODO", "Erro na atualização da comissão analítica de veículos.\r\nErro: "},
        {"MCC_PECAS_PERIODO", "Erro na atualização da comissão analítica de peças.\r\nErro: "},
        {"MCC_OFICINA_PERIODO", "Erro na atualização da comissão analítica de oficina.\r\nErro: "},
        {"MCC_BOQUETA_PERIODO", "Erro na atualização da comissão analítica de boqueta.\r\nErro: "},
    };
    for (const auto& caso : casos) {
        const auto insert = std::ranges::find_if(
            comandos, [&](const QString& sql) { return sql.startsWith(QString("insert into ") + caso.tabela); });
        ASSERT_NE(insert, comandos.end()) << caso.tabela;
        mes->Db().FailStatement(int(insert - comandos.begin()) + 1);
        try {
            TPeriodoPago(*mes).Paga(Vendedores(), hoje);
            ADD_FAILURE() << caso.tabela << " was written";
        } catch (const Error& erro) {
            EXPECT_TRUE(erro.Message().startsWith(caso.mensagem)) << erro.Message().toStdString();
        }
        mes->Db().FailStatement(0);
    }
}

TEST_F(PeriodoPago, AReopeningThatFailsAnywhereLeavesThePaymentWhole)
{
    TPeriodoPago(*mes).Paga(Vendedores(), hoje);
    const QStringList pago = Armazenado();
    const std::vector<int> comandos =
        Comandos([&] { TPeriodoPago(*mes).ReabreComissaoPaga(1, Vendedores().formula.chave); });
    EXPECT_THAT(Armazenado(), IsEmpty());
    TPeriodoPago(*mes).Paga(Vendedores(), hoje);

    ASSERT_EQ(comandos.size(), 8U);
    for (const int comando : comandos) {
        mes->Db().FailStatement(comando);
        EXPECT_THROW(TPeriodoPago(*mes).ReabreComissaoPaga(1, Vendedores().formula.chave), Error) << comando;
        EXPECT_EQ(Armazenado(), pago) << comando;
    }
}

TEST_F(PeriodoPago, ASmallPaymentOrReopeningThatFailsAtAnyStatementIsWholeOrAbsent)
{
    const TResultadoFormula pequeno = PagamentoPequeno(Vendedores());
    const auto paga = [&] { TPeriodoPago(*mes).Paga(pequeno, hoje); };
    const auto reabre = [&] { TPeriodoPago(*mes).ReabreComissaoPaga(1, pequeno.formula.chave); };
    QStringList textos;
    mes->Db().SetTrace([&](const QString& sql) { textos << sql; });
    paga();
    mes->Db().SetTrace({});
    const QStringList pago = Armazenado();
    for (const QString tabela : tabelas)
        ASSERT_TRUE(pago.join(u'\n').contains(tabela + ": ")) << tabela.toStdString();
    ASSERT_EQ(textos.back(), "commit");
    const int comandosPagamento = int(textos.size());
    textos.clear();
    mes->Db().SetTrace([&](const QString& sql) { textos << sql; });
    reabre();
    mes->Db().SetTrace({});
    const int comandosReabertura = int(textos.size());
    ASSERT_EQ(textos.back(), "commit");

    for (int comando = 1; comando <= comandosPagamento; ++comando) {
        mes->Db().FailStatement(comando);
        EXPECT_THROW(paga(), Error) << comando;
        EXPECT_THAT(Armazenado(), IsEmpty()) << comando;
    }
    mes->Db().FailStatement(0);
    paga();
    ASSERT_EQ(Armazenado(), pago);
    for (int comando = 1; comando <= comandosReabertura; ++comando) {
        mes->Db().FailStatement(comando);
        EXPECT_THROW(reabre(), Error) << comando;
        EXPECT_EQ(Armazenado(), pago) << comando;
    }
    mes->Db().FailStatement(0);
    reabre();
    EXPECT_THAT(Armazenado(), IsEmpty());
}

TEST_F(PeriodoPago, AFormulaIsPaidOnceAndExportsAsBefore)
{
    const QTemporaryDir pasta;
    const auto arquivos = [&](const std::vector<TResultadoFormula>& exportados, const QString& nome) {
        QByteArray conteudo;
        for (const TFormatoFolha formato : {TFormatoFolha::Texto, TFormatoFolha::Csv}) {
            const QString arquivo = pasta.filePath(nome + (formato == TFormatoFolha::Csv ? ".csv" : ".txt"));
            ExportaArquivoFolha(*mes, LinhasFolha(exportados, {{Vendedores().formula.chave}}), formato, arquivo);
            conteudo += ReadFile(arquivo);
        }
        return conteudo;
    };
    const QByteArray calculado = arquivos({Vendedores()}, "calculado");
    ASSERT_GT(calculado.count("\r\n"), 20);
    TPeriodoPago(*mes).Paga(Vendedores(), hoje);
    try {
        TPeriodoPago(*mes).Paga(Vendedores(), hoje);
        ADD_FAILURE() << "paid twice";
    } catch (const Error& erro) {
        EXPECT_EQ(erro.Message(), "A fórmula 1 da revenda 1.1 já foi paga, ou está sendo paga, no período 1.");
    }

    // Rules that are unlinked or deactivated afterwards leave the paid rows as they were.
    mes->Run(
        "delete from MCC_COMISSAO_REGRA where COD_COMISSAO = 1 and COD_REGRA > 2; update MCC_REGRA set ATIVA = 'N'");
    TFormula formula = Vendedores().formula;
    formula.paga = true;
    const TResultadoFormula recarregado = TPeriodoPago(*mes).Recarrega(Vendedores().periodo, formula);
    EXPECT_EQ(recarregado.regras.size(), Vendedores().regras.size());
    EXPECT_EQ(arquivos({recarregado}, "pago"), calculado);
}

TEST_F(PeriodoPago, APaidFormulaExportsTheColumnsThatPayingKeepsAndZeroForTheOthers)
{
    const TChaveFormula chave = Vendedores().formula.chave;
    const TLinhasFolha antes = LinhasFolha({&Vendedores(), 1}, {&chave, 1});
    TPeriodoPago(*mes).Paga(Vendedores(), hoje);
    TFormula formula = Vendedores().formula;
    formula.paga = true;
    const TResultadoFormula recarregado = TPeriodoPago(*mes).Recarrega(Vendedores().periodo, formula);
    const TLinhasFolha depois = LinhasFolha({&recarregado, 1}, {&chave, 1});
    ASSERT_EQ(depois.size(), antes.size());

    const QStringList guardadas{"COD_PERIODO",    "EMPRESA",    "REVENDA",        "COD_COMISSAO",   "COD_REGRA",
                                "DES_REGRA",      "TIPO_REGRA", "DES_TIPO_REGRA", "VERBA",          "VENDEDOR",
                                "COD_FUNCIONAL",  "CPF",        "NOME",           "TOTAL_VENDAS",   "TOTAL_LUCRO",
                                "PER_LUCRO",      "TOTAL_QTDE", "PER_COMISSAO",   "TOTAL_COMISSAO", "TOTAL_SALARIO",
                                "TOTAL_DESCONTOS"};
    QStringList perdidasComValor;
    for (const TColuna<TRegraComissao>& coluna : Colunas<TRegraComissao>()) {
        bool tinhaValor = false;
        for (size_t i = 0; i < antes.size(); ++i) {
            const Value calculado = coluna.Le(antes[i]);
            const Value exportado = coluna.Le(depois[i]);
            if (guardadas.contains(coluna.nome)) {
                ASSERT_EQ(exportado.AsString(), calculado.AsString()) << coluna.nome.toStdString() << " row " << i;
            } else {
                ASSERT_EQ(exportado.AsFloat(), 0) << coluna.nome.toStdString() << " row " << i;
                tinhaValor = tinhaValor || calculado.AsFloat() != 0;
            }
        }
        if (tinhaValor)
            perdidasComValor << coluna.nome;
    }
    // Among what the calculation gave and paying loses.
    EXPECT_THAT(perdidasComValor, testing::IsSupersetOf({QString("PER_DESCONTOS"), QString("VAL_COMISSAO"),
                                                         QString("TOTAL_PECAS"), QString("TOTAL_PAGAMENTO")}));
}

/// Set in the process that a test starts to be killed: the database, and the statement of the payment that it dies at.
constexpr auto variavelInterrompida = "PAGAMENTO_INTERROMPIDO";

/// What the process below is told: pay, pay small or, with "reabre", reopen in that database, and die at that
/// statement.
struct TInterrupcao
{
    QString banco;
    int morreEm = 0;
    QString acao;
};

/// Runs the processes three at a time; answers which of them died.
std::vector<bool> Interrompe(const std::vector<TInterrupcao>& pedidos)
{
    std::vector<bool> morreu(pedidos.size());
    std::deque<std::pair<size_t, std::unique_ptr<QProcess>>> rodando;
    for (size_t proximo = 0; proximo < pedidos.size() || !rodando.empty();) {
        for (; rodando.size() < 3 && proximo < pedidos.size(); ++proximo) {
            const TInterrupcao& pedido = pedidos[proximo];
            auto processo = std::make_unique<QProcess>();
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(variavelInterrompida,
                            QString("%1|%2|%3").arg(pedido.banco).arg(pedido.morreEm).arg(pedido.acao));
            processo->setProcessEnvironment(ambiente);
            processo->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PagamentoInterrompido.Paga"});
            rodando.emplace_back(proximo, std::move(processo));
        }
        auto& [indice, processo] = rodando.front();
        EXPECT_TRUE(processo->waitForFinished(60000));
        morreu[indice] = processo->exitStatus() == QProcess::CrashExit;
        rodando.pop_front();
    }
    return morreu;
}

std::vector<int> LinhasPagas(const QString& arquivo)
{
    Database mes(ConnectionSettings{.database = arquivo, .user = "SYSDBA"});
    std::vector<int> contagem;
    for (const QString tabela : tabelas)
        contagem.push_back(mes.Scalar(QString("select count(*) from %1").arg(tabela)).AsInteger());
    return contagem;
}

/// Each process dies at a statement of its own, on its own copy of the month: unpaid to pay, paid to reopen.
TEST(PagamentoInterrompido, ASmallPaymentOrReopeningKilledAtAnyStatementIsWholeOrAbsent)
{
    const TestDatabase banco;
    {
        Database mes(banco.Settings());
        GenerateMonth(mes, 100);
    }
    const QString original = banco.Settings().database;
    const QTemporaryDir pasta;
    const auto copias = [&](const QString& nome, int quantas) {
        QStringList arquivos;
        for (int copia = 1; copia <= quantas; ++copia) {
            arquivos << pasta.filePath(QString("%1%2.fdb").arg(nome).arg(copia));
            EXPECT_TRUE(QFile::copy(original, arquivos.back()));
        }
        return arquivos;
    };
    const std::vector<int> nada(tabelas.size(), 0);
    // Paying: the mark, a delete for each of the six tables, a statement for each row, then the commit.
    const int pagamento = 7 + 19;
    const QStringList aPagar = copias("pagar", pagamento + 1);
    ASSERT_THAT(Interrompe({{original, 0, "pequeno"}}), testing::ElementsAre(false));
    const std::vector<int> pago = LinhasPagas(original);
    ASSERT_THAT(pago, testing::Each(testing::Gt(0)));
    ASSERT_EQ(pagamento, 7 + std::reduce(pago.begin(), pago.end()));
    // Reopening: a delete for each of the seven tables, then the commit.
    const int reabertura = 8;
    const QStringList aReabrir = copias("reabrir", reabertura + 1);

    std::vector<TInterrupcao> pedidos;
    for (int morreEm = 1; const QString& arquivo : aPagar)
        pedidos.push_back({arquivo, morreEm++, "pequeno"});
    for (int morreEm = 1; const QString& arquivo : aReabrir)
        pedidos.push_back({arquivo, morreEm++, "reabre"});
    const std::vector<bool> morreu = Interrompe(pedidos);
    for (size_t pedido = 0; pedido < pedidos.size(); ++pedido) {
        const auto& [arquivo, morreEm, acao] = pedidos[pedido];
        SCOPED_TRACE(QString("%1 %2").arg(acao).arg(morreEm).toStdString());
        const bool reabre = acao == "reabre";
        const bool morre = morreEm <= (reabre ? reabertura : pagamento);
        EXPECT_EQ(morreu[pedido], morre);
        EXPECT_EQ(LinhasPagas(arquivo), morre == reabre ? pago : nada);
    }
}

TEST(PagamentoInterrompido, APaymentKilledAnywhereLeavesNothing)
{
    const TestDatabase banco;
    {
        Database mes(banco.Settings());
        GenerateMonth(mes, 100);
    }
    const auto paga = [&](int morreEm) -> bool { return Interrompe({{banco.Settings().database, morreEm}}).front(); };
    const auto linhas = [&] { return LinhasPagas(banco.Settings().database); };

    // A whole payment: the mark, a delete for each of the six tables, a statement for each row, then the commit.
    EXPECT_FALSE(paga(0));
    const std::vector<int> pago = linhas();
    const int comandos = 7 + std::reduce(pago.begin(), pago.end());
    {
        Database mes(banco.Settings());
        TPeriodoPago(mes).ReabreComissaoPaga(1, {1, 1, 1});
    }
    for (const int morreEm : {1, 2, 8, comandos / 2, comandos}) {
        EXPECT_TRUE(paga(morreEm)) << morreEm;
        EXPECT_EQ(linhas(), std::vector<int>(pago.size(), 0)) << morreEm;
    }
    EXPECT_FALSE(paga(comandos + 1));
    EXPECT_EQ(linhas(), pago);
}

/// Set in the two processes that pay at once: the server's database and its password.
constexpr auto variavelConcorrente = "PAGAMENTO_CONCORRENTE";

TEST(PagamentoConcorrente, OfTwoWorkstationsPayingAFormulaExactlyOneWins)
{
    if (!ServidorFirebird::Disponivel())
        GTEST_SKIP() << "No Firebird server is installed";
    const TestDatabase arquivo;
    {
        Database mes(arquivo.Settings());
        GenerateMonth(mes, 100);
    }
    const ServidorFirebird servidor;
    const ConnectionSettings banco = servidor.Banco(arquivo.Settings().database);

    std::array<QProcess, 2> estacoes;
    for (QProcess& estacao : estacoes) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(variavelConcorrente, banco.database + u'|' + banco.password);
        estacao.setProcessEnvironment(ambiente);
        estacao.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PagamentoConcorrente.Paga"});
    }
    QStringList resultados;
    for (QProcess& estacao : estacoes) {
        EXPECT_TRUE(estacao.waitForFinished(60000));
        const QString saida = QString::fromUtf8(estacao.readAllStandardOutput());
        resultados << saida.section("RESULTADO: ", 1, 1).section(u'\n', 0, 0);
    }
    resultados.sort();
    EXPECT_THAT(resultados, testing::ElementsAre(
                                "A fórmula 1 da revenda 1.1 já foi paga, ou está sendo paga, no período 1.", "paga"));
    Database mes(banco);
    EXPECT_EQ(mes.Scalar("select count(*) from MCC_COMISSAO_PERIODO").AsInteger(), 1);
    EXPECT_EQ(mes.Scalar("select count(*) from MCC_RESUMO_PERIODO").AsInteger(),
              mes.Scalar("select count(distinct VENDEDOR) from MCC_RESUMO_PERIODO").AsInteger());
}

/// One of the two workstations above. Having marked the formula, it waits, so that the other one comes meanwhile.
TEST(PagamentoConcorrente, Paga)
{
    const QStringList pedido = qEnvironmentVariable(variavelConcorrente).split(u'|');
    if (pedido.size() != 2)
        GTEST_SKIP() << "Only run by OfTwoWorkstationsPayingAFormulaExactlyOneWins";
    Database mes(ConnectionSettings{.database = pedido[0], .user = "SYSDBA", .password = pedido[1]});
    const std::vector<TResultadoFormula> resultados = CalculateMonth(mes, FormulasOfMonth(mes));
    int comandos = 0;
    mes.SetTrace([&](const QString&) {
        if (++comandos == 2)
            QThread::msleep(1500);
    });
    QString resultado = "paga";
    try {
        TPeriodoPago(mes).Paga(resultados.front(), QDate(2026, 5, 4));
    } catch (const Error& erro) {
        resultado = erro.Message();
    }
    std::printf("RESULTADO: %s\n", qUtf8Printable(resultado));
}

/// The process that the tests above kill: it pays the sellers' formula, whole or small, or reopens it, and dies before
/// the statement it was told.
TEST(PagamentoInterrompido, Paga)
{
    const QStringList pedido = qEnvironmentVariable(variavelInterrompida).split(u'|');
    if (pedido.size() < 2)
        GTEST_SKIP() << "Only run by the tests of PagamentoInterrompido";
    Database mes(ConnectionSettings{.database = pedido[0], .user = "SYSDBA"});
    const QString acao = pedido.value(2);
    std::optional<TResultadoFormula> formula;
    if (acao != "reabre") {
        const std::vector<TResultadoFormula> resultados = CalculateMonth(mes, FormulasOfMonth(mes));
        formula = acao == "pequeno" ? PagamentoPequeno(resultados.front()) : resultados.front();
    }
    int comandos = 0;
    const int morreEm = pedido[1].toInt();
    mes.SetTrace([&](const QString&) {
        if (++comandos == morreEm)
            std::raise(SIGKILL);
    });
    if (formula)
        TPeriodoPago(mes).Paga(*formula, QDate(2026, 5, 4));
    else
        TPeriodoPago(mes).ReabreComissaoPaga(1, {1, 1, 1});
}

} // namespace
