#include "platform/launcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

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

} // namespace
