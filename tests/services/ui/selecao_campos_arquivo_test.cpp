#include "components/grids/grid_widget.h"
#include "platform/data/dataset.h"
#include "services/functions/reports/exportacao_texto.h"
#include "services/support/test_services.h"
#include "services/ui/selecao_campos_arquivo.h"
#include "support/gui.h"
#include "support/printers.h"

using namespace testing;

TEST(SelecaoCamposArquivo, TicksTheChosenColumnsAndStoresTheNewChoice)
{
    TestServices app;
    Dataset notas{{{.name = "QUEBRA_REVENDA", .type = FieldType::Integer},
                   {.name = "NOTA", .type = FieldType::Integer},
                   {.name = "CLIENTE"},
                   {.name = "VALOR", .type = FieldType::Float}}};
    TExportacaoTexto exportacao(app.aplicacao);
    exportacao.CamposTabelaMaster = "'CLIENTE'";
    {
        NextDialog dialogo([&](QWidget& janela) {
            SaveScreenshot(janela, "selecao_campos_arquivo");
            EXPECT_EQ(janela.windowTitle(), "Selecione os Campos Notas");
            const GridWidget& grade = Child<GridWidget>(janela, "grdConsulta");
            EXPECT_THAT(grade.ColumnTexts("Campo"), ElementsAre("NOTA", "CLIENTE", "VALOR"));
            EXPECT_THAT(grade.ColumnTexts("Sel"), ElementsAre("Não", "Sim", "Não"));
            Click(Child(janela, "btnTodos"));
            Click(Child(janela, "btnOK"));
        });
        SelecionaCamposArquivo(exportacao, notas, true, "Notas");
    }
    EXPECT_EQ(exportacao.CamposTabelaMaster, "'NOTA','CLIENTE','VALOR'");
    {
        NextDialog dialogo([&](QWidget& janela) { Click(Child(janela, "btnCancelar")); });
        SelecionaCamposArquivo(exportacao, notas, false, "Itens");
    }
    EXPECT_EQ(exportacao.CamposTabelaDetalhe, SelecaoCancelada);
    EXPECT_EQ(exportacao.CamposTabelaMaster, "'NOTA','CLIENTE','VALOR'");
}
