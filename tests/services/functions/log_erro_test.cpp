// The plain trace file: each text a line of its own, whatever the file held before.

#include "platform/error.h"
#include "platform/files.h"
#include "services/functions/log_erro.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(LogSemData, EachTextIsALineOfItsOwn)
{
    const QTemporaryDir pasta;
    const struct
    {
        const char* caso;
        QByteArray antes, depois;
    } casos[] = {
        {"a missing file", {}, "novo\n"},
        {"an empty file", "", "novo\n"},
        {"a last line ended", "um\n", "um\nnovo\n"},
        {"a last line without its break", "um", "um\nnovo\n"},
    };
    for (const auto& [caso, antes, depois] : casos) {
        const QString arquivo = pasta.filePath(caso);
        if (!antes.isNull())
            SaveFile(arquivo, antes);
        EXPECT_EQ(EscreveLogSemData(arquivo, "novo"), "NULL") << caso;
        EXPECT_EQ(ReadFile(arquivo), depois) << caso;
    }
    EXPECT_THROW(EscreveLogSemData(pasta.filePath("nenhuma/pasta.log"), "x"), Error);
}
