#include "platform/launcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

#include <csignal>

namespace {

/// Puts an opener that ends with the given code first in the path.
class Opener : public testing::Test
{
protected:
    void Ends(int code)
    {
        QFile script(folder.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nexit %1\n").arg(code).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    Opener() : path(qgetenv("PATH")) { qputenv("PATH", folder.path().toUtf8() + ':' + path); }
    ~Opener() override { qputenv("PATH", path); }

    QTemporaryDir folder;
    QByteArray path;
};

TEST_F(Opener, AFileWithoutAProgramForItIsNotOpened)
{
    const QString file = folder.filePath("grade.html");
    Ends(3);
    EXPECT_FALSE(Launcher::Default().OpenFile(file));
    Ends(0);
    EXPECT_TRUE(Launcher::Default().OpenFile(file));
    EXPECT_FALSE(Launcher::Default().Open(QUrl("grade.html")));
}

TEST(Follow, TellsWhetherTheProgramStillRuns)
{
    const std::function<bool()> curto = Launcher::Default().Follow({"true", {}});
    const std::function<bool()> longo = Launcher::Default().Follow({"sleep", {"2"}});
    ASSERT_TRUE(curto);
    ASSERT_TRUE(longo);
    const auto espera = [](const std::function<bool()>& segue) {
        QElapsedTimer relogio;
        relogio.start();
        while (segue() && relogio.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    };
    espera(curto);
    EXPECT_FALSE(curto());
    EXPECT_TRUE(longo());
    // Dropped only once ended, so that nothing outlives the test.
    espera(longo);
    EXPECT_FALSE(longo());
    EXPECT_FALSE(Launcher::Default().Follow({"/nao/existe", {}}));
}

TEST(Run, LeavesAProgramThatOutlastsItsLimitAndReapsItWhenItEnds)
{
    using namespace std::chrono_literals;
    const QTemporaryDir folder;
    const QString numero = folder.filePath("pid");
    const QString fim = folder.filePath("fim");
    const Command espera{"sh",
                         {"-c", R"(echo $$ > "$1"; while [ ! -e "$2" ]; do sleep 0.05; done)", "sh", numero, fim}};
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(Launcher::Default().Execute(espera, 200ms), 0);
    EXPECT_LT(relogio.elapsed(), 10'000);

    QFile arquivo(numero);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString estado = QString("/proc/%1/stat").arg(arquivo.readAll().trimmed());
    ASSERT_TRUE(QFile::exists(estado));
    QFile marca(fim);
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    // Ended and reaped, it leaves no zombie behind.
    relogio.restart();
    while (QFile::exists(estado) && relogio.elapsed() < 10'000)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(QFile::exists(estado));
}

TEST(Run, TheProgramStartedTakesBrokenPipesAsEndingIt)
{
    // This program may ignore the signal of a broken pipe; the one it starts must not inherit that.
    const QTemporaryDir folder;
    const QString estado = folder.filePath("estado");
    const auto anterior = signal(SIGPIPE, SIG_IGN);
    const int resposta = Launcher::Default().Execute({"cp", {"/proc/self/status", estado}}, std::chrono::seconds(30));
    signal(SIGPIPE, anterior);
    ASSERT_EQ(resposta, 0);

    QFile arquivo(estado);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QByteArray linha;
    while (!arquivo.atEnd() && !linha.startsWith("SigIgn:"))
        linha = arquivo.readLine();
    ASSERT_TRUE(linha.startsWith("SigIgn:"));
    const quint64 ignorados = linha.mid(7).trimmed().toULongLong(nullptr, 16);
    EXPECT_EQ(ignorados & (quint64(1) << (SIGPIPE - 1)), 0u);
}

} // namespace
