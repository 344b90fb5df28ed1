#include "components/edits/busca_dir_exp.h"
#include "support/gui.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gtest/gtest.h>

TEST(BuscaDirExp, TakesTheFileThatWasChosenAndKeepsItOnCancel)
{
    ScriptedPrompts prompts;
    prompts.files = {"/dados/vendas.csv", std::nullopt};
    TBuscaDirExp chooser;
    chooser.bPbForcarCSV = true;
    chooser.iPbIdioma = 2;
    ShowActive(chooser);

    Click(Child(chooser, "btnExplora"));
    Click(Child(chooser, "btnExplora"));
    SaveScreenshot(chooser, "busca_dir_exp");

    EXPECT_EQ(chooser.Arquivo(), "/dados/vendas.csv");
    EXPECT_EQ(prompts.filesAsked.first().defaultSuffix, "csv");
    EXPECT_EQ(chooser.windowTitle(), "Seleccionar el Directorio de exportación");
}
