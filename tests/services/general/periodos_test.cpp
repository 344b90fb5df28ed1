#include "platform/files.h"
#include "services/general/periodos.h"
#include "services/support/test_services.h"

#include <QDir>

using namespace testing;

namespace {

struct ExportPeriods : Test, TestServices
{
    ExportPeriods() { LogIn(); }

    TPeriodos& periodos = geral.Periodos();
    const TChavePeriodo periodo{1, 1, 55845, {2024, 3, 1}, {2024, 3, 31}};
};

TEST_F(ExportPeriods, FinishingStoresTheFileWhichComesBackUnderItsOwnNameOnly)
{
    const QString exportado = Folder() + "/folha.txt";
    SaveFile(exportado, "001;Ana;1.234,56\r\n");

    periodos.SalvaPeriodo(periodo, "F", {}, exportado);
    periodos.SalvaPeriodo(periodo, "F", {}, Folder() + "/sumiu.txt");

    EXPECT_EQ(db.Rows("select ID, STATUS, MENU, DATA_INICIO, DATA_FIM from GER_PERIODO"),
              QStringList{"1|F|55845|01/03/2024|31/03/2024"});
    EXPECT_THAT(db.Rows("select ID, ID_PERIODO, STATUS from GER_PERIODO_MOVIMENTACAO order by ID"),
                ElementsAre("1|1|F", "2|1|F"));
    EXPECT_EQ(db.Rows("select ID_PERIODO_MOVIMENTACAO, NOME_ARQUIVO from GER_PERIODO_MOV_ARQ"),
              QStringList{"1|folha.txt"});
    EXPECT_EQ(periodos.BuscaSituacaoPeriodo(periodo), "F");

    // The newest finished movement has no file.
    EXPECT_EQ(periodos.BaixaArquivoPeriodo(periodo, Folder()), "");
    QDir(Folder()).mkdir("baixa");
    EXPECT_EQ(periodos.BaixaArquivoPeriodo(1, Folder() + "/baixa"), Folder() + "/baixa/folha.txt");
    EXPECT_EQ(ReadFile(Folder() + "/baixa/folha.txt"), "001;Ana;1.234,56\r\n");
    EXPECT_EQ(periodos.BaixaArquivoPeriodo(1, "  "), "");

    db.Run("update GER_PERIODO_MOV_ARQ set NOME_ARQUIVO = '..\\..\\etc/fora.txt'");
    EXPECT_EQ(periodos.BaixaArquivoPeriodo(1, Folder() + "/baixa/"), Folder() + "/baixa/fora.txt");
    db.Run("update GER_PERIODO_MOV_ARQ set NOME_ARQUIVO = 'x/..'");
    EXPECT_EQ(periodos.BaixaArquivoPeriodo(1, Folder()), "");
}

TEST_F(ExportPeriods, OpeningOrCancellingChangesOnlyAPeriodThatExists)
{
    periodos.SalvaPeriodo(periodo, "A");
    periodos.SalvaPeriodo(periodo, "C");
    periodos.SalvaPeriodo(periodo, "X");
    EXPECT_THAT(db.Rows("select ID from GER_PERIODO"), IsEmpty());
    EXPECT_THAT(db.Rows("select ID from GER_PERIODO_MOVIMENTACAO"), IsEmpty());
    EXPECT_EQ(periodos.BuscaSituacaoPeriodo(periodo), "");

    periodos.SalvaPeriodo(periodo, "F");
    periodos.SalvaPeriodo(periodo, "C");
    EXPECT_EQ(periodos.BuscaSituacaoPeriodo(periodo), "C");
    // A cancelled period is not found again: finishing starts a new one.
    periodos.SalvaPeriodo(periodo, "F");
    EXPECT_THAT(db.Rows("select ID, STATUS from GER_PERIODO order by ID"), ElementsAre("1|C", "2|F"));
    EXPECT_THAT(db.Rows("select ID_PERIODO, STATUS from GER_PERIODO_MOVIMENTACAO order by ID"),
                ElementsAre("1|F", "1|C", "2|F"));
}

TEST_F(ExportPeriods, AFailedSaveLeavesNoRow)
{
    db->FailStatement(4);
    EXPECT_THROW(periodos.SalvaPeriodo(periodo, "G", {.entradas = {{{"edtCli", "1"}}}}), Error);
    EXPECT_THAT(db.Rows("select ID from GER_PERIODO"), IsEmpty());
}

} // namespace
