#include "services/general/nota_entrada/registro_nota_entrada.h"

#include "platform/sql/database.h"
#include "services/support/test_services.h"
#include "support/served_database.h"
#include "support/test_database.h"
#include "utils/message_callback.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const char* const Nota = R"(
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, CONTATO, FATOPERACAO, OPERACAO) values (1, 1, 4510, '1', 'C01', 1, 'A', 77, 900, 901);
insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR,
    STATUS, CONTATO, FATOPERACAO, OPERACAO) values (1, 1, 4510, '2', 'C01', 1, 'A', 77, 902, 903)
)";

/// The first note above, as its recording sees it.
const TNotaEntradaRegistro NotaDoTeste{.empresa = 1,
                                       .revenda = 1,
                                       .tipoTransacao = "C01",
                                       .numeroNota = 4510,
                                       .serie = "1",
                                       .contador = 1,
                                       .contato = 77,
                                       .fatOperacao = 900,
                                       .dataHora = QDateTime(QDate(2024, 3, 11), QTime(10, 0)),
                                       .dataProcessamento = QDate(2024, 3, 11)};

/// Writes a mark of its own at each step it is asked, then answers as told.
struct TRegistroAnotado : TRegistroNotaEntrada
{
    bool estoqueAceita = true;
    QString erroEstoque;
    bool integracaoAceita = true;
    QStringList pedidos;

    bool MovimentaEstoque(Database& banco, const TNotaEntradaRegistro& nota, bool devolucao, QString& erro) override
    {
        pedidos << QString("estoque %1 %2").arg(nota.numeroNota).arg(devolucao ? "devolucao" : "entrada");
        banco.Execute("update FAT_MOVIMENTO_CAPA set TOT_CUSTO_MEDIO = 1 where FATOPERACAO = ?", {nota.fatOperacao});
        erro = erroEstoque;
        return estoqueAceita;
    }
    bool IntegraFinanceiro(Database& banco, const TNotaEntradaRegistro& nota, const TMessageCallback&) override
    {
        pedidos << QString("financeiro %1").arg(nota.fatOperacao);
        banco.Execute("update FAT_MOVIMENTO_CAPA set TOT_CUSTO_MEDIO_SEM_ICMSRET = 2 where FATOPERACAO = ?",
                      {nota.fatOperacao});
        return integracaoAceita;
    }
};

class RegistroNotaEntrada : public ::testing::Test, public TestServices
{
protected:
    void SetUp() override { db.Run(Nota); }

    bool Registra(bool tituloFabricaAberto = false)
    {
        return TransacionaNotaEntrada(
            db, NotaDoTeste, 901,
            [&](int empresa, int revenda, int operacao) {
                consultas << QString("titulo %1.%2 %3").arg(empresa).arg(revenda).arg(operacao);
                return tituloFabricaAberto;
            },
            mensagens);
    }

    QStringList Capas()
    {
        return db.Rows("select SERIE_NOTA_FISCAL, STATUS, TOT_CUSTO_MEDIO, TOT_CUSTO_MEDIO_SEM_ICMSRET"
                       " from FAT_MOVIMENTO_CAPA order by SERIE_NOTA_FISCAL");
    }

    TRegistroAnotado registro;
    TRegistroNotaEntrada::Override registroEmUso{registro};
    QStringList consultas;
    QStringList recebidas;
    TMessageCallback mensagens{[this](const IJsonNode& m) -> IJsonNode {
        recebidas << m.AsString();
        return false;
    }};
};

TEST_F(RegistroNotaEntrada, MarcaConsolidadaMovimentaEIntegraNumaTransacao)
{
    ASSERT_TRUE(Registra());
    EXPECT_EQ(registro.pedidos, QStringList({"estoque 4510 entrada", "financeiro 900"}));
    EXPECT_EQ(consultas, QStringList({"titulo 1.1 901"}));
    EXPECT_EQ(Capas(), QStringList({"1|F|1|2", "2|A|null|null"}));
    EXPECT_TRUE(recebidas.isEmpty());
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(RegistroNotaEntrada, AtendimentoDeRetornoDevolveAsPecasETituloDeFabricaAbertoDispensaAIntegracao)
{
    db.Run("insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, TIPO_ATENDIMENTO) values (1, 1, 77, 'R')");
    ASSERT_TRUE(Registra(true));
    EXPECT_EQ(registro.pedidos, QStringList({"estoque 4510 devolucao"}));
    EXPECT_EQ(Capas(), QStringList({"1|F|1|null", "2|A|null|null"}));
}

// A refused step undoes the whole recording, the consolidated status first of all, and says which step failed.
TEST_F(RegistroNotaEntrada, UmPassoRecusadoDesfazTudo)
{
    struct Caso
    {
        const char* nome;
        bool estoqueAceita;
        QString erroEstoque;
        bool integracaoAceita;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"estoque com texto",
         false,
         "Item 12 sem saldo.",
         true,
         {"mtError#$#Item 12 sem saldo.", "mtError#$#[Erro 2113] Erro na Chamada à Transaciona Nota."}},
        {"estoque sem texto", false, {}, true, {"mtError#$#[Erro 2113] Erro na Chamada à Transaciona Nota."}},
        {"integração", true, {}, false, {"mtError#$#[Erro 2114] Erro na Chamada à Integração Financeira."}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        registro.estoqueAceita = caso.estoqueAceita;
        registro.erroEstoque = caso.erroEstoque;
        registro.integracaoAceita = caso.integracaoAceita;
        recebidas.clear();
        EXPECT_FALSE(Registra());
        EXPECT_EQ(recebidas, caso.mensagens);
        EXPECT_EQ(Capas(), QStringList({"1|A|null|null", "2|A|null|null"}));
        EXPECT_FALSE(db->InTransaction());
    }
}

// Inside a transaction of the caller's, a refusal undoes only the recording, and a success waits for the caller.
TEST_F(RegistroNotaEntrada, DentroDaTransacaoDoChamadorDecideOChamador)
{
    Transaction chamador(db);
    db->Execute("update FAT_MOVIMENTO_CAPA set TOT_NOTA_FISCAL = 10");
    registro.integracaoAceita = false;
    EXPECT_FALSE(Registra());
    EXPECT_EQ(db.Rows("select STATUS, TOT_NOTA_FISCAL from FAT_MOVIMENTO_CAPA where SERIE_NOTA_FISCAL = '1'"),
              QStringList({"A|10"}));
    registro.integracaoAceita = true;
    ASSERT_TRUE(Registra());
    EXPECT_TRUE(db->InTransaction());
}

const QString JaConsolidada =
    "mtError#$#A nota 4510 série 1 já foi consolidada, ou está sendo consolidada em outra estação.";

// A note is recorded once: the second recording, like one of a note consolidated or cancelled before, is refused
// before any step runs and leaves the note as it stands.
TEST_F(RegistroNotaEntrada, UmaNotaSoSeRegistraUmaVez)
{
    ASSERT_TRUE(Registra());
    recebidas.clear();
    EXPECT_FALSE(Registra());
    EXPECT_EQ(recebidas, QStringList({JaConsolidada}));
    EXPECT_EQ(registro.pedidos, QStringList({"estoque 4510 entrada", "financeiro 900"}));
    EXPECT_EQ(Capas(), QStringList({"1|F|1|2", "2|A|null|null"}));
    EXPECT_FALSE(db->InTransaction());

    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'C', TOT_CUSTO_MEDIO = null, TOT_CUSTO_MEDIO_SEM_ICMSRET = null");
    registro.pedidos.clear();
    EXPECT_FALSE(Registra());
    EXPECT_TRUE(registro.pedidos.isEmpty());
    EXPECT_EQ(Capas(), QStringList({"1|C|null|null", "2|C|null|null"}));
}

TEST_F(RegistroNotaEntrada, SemOsModulosNaoRegistra)
{
    TRegistroNotaEntrada::Override padrao{TRegistroNotaEntrada::Default()};
    EXPECT_FALSE(Registra());
    EXPECT_EQ(recebidas, QStringList({"mtError#$#A movimentação de estoque e a integração financeira não estão "
                                      "disponíveis nesta instalação.",
                                      "mtError#$#[Erro 2113] Erro na Chamada à Transaciona Nota."}));
    EXPECT_EQ(Capas(), QStringList({"1|A|null|null", "2|A|null|null"}));
}

/// Set in the two processes that record at once: the server's database and its password.
constexpr auto variavelConcorrente = "REGISTRO_CONCORRENTE";

/// Stock and titles as the real modules leave them: each recording adds 4 units of item 1 and writes a title.
struct TRegistroQueSoma : TRegistroNotaEntrada
{
    bool MovimentaEstoque(Database& banco, const TNotaEntradaRegistro&, bool, QString&) override
    {
        banco.Execute("update PEC_ITEM_REVENDA set QTD_CONTABIL = QTD_CONTABIL + 4 where ITEM_ESTOQUE = 1");
        return true;
    }
    bool IntegraFinanceiro(Database& banco, const TNotaEntradaRegistro& nota, const TMessageCallback&) override
    {
        banco.Execute(
            "insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, OPERACAO, VAL_TITULO)"
            " values (1, 1, ?, '1', 10, 'NF', ?, 1228.60)",
            {QCoreApplication::applicationPid(), nota.fatOperacao});
        return true;
    }
};

/// The notes above and 10 units of item 1, written and left, so that other processes can open the file.
void PreparaArquivo(const TestDatabase& arquivo)
{
    Database preparo(arquivo.Settings());
    for (const QString& comando : QString(Nota).split(u';'))
        preparo.Execute(comando);
    preparo.Execute("insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL) values (1, 1, 1, 10)");
}

/// The note's status, item 1's units and the number of titles.
QString Situacao(const ConnectionSettings& banco)
{
    Database nota(banco);
    return QString("%1|%2|%3")
        .arg(nota.Scalar("select STATUS from FAT_MOVIMENTO_CAPA where SERIE_NOTA_FISCAL = '1'").AsString(),
             nota.Scalar("select QTD_CONTABIL from PEC_ITEM_REVENDA").AsString(),
             nota.Scalar("select count(*) from FIN_TITULO").AsString());
}

TEST(RegistroConcorrente, DeDuasEstacoesRegistrandoANotaSoUmaRegistra)
{
    if (!ServidorFirebird::Disponivel())
        GTEST_SKIP() << "No Firebird server is installed";
    const TestDatabase arquivo;
    PreparaArquivo(arquivo);
    const ServidorFirebird servidor;
    const ConnectionSettings banco = servidor.Banco(arquivo.Settings().database);

    EXPECT_EQ(ServidorFirebird::DuasEstacoes("RegistroConcorrente.Registra", variavelConcorrente, banco),
              QStringList({JaConsolidada, "registrada"}));
    EXPECT_EQ(Situacao(banco), "F|14|1");
}

/// One of the two workstations above. Having claimed the note, it waits, so that the other one comes meanwhile.
TEST(RegistroConcorrente, Registra)
{
    const std::optional<ConnectionSettings> servido = ServidorFirebird::BancoDaEstacao(variavelConcorrente);
    if (!servido)
        GTEST_SKIP() << "Only run by DeDuasEstacoesRegistrandoANotaSoUmaRegistra";
    Database banco(*servido);
    TRegistroQueSoma registro;
    TRegistroNotaEntrada::Override registroEmUso{registro};
    ServidorFirebird::Estacao(banco, [&](const TMessageCallback& mensagens) {
        return TransacionaNotaEntrada(
            banco, NotaDoTeste, 901, [](int, int, int) { return false; }, mensagens);
    });
}

/// Set in the process below: the database and the statement it dies at.
constexpr auto variavelInterrompida = "REGISTRO_INTERROMPIDO";

// A workstation that dies at any statement of the recording, its commit included, leaves the note recorded whole or
// not at all.
TEST(RegistroInterrompido, MortoEmQualquerComandoNaoDeixaRegistroParcial)
{
    const TestDatabase arquivo;
    PreparaArquivo(arquivo);
    for (int morreEm = 1; morreEm < 20; ++morreEm) {
        SCOPED_TRACE(morreEm);
        QProcess estacao;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(variavelInterrompida, arquivo.Settings().database + u'|' + QString::number(morreEm));
        estacao.setProcessEnvironment(ambiente);
        estacao.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RegistroInterrompido.Registra"});
        ASSERT_TRUE(estacao.waitForFinished(60000));
        if (estacao.exitStatus() == QProcess::NormalExit) {
            EXPECT_EQ(estacao.exitCode(), 0) << estacao.readAllStandardOutput().toStdString();
            EXPECT_EQ(Situacao(arquivo.Settings()), "F|14|1");
            EXPECT_GT(morreEm, 5) << "the claim, the attendance, the stock, the title and the commit";
            return;
        }
        EXPECT_EQ(Situacao(arquivo.Settings()), "A|10|0");
    }
    ADD_FAILURE() << "The recording never ran to its end.";
}

/// The process that the test above kills before the statement it is told.
TEST(RegistroInterrompido, Registra)
{
    const QStringList pedido = qEnvironmentVariable(variavelInterrompida).split(u'|');
    if (pedido.size() != 2)
        GTEST_SKIP() << "Only run by MortoEmQualquerComandoNaoDeixaRegistroParcial";
    Database banco(ConnectionSettings{.database = pedido[0], .user = "SYSDBA"});
    TRegistroQueSoma registro;
    TRegistroNotaEntrada::Override registroEmUso{registro};
    int comandos = 0;
    const int morreEm = pedido[1].toInt();
    banco.SetTrace([&](const QString&) {
        if (++comandos == morreEm)
            std::raise(SIGKILL);
    });
    const TMessageCallback mensagens([](const IJsonNode&) -> IJsonNode { return false; });
    EXPECT_TRUE(TransacionaNotaEntrada(
        banco, NotaDoTeste, 901, [](int, int, int) { return false; }, mensagens));
}

} // namespace
