#include "utils/logs.h"

#include "platform/error.h"
#include "platform/files.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QTemporaryDir>

using namespace QELUtils;

class Logs : public testing::Test
{
protected:
    QStringList Arquivos() const { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir pasta;
    QString log = pasta.filePath("log.txt");
    FixedClock relogio{{{2024, 3, 5}, {7, 8, 9, 45}}};
};

TEST_F(Logs, LinesAreStampedAndAppended)
{
    GravaLinhaArquivo(log, "início");
    GravaLogTexto(log, "a", "b");
    EXPECT_EQ(ReadFile(log), "[05/03/2024] [07:08:09] : início\n2024/03/05 - 07:08:09:045 : ab\n");
}

TEST_F(Logs, OnlyTheLineLogReportsFailure)
{
    EXPECT_THROW(GravaLinhaArquivo(pasta.filePath("falta/log.txt"), "x"), Error);
    EXPECT_NO_THROW(GravaLogTexto(pasta.filePath("falta/log.txt"), "x"));
}

TEST_F(Logs, FullLogIsMovedAside)
{
    SaveFile(log, QByteArray(500'066, 'x'));
    GravaLogTexto(log, "");
    EXPECT_EQ(Arquivos(), QStringList{"log.txt"});
    GravaLogTexto(log, "");
    EXPECT_EQ(Arquivos(), QStringList{"Log20240305070809045.txt"});
}

TEST_F(Logs, PruningSparesOtherFiles)
{
    for (const char* nome : {"OSTemp1.pdf", "OSTemp2.pdf", "OSTemp3.pdf", "A.pdf"})
        SaveFile(pasta.filePath(nome), "");
    ApagaArquivosExcedentes(pasta.filePath("OSTemp*.pdf"), 2);
    EXPECT_EQ(Arquivos(), (QStringList{"A.pdf", "OSTemp2.pdf", "OSTemp3.pdf"}));
}
