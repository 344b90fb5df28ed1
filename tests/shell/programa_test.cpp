#include "billing/faturamento/faturamento.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "core/support/host_web.h"
#include "finance/integracao_financeira_geral.h"
#include "finance/registro_nota_entrada.h"
#include "platform/files.h"
#include "services/general/geral.h"
#include "services/general/geral_bd.h"
#include "shell/support/test_program.h"
#include "support/printers.h"

#include <QTest>
#include <QTimer>

#include <csignal>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Programa : public testing::Test, protected TestProgram
{
protected:
    void WriteAged(const QString& path, int day)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QFile::WriteOnly));
        file.setFileTime(QDate(2024, 1, day).startOfDay(), QFile::FileModificationTime);
    }

    const QDir folder = QFileInfo(demo.Executable()).dir();
    const QStringList credentials{DemoInstallation::User, DemoInstallation::Password};
};

TEST_F(Programa, AsksForTheServerDirectoryUntilItIsGiven)
{
    const QString ini = folder.filePath("korvan.ini");
    QFile::remove(ini);
    {
        const NextDialog cancelled([](QWidget& dialog) { Click(Child(dialog, "btnCancelar")); });
        EXPECT_EQ(Start(credentials), 1);
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre("[Erro 2001] Não foi possível abrir o arquivo [" + ini + "]."));
    }
    const NextDialog answered([&](QWidget& dialog) {
        Type(Child(dialog, "edtLocalServidor"), "  ");
        EXPECT_FALSE(Child(dialog, "btnOk").isEnabled());
        Retype(Child(dialog, "edtLocalServidor"), folder.path());
        Click(Child(dialog, "btnOk"));
        Type(Child(dialog, "edtLocalServidor"), "/servidor");
        Click(Child(dialog, "btnOk"));
    });
    EXPECT_EQ(Start(credentials), std::nullopt);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Caminho inválido. Arquivo [conexao.dat] não foi encontrado."));
    EXPECT_EQ(Start(credentials), std::nullopt);
}

TEST_F(Programa, ASignalTakenWhileStartingEndsItOnceStarted)
{
    // The signal comes while the user answers the question for the server directory; start-up then goes on.
    QFile::remove(folder.filePath("korvan.ini"));
    const NextDialog answered([&](QWidget& dialog) {
        ASSERT_EQ(raise(SIGTERM), 0);
        QTest::qWait(300);
        Type(Child(dialog, "edtLocalServidor"), folder.filePath("servidor"));
        Click(Child(dialog, "btnOk"));
    });
    // Ends a program that went on running, so that the test can tell.
    bool ficou = false;
    QTimer ainda;
    ainda.setSingleShot(true);
    ainda.callOnTimeout([&] {
        ficou = true;
        QCoreApplication::quit();
    });
    ainda.start(std::chrono::seconds(10));

    EXPECT_EQ(Executa(credentials), EXIT_SUCCESS);
    EXPECT_FALSE(ficou) << "the program went on running after the signal";
    Stop();
    EXPECT_THAT(Rows("select ID from GER_SESSAO_USUARIO"), IsEmpty());
    EXPECT_THAT(Rows("select IP from GER_USUARIO where LOGIN = 'DEMO'"), ElementsAre("null"));
}

TEST_F(Programa, StartUpPutsTheFinancialModulesBehindTheGeneralModule)
{
    ASSERT_EQ(Start(credentials), std::nullopt);
    ASSERT_NE(dmGeral, nullptr);
    EXPECT_NE(dynamic_cast<TIntegracaoFinanceiraModulo*>(&dmGeral->IntegracaoFinanceira()), nullptr);
    EXPECT_NE(dynamic_cast<TRegistroNotaEntradaModulos*>(&TRegistroNotaEntrada::Current()), nullptr);
}

TEST_F(Programa, EachDataModuleIsShownByTheWebHostUnderItsOwnName)
{
    ASSERT_EQ(Start(credentials), std::nullopt);
    QStringList pedidos;
    const std::jthread host = HostWeb(Aplicacao->MensagensWeb(), [&pedidos](const IJsonNode& pergunta) {
        pedidos << pergunta.GetS("nomeComponente");
        return int(pedidos.size());
    });
    TdmFaturamento faturamento;
    EXPECT_EQ(dmGeralBD->ShowModalZavor(), 1);
    EXPECT_EQ(faturamento.ShowModalZavor(), 2);
    EXPECT_EQ(faturamento.Server().ShowModalZavor(), 3);
    EXPECT_EQ(dmConexao->ShowModalZavor(), 4);
    EXPECT_THAT(pedidos, ElementsAre("TdmGeralBD", "TdmFaturamento", "TdmFaturamentoServer", "TdmConexaoServer"));
}

TEST_F(Programa, HandsOverToTheUpdaterOnlyForANewerExecutable)
{
    RecordingLauncher launcher;
    const QString candidate = folder.filePath("atualizacao/comissoes");
    WriteAged(demo.Executable(), 10);
    WriteAged(candidate, 10);
    EXPECT_EQ(Start(credentials), std::nullopt);

    WriteAged(candidate, 11);
    EXPECT_EQ(Start(credentials), 0);
    EXPECT_THAT(launcher.commands,
                ElementsAre(Command{folder.filePath("QELUpd.exe"), {candidate, demo.Executable(), "comissoes"}}));
    EXPECT_THAT(prompts.shown, IsEmpty());

    launcher.succeeds = false;
    EXPECT_EQ(Start(credentials), std::nullopt);
    EXPECT_TRUE(prompts.TakeTexts().join(u'|').startsWith("[Erro 2099]"));

    AppendToFile(demo.ServerFile("conexao.dat"), "[DIRATUALIZACAO]=" + folder.filePath("atualizacao").toUtf8());
    EXPECT_EQ(Start(credentials), std::nullopt);
    EXPECT_THAT(prompts.shown, IsEmpty());

    QDir(folder.filePath("atualizacao")).removeRecursively();
    EXPECT_EQ(Start(credentials), std::nullopt);
    EXPECT_TRUE(prompts.TakeTexts().join(u'|').startsWith("Não foi possível localizar o diretório"));
}

} // namespace
