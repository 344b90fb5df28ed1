#include "components/grids/export/grid_export.h"
#include "components/grids/grid_widget.h"
#include "components/grids/read_back.h"
#include "platform/data/dataset.h"
#include "support/gui.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

GridColumn Sum(const QString& field, const QString& caption, const QString& band = {})
{
    return {.field = field,
            .caption = caption,
            .band = band,
            .format = ",0.00",
            .footer = {SummaryKind::Sum, ",0.00"},
            .groupFooter = {SummaryKind::Sum, ",0.00"}};
}

} // namespace

/// Sellers grouped by formula, their rules, and under each rule its documents in the view of the rule's type, all
/// from datasets linked by key fields.
class GridLevels : public testing::Test
{
protected:
    GridLevels()
    {
        sellers.AppendRow({"COMISSÃO VENDAS", 10, "Ana Lúcia", 150.0});
        sellers.AppendRow({"COMISSÃO VENDAS", 20, "Bruno", 7.5});
        rules.AppendRow({10, 1, "V", "Veículos novos", 120.0});
        rules.AppendRow({10, 2, "P", "Peças", 30.0});
        rules.AppendRow({20, 2, "P", "Peças", 7.5});
        vehicles.AppendRow({10, 1, "Direta", "Frota Sul", 70.0});
        vehicles.AppendRow({10, 1, "Normal", "José Araújo", 30.0});
        vehicles.AppendRow({10, 1, "Direta", "Locadora Leste", 20.0});
        parts.AppendRow({10, 2, "Oficina Dois Irmãos", 30.0});
        parts.AppendRow({20, 2, "Auto Peças Cruz", 7.5});
        for (Dataset* dataset : {&sellers, &rules, &vehicles, &parts})
            dataset->First();

        summary.SetDataset(&sellers);
        rulesView.SetDataset(&rules);
        vehiclesView.SetDataset(&vehicles);
        partsView.SetDataset(&parts);
        summary.LinkDetail(rulesView, "VENDEDOR", "VENDEDOR");
        rulesView.LinkDetails(
            [this](const GridRow& rule) { return rule["TIPO_REGRA"] == Value("P") ? &partsView : &vehiclesView; },
            "VENDEDOR;COD_REGRA", "VENDEDOR;COD_REGRA");
        grid.resize(900, 600);
    }

    ScriptedPrompts prompts;
    Dataset sellers{
        {{"DES_COMISSAO"}, {"VENDEDOR", FieldType::Integer}, {"NOME"}, {"TOTAL_SALARIO", FieldType::Float}}};
    Dataset rules{{{"VENDEDOR", FieldType::Integer},
                   {"COD_REGRA", FieldType::Integer},
                   {"TIPO_REGRA"},
                   {"DES_REGRA"},
                   {"TOTAL_COMISSAO", FieldType::Float}}};
    Dataset vehicles{{{"VENDEDOR", FieldType::Integer},
                      {"COD_REGRA", FieldType::Integer},
                      {"DES_TIPO_VENDA"},
                      {"CLIENTE"},
                      {"VAL_COMISSAO", FieldType::Float}}};
    Dataset parts{{{"VENDEDOR", FieldType::Integer},
                   {"COD_REGRA", FieldType::Integer},
                   {"CLIENTE"},
                   {"VAL_COMISSAO", FieldType::Float}}};

    GridWidget grid;
    GridView& summary = grid.AddView({.name = "vwResumo",
                                      .bands = {{"Fórmula", false}, {"Vendedores"}, {"Totais"}},
                                      .columns = {{.field = "DES_COMISSAO", .caption = "Fórmula", .band = "Fórmula"},
                                                  {.field = "VENDEDOR", .caption = "Vendedor", .band = "Vendedores"},
                                                  {.field = "NOME", .caption = "Nome", .band = "Vendedores"},
                                                  Sum("TOTAL_SALARIO", "Comissão Total", "Totais")},
                                      .grouping = {{"DES_COMISSAO"}},
                                      .options = {.footer = true, .groupFooters = GroupFooters::Always}});
    GridView& rulesView = grid.AddView(
        {.name = "vwRegraComissao",
         .columns = {{"COD_REGRA", "Regra"}, {"DES_REGRA", "Descrição"}, Sum("TOTAL_COMISSAO", "Comissão")},
         .options = {.footer = true}});
    GridView& vehiclesView =
        grid.AddView({.name = "vwAnaliticoVeiculo",
                      .bands = {{"Vendas"}},
                      .columns = {{.field = "DES_TIPO_VENDA", .caption = "Tipo Venda", .band = "Vendas"},
                                  {.field = "CLIENTE",
                                   .caption = "Cliente",
                                   .band = "Vendas",
                                   .footer = {.kind = SummaryKind::Text, .text = "TOTAL GERAL"},
                                   .groupFooter = {.kind = SummaryKind::GroupValue, .text = "TOTAL "}},
                                  Sum("VAL_COMISSAO", "Valor Comissão", "Vendas")},
                      .grouping = {{"DES_TIPO_VENDA"}},
                      .options = {.footer = true, .groupFooters = GroupFooters::Always}});
    GridView& partsView = grid.AddView({.name = "vwAnaliticoPecas",
                                        .bands = {{"Vendas"}},
                                        .columns = {{.field = "CLIENTE", .caption = "Cliente", .band = "Vendas"},
                                                    Sum("VAL_COMISSAO", "Valor Comissão", "Vendas")},
                                        .options = {.footer = true}});
};

TEST_F(GridLevels, ThreeLevelsEachWithItsOwnBandsGroupsAndFooters)
{
    ShowActive(grid);
    EXPECT_TRUE(grid.ExpandDetails(true));
    SaveScreenshot(grid, "grid_commission_levels");
    EXPECT_THAT(grid.LineTexts(),
                ElementsAre("Fórmula: COMISSÃO VENDAS", "10 | Ana Lúcia | 150,00", "Regra | Descrição | Comissão",
                            "1 | Veículos novos | 120,00", "Vendas", "Cliente | Valor Comissão", "Tipo Venda: Direta",
                            "Frota Sul | 70,00", "Locadora Leste | 20,00", "TOTAL Direta | 90,00", "Tipo Venda: Normal",
                            "José Araújo | 30,00", "TOTAL Normal | 30,00", "TOTAL GERAL | 120,00", "2 | Peças | 30,00",
                            "Vendas", "Cliente | Valor Comissão", "Oficina Dois Irmãos | 30,00", " | 30,00",
                            " |  | 150,00", "20 | Bruno | 7,50", "Regra | Descrição | Comissão", "2 | Peças | 7,50",
                            "Vendas", "Cliente | Valor Comissão", "Auto Peças Cruz | 7,50", " | 7,50", " |  | 7,50",
                            " |  | 157,50"));
    EXPECT_THAT(grid.FooterTexts(), ElementsAre("", "", "157,50"));

    // The focus on a document makes it, its rule and its seller the current records.
    ASSERT_TRUE(grid.FocusLine(25));
    EXPECT_EQ(&grid.ActiveView(), &partsView);
    EXPECT_EQ(parts["CLIENTE"].AsString(), "Auto Peças Cruz");
    EXPECT_EQ(rules["VENDEDOR"].AsInteger(), 20);
    EXPECT_EQ(sellers["NOME"].AsString(), "Bruno");

    // Columns come and go at run time, and rows follow their datasets.
    vehiclesView.SetColumnVisible("VAL_COMISSAO", false);
    vehicles.Last();
    vehicles.Edit();
    vehicles["DES_TIPO_VENDA"].Set("Normal");
    vehicles.Post();
    EXPECT_THAT(grid.LineTexts().mid(6, 7),
                ElementsAre("Tipo Venda: Direta", "Frota Sul", "TOTAL Direta", "Tipo Venda: Normal", "José Araújo",
                            "Locadora Leste", "TOTAL Normal"));
    EXPECT_EQ(&grid.ActiveView(), &partsView);
}

TEST_F(GridLevels, ExportAndPrintTakeEveryLevelExpanded)
{
    QTemporaryDir folder;
    ExportGridToExcel(grid, folder.filePath("comissao.xls"), {.expand = true});
    EXPECT_THAT(XlsRows(folder.filePath("comissao.xls")),
                ElementsAre("#Planilha", "Vendedores||Totais", "Vendedor|Nome|Comissão Total",
                            "Fórmula: COMISSÃO VENDAS", ">10.0|Ana Lúcia|150.0", ">>|Regra|Descrição|Comissão",
                            ">>|1.0|Veículos novos|120.0", ">>>||Vendas", ">>>||Cliente|Valor Comissão",
                            ">>>||Tipo Venda: Direta", ">>>>||Frota Sul|70.0", ">>>>||Locadora Leste|20.0",
                            ">>>||TOTAL Direta|90.0", ">>>||Tipo Venda: Normal", ">>>>||José Araújo|30.0",
                            ">>>||TOTAL Normal|30.0", ">>>||TOTAL GERAL|120.0", ">>|2.0|Peças|30.0", ">>>||Vendas",
                            ">>>||Cliente|Valor Comissão", ">>>||Oficina Dois Irmãos|30.0", ">>>|||30.0", ">>|||150.0",
                            ">20.0|Bruno|7.5", ">>|Regra|Descrição|Comissão", ">>|2.0|Peças|7.5", ">>>||Vendas",
                            ">>>||Cliente|Valor Comissão", ">>>||Auto Peças Cruz|7.5", ">>>|||7.5", ">>|||7.5",
                            "||157.5", "||157.5"));

    GridReport report{.expand = {.closedGroups = true, .closedDetails = true}, .bands = false};
    SetStandardPage(report, {.title = "Comissões de março", .user = "ANA"});
    const QStringList page = PrintedLines(grid, report);
    EXPECT_THAT(page,
                testing::IsSupersetOf({"Comissões de março", "Fórmula: COMISSÃO VENDAS", "10 Ana Lúcia 150,00",
                                       "TOTAL Direta 90,00", "TOTAL GERAL 120,00", "Auto Peças Cruz 7,50", "157,50"}));
    EXPECT_FALSE(page.contains("Vendas"));

    // The print dialog offers the document's name as the PDF's file name: a "/" would make it a missing folder.
    SetStandardPage(report, {.title = "Vendas - 01/11/2026 a 30/11/2026"});
    QPrinter printer;
    SetUpPrinter(printer, report);
    EXPECT_EQ(printer.docName(), "Vendas - 01-11-2026 a 30-11-2026");
}
