#include "utils/process.h"

#include <QTemporaryDir>
#include <QTimer>

using namespace QELUtils;

TEST(Process, WaitsForTheProgramAndPassesArgumentsWhole)
{
    const QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("um nome; $sem 'shell'");
    EXPECT_EQ(ExecutaEAguarda({"touch", {arquivo}}), 0);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_NE(ExecutaEAguarda({pasta.filePath("inexistente")}), 0);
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
