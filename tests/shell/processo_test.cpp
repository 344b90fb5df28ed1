// The real executable, in a process of its own.

#include "demo/demo.h"
#include "platform/files.h"
#include "support/paths.h"
#include "support/printers.h"
#include "support/programs.h"
#include "support/served_database.h"
#include "support/test_database.h"

#include <QProcess>
#include <QRegularExpression>

#include <csignal>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

class Processo : public testing::Test
{
protected:
    void Install(const QString& name = "demo")
    {
        demo.emplace(root.filePath(name));
        demo->Create(TestDatabase().Settings().database);
        ASSERT_TRUE(QFile::copy(BuildPath("bin/comissoes"), demo->Executable()));
    }

    /// `env`'s arguments that start the program with a user who closes every window but `kept`.
    QStringList Command(const QStringList& parameters, const QString& kept = {}) const
    {
        return QStringList{"--chdir",
                           QFileInfo(demo->Executable()).path(),
                           "QT_QPA_PLATFORM=offscreen",
                           "QT_PLUGIN_PATH=" + BuildPath("plugins"),
                           "QT_QPA_GENERIC_PLUGINS=robot",
                           "ROBOT_KEEPS=" + kept,
                           demo->Executable()}
               + parameters;
    }

    /// Its output has a line for each message and window that the program showed.
    ProgramResult Run(const QStringList& parameters = {"demo", "demo"}) const
    {
        return RunProgram("env", Command(parameters));
    }

    /// Logs in, stays on the main window, and gets `signal` there.
    void EndsAsSairOn(int signal, const ConnectionSettings& banco) const
    {
        SCOPED_TRACE(signal);
        QProcess program;
        program.start("env", Command({"demo", "demo"}, "frmMenu"));
        ASSERT_TRUE(program.waitForStarted());
        QByteArray shown;
        while (!shown.contains('\n') && program.waitForReadyRead(60'000))
            shown += program.readAllStandardOutput();
        ASSERT_EQ(shown, "frmMenu\n") << program.readAllStandardError().toStdString();
        Database database(banco);
        ASSERT_THAT(RowTexts(database, "select IP from GER_USUARIO where LOGIN = 'DEMO'"), Not(ElementsAre("null")));

        // What `env` starts is the program itself, under the same process id.
        ASSERT_EQ(kill(pid_t(program.processId()), signal), 0);
        const bool ended = program.waitForFinished(30'000);
        if (!ended)
            program.kill();
        ASSERT_TRUE(ended) << "still running";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.readAllStandardOutput(), "");
        EXPECT_THAT(RowTexts(database, "select ID from GER_SESSAO_USUARIO"), IsEmpty());
        EXPECT_THAT(RowTexts(database, "select EMESSAGE from GER_LOG_ERRO"), IsEmpty());
        EXPECT_THAT(RowTexts(database, "select IP from GER_USUARIO where LOGIN = 'DEMO'"), ElementsAre("null"));
    }

    void ExpectMainWindow() const
    {
        const ProgramResult result = Run();
        EXPECT_EQ(result.output, "frmMenu\n");
        EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    }

    QTemporaryDir root;
    std::optional<DemoInstallation> demo;
};

TEST_F(Processo, EndsWithZeroAndLeavesNothingBehind)
{
    Install();
    ExpectMainWindow();
    Database database(demo->Settings());
    EXPECT_THAT(RowTexts(database, "select ID from GER_SESSAO_USUARIO"), IsEmpty());
    EXPECT_THAT(RowTexts(database, "select EMESSAGE from GER_LOG_ERRO"), IsEmpty());
    EXPECT_THAT(RowTexts(database, "select IP from GER_USUARIO where LOGIN = 'DEMO'"), ElementsAre("null"));
}

TEST_F(Processo, ASignalToEndItEndsItAsSairDoes)
{
    Install();
    for (const int signal : {SIGTERM, SIGINT})
        EndsAsSairOn(signal, demo->Settings());
}

TEST_F(Processo, ASignalEndsItAsSairDoesOnAServerToo)
{
    if (!ServidorFirebird::Disponivel())
        GTEST_SKIP() << "no Firebird server on this machine";
    Install();
    const ServidorFirebird servidor;
    const ConnectionSettings banco = servidor.Banco(demo->Settings().database);
    const QString conexao = demo->ServerFile("conexao.dat");
    SaveFile(conexao, QString::fromUtf8(ReadFile(conexao))
                          .replace("[DATABASE]=", "[DATABASE]=" + banco.database.section(u':', 0, 0) + u':')
                          .toUtf8());
    const QString credenciais = demo->ServerFile("credenciais.dat");
    QString logins = QString::fromUtf8(ReadFile(credenciais));
    logins.replace(QRegularExpression(R"(\[SENHA_PADRAO_FIREBIRD\]=.*)"), "[SENHA_PADRAO_FIREBIRD]=" + banco.password);
    SaveFile(credenciais, logins.toUtf8());
    EndsAsSairOn(SIGTERM, banco);
}

TEST_F(Processo, FailsWithoutALogin)
{
    Install();
    for (const auto& [parameters, shown] : {std::pair<QStringList, QString>{{}, "frmLogin\n"},
                                            {{"demo", "demo", "mais"}, "frmLogin\n"},
                                            {{"demo", "errada"}, "Usuário ou senha inválida.\n"}}) {
        const ProgramResult result = Run(parameters);
        EXPECT_EQ(result.output, shown);
        EXPECT_EQ(result.exitCode, 1);
    }
}

TEST_F(Processo, ABrokenInstallationGivesOneMessage)
{
    const struct
    {
        QString file;
        /// Nothing removes the file.
        std::optional<QByteArray> content;
        const char* message;
    } cases[] = {
        {"../korvan.ini", "/nenhum/lugar", "[Erro 2001]"},
        {"conexao.dat", std::nullopt, "[Erro 2001]"},
        {"conexao.dat", "lixo", "[Erro 2004]"},
        {"credenciais.dat", std::nullopt, "credenciais.dat"},
        {"cifra.key", std::nullopt, "cifra.key"},
        {"cifra.key", "curta", "cifra.key"},
        {"demo.fdb", std::nullopt, "[Erro 2004]"},
        {"demo.fdb", "lixo", "[Erro 2004]"},
    };
    Install();
    for (const auto& [file, content, message] : cases) {
        SCOPED_TRACE(file.toStdString());
        const QString path = demo->ServerFile(file);
        QFile::rename(path, path + ".whole");
        if (content)
            SaveFile(path, *content);

        const ProgramResult result = Run();
        EXPECT_THAT(result.output.toStdString(), testing::HasSubstr(message));
        EXPECT_EQ(result.output.count(u'\n'), 1) << result.output.toStdString();
        EXPECT_EQ(result.exitCode, 1);

        QFile::remove(path);
        QFile::rename(path + ".whole", path);
    }
}

TEST_F(Processo, TheDemonstrationSurvivesTheMonthsAndAMoveToADeepFolder)
{
    Install();
    ExpectMainWindow();
    Database(demo->Settings()).Execute("update PEC_PARAMETRO set DATA_ENCERRAMENTO = current_date - 200");

    const QString deep = root.filePath("demonstração " + QString(120, u'x'));
    ASSERT_TRUE(QDir().rename(root.filePath("demo"), deep));
    demo.emplace(deep).Refresh();
    ExpectMainWindow();
}

TEST_F(Processo, APasswordEncipheredForTheInstallationLogsIn)
{
    Install();
    const QString tool = BuildPath("bin/cifra_senha");
    const QString server = QFileInfo(demo->ServerFile("cifra.key")).path();
    const QByteArray key = ReadFile(demo->ServerFile("cifra.key"));
    const QString enciphered = ProgramOutput(tool, {server}, "Nova senha 1\r\n").trimmed();
    EXPECT_EQ(ReadFile(demo->ServerFile("cifra.key")), key);
    Database(demo->Settings())
        .Execute("update GER_USUARIO set SENHA = ? where LOGIN = ?", {enciphered, DemoInstallation::User});
    EXPECT_EQ(Run({"demo", "Nova senha 1"}).output, "frmMenu\n");

    const QString empty = root.filePath("vazia");
    ASSERT_TRUE(QDir().mkpath(empty));
    const ProgramResult blank = RunProgram(tool, {empty}, " \n");
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_EQ(blank.output, "");
    const ProgramResult first = RunProgram(tool, {empty}, "x\n");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_THAT(first.errors.toStdString(), testing::HasSubstr("cifra.key"));
    EXPECT_NE(first.output.trimmed(), enciphered);
}

} // namespace
