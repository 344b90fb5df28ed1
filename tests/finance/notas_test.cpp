#include "notes/notas.h"
#include "platform/sql/script.h"
#include "support/paths.h"
#include "support/printers.h"
#include "support/programs.h"
#include "support/test_database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(Notas, EachNoteIsIntegratedInTurnAndItsTitlesPrinted)
{
    TestDatabase db;
    const QString pasta = SourcePath("tests/finance/notas");
    ASSERT_TRUE(HasNotes(pasta));
    RunScriptFile(db, pasta + "/data.sql");
    QFile esperado(pasta + "/expected.txt");
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(IntegrateNotes(db, pasta), QString::fromUtf8(esperado.readAll()).split('\n', Qt::SkipEmptyParts));
}

TEST(Notas, TheScenarioEntryLoadsTheFolderIntoAnEmptyDatabaseAndPrintsTheSame)
{
    const QString pasta = SourcePath("tests/finance/notas");
    const ProgramResult resultado = RunProgram(BuildPath("bin/scenario"), {pasta});
    EXPECT_EQ(resultado.exitCode, 0) << resultado.errors.toStdString();
    QFile esperado(pasta + "/expected.txt");
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(resultado.output, QString::fromUtf8(esperado.readAll()));
}

} // namespace
