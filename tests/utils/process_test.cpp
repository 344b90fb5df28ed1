#include "utils/process.h"

#include <QFile>
#include <QTemporaryDir>

#include <QTimer>
#include <cerrno>

using namespace QELUtils;

TEST(Process, WaitsForTheProgramAndPassesArgumentsWhole)
{
    const QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("um nome; $sem 'shell'");
    EXPECT_EQ(ExecutaEAguarda({"touch", {arquivo}}), 0);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(ExecutaEAguarda({pasta.filePath("inexistente")}), ENOENT);
}

TEST(Process, AnswersTheSystemsReasonForAFailedStart)
{
    const QTemporaryDir pasta;
    QFile texto(pasta.filePath("texto.sh"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("#!/bin/sh\nexit 0\n");
    texto.close();
    texto.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ExecutaEAguarda({texto.fileName()}), EACCES);
    EXPECT_EQ(ExecutaEAguarda({"programa-que-nao-existe"}), ENOENT);
    texto.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ExecutaEAguarda({texto.fileName()}), 0);
}

TEST(Process, MemoryIsInKilobytes)
{
    EXPECT_THAT(RetornaMemoriaUsada(), testing::AllOf(testing::Gt(5'000), testing::Lt(4'000'000)));
}

TEST(Process, FreeingMemoryRunsThePendingEvents)
{
    bool ran = false;
    const QObject scope;
    QTimer::singleShot(0, &scope, [&] { ran = true; });
    LiberaMemoria();
    EXPECT_TRUE(ran);
}
