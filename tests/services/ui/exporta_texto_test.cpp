#include "components/edits/date_picker.h"
#include "platform/data/dataset.h"
#include "platform/data/dataset_model.h"
#include "platform/files.h"
#include "platform/windows1252.h"
#include "services/support/test_services.h"
#include "services/ui/exporta_texto.h"
#include "support/seams.h"

#include <QHeaderView>
#include <QTableView>

using namespace testing;

namespace {

struct GridText : Test, TestServices
{
    GridText()
    {
        itens.Open();
        itens.AppendRecord({1, "Pneu; aro 15", "oculto"});
        itens.AppendRecord({2, "linha 1\r\nlinha 2\nlinha 3", "x"});
        grade.setModel(&modelo);
        grade.setColumnHidden(2, true);
        grade.horizontalHeader()->moveSection(1, 0);
        aplicacao.DadosRevenda.DirArquivos = Folder() + "/arquivos";
        aplicacao.DadosRevenda.DirArquivosExportacao = Folder();
    }

    Dataset itens{{{"ITEM", FieldType::Integer, 0, "Item"},
                   {"DESCRICAO", FieldType::Text, 0, "Descrição"},
                   {"NOTA", FieldType::Text, 0, "Nota"}}};
    DatasetModel modelo{itens};
    QTableView grade;
    ScriptedPrompts prompts;
};

TEST_F(GridText, WritesTheVisibleColumnsInTheirOrderEachValueKeptToItsCell)
{
    EXPECT_TRUE(ExportaTexto::GeraTexto(grade, aplicacao, "itens", aplicacao.DadosRevenda.DirArquivos, "csv"));
    EXPECT_EQ(FromWindows1252(ReadFile(Folder() + "/itens.csv")),
              "Descrição;Item;\r\nPneu aro 15;1;\r\nlinha 1 linha 2 linha 3;2;\r\n");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Arquivo Texto [" + Folder() + "/itens.csv] gerado."));

    itens.Close();
    EXPECT_TRUE(ExportaTexto::GeraTexto(grade, aplicacao, "vazio"));
    EXPECT_EQ(ReadFile(Folder() + "/vazio.txt"), "Descri\xe7\xe3o;Item;\r\n");
}

TEST_F(GridText, AFolderThatDoesNotExistIsReported)
{
    EXPECT_FALSE(ExportaTexto::GeraTexto(grade, aplicacao, "itens", Folder() + "/nao/existe", ""));
    EXPECT_THAT(prompts.TakeTexts().join("").toStdString(), StartsWith("O diretório para geração do arquivo"));
}

TEST_F(GridText, AnInvalidReportDateIsToldEveryOtherTime)
{
    TDatePicker data;
    data.QLineEdit::setText("  /  /    ");
    EXPECT_FALSE(ExportaTexto::PeriodoOK(data));
    data.SetDate({2024, 3, 5});
    EXPECT_TRUE(ExportaTexto::PeriodoOK(data));
    data.QLineEdit::setText("31/02/2024");
    EXPECT_FALSE(ExportaTexto::PeriodoOK(data));
    EXPECT_FALSE(ExportaTexto::PeriodoOK(data));
    EXPECT_FALSE(ExportaTexto::PeriodoOK(data));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Data da geração inválida.", "Data da geração inválida."));
}

} // namespace
