#include "components/grids/export/grid_export.h"
#include "components/grids/read_back.h"
#include "components/grids/sample_grid.h"
#include "platform/files.h"

#include <QTemporaryDir>

using testing::ElementsAre;

namespace {

struct Document
{
    QString client;
    double amount;
};

using Documents = ListSource<Document>;

/// Sales, their rules in a linked dataset, and under each rule structs in a view chosen by its type.
class GridDetails : public SampleGrid
{
protected:
    GridDetails()
    {
        rules.AppendRow({1, "V", "Veículos novos"});
        rules.AppendRow({3, "P", "Peças de balcão"});
        rules.AppendRow({1, "P", "Acessórios"});
        rules.AppendRow({1, "A", "Agendamentos"});
        rulesView.SetDataset(&rules);
        view.LinkDetail(rulesView, "CODIGO", "VENDA");
        rulesView.SetDetails([this](const GridRow& rule) -> GridDetail {
            if (rule["TIPO"] == Value("V"))
                return {&vehicles, DocumentRows()};
            return rule["TIPO"] == Value("P") ? GridDetail{&parts, DocumentRows(), {"VALOR"}} : GridDetail();
        });
        view.SetRowFilter([](const GridRow& row) { return row["CODIGO"] <= Value(3); });
        view.Change([](ViewDefinition& it) {
            it.bands = {{"Venda"}, {"Totais"}};
            it.columns = {{.field = "CODIGO", .caption = "Código", .band = "Venda"},
                          {.field = "VALOR", .caption = "Valor", .band = "Totais", .format = ",0.00"},
                          {.field = "NOME", .caption = "Nome", .band = "Venda"}};
            it.options = {};
        });
    }

    std::shared_ptr<RowSource> DocumentRows() const
    {
        std::vector<const Document*> items;
        for (const Document& document : documents)
            items.push_back(&document);
        return std::make_shared<Documents>(
            QList<SourceField>{{"CLIENTE"}, {"VALOR", ValueType::Float, ",0.00"}}, items,
            [](const Document& it, int field) { return field == 0 ? Value(it.client) : Value(it.amount); });
    }

    const std::vector<Document> documents{{"Transportes Aurora", 1000.1}, {"Padaria Central", 0.2}};
    Dataset rules{{{"VENDA", FieldType::Integer}, {"TIPO"}, {"REGRA"}}};
    GridView& rulesView = grid.AddView({.name = "vwRegras", .columns = {{"REGRA", "Regra"}}});
    GridView& vehicles = grid.AddView(
        {.name = "vwVeiculos",
         .columns = {{"CLIENTE", "Cliente"}, {.field = "VALOR", .caption = "Valor", .footer = {SummaryKind::Sum}}},
         .options = {.footer = true}});
    GridView& parts = grid.AddView({.name = "vwPecas", .columns = {{"CLIENTE", "Comprador"}, {"VALOR", "Valor"}}});
};

} // namespace

TEST_F(GridDetails, EachMasterRowOpensItsOwnViewAndRows)
{
    ShowActive(grid);
    ClickAt(grid.ExpanderRect(0));
    Press(grid, Qt::Key_Down);
    Press(grid, Qt::Key_Plus);
    ClickAt(grid.ExpanderRect(7));
    EXPECT_THAT(grid.LineTexts(),
                ElementsAre("1 | João da Silva | 1.500,50", "Regra", "Veículos novos", "Cliente | Valor",
                            "Transportes Aurora | 1.000,10", "Padaria Central | 0,20", " | 1.000,30", "Acessórios",
                            "Comprador", "Transportes Aurora", "Padaria Central", "Agendamentos",
                            "2 | Álvaro D'Ávila | 200,00", "3 | Maria Silva | 30,25"));
    EXPECT_FALSE(grid.LineAt(11).IsExpandable());
    EXPECT_FALSE(grid.LineAt(12).IsExpandable());
    SaveScreenshot(grid, "grid_levels");
}

TEST_F(GridDetails, FocusMovesEveryMasterAndSurvivesChanges)
{
    grid.ExpandDetails(true);
    ASSERT_TRUE(grid.FocusLine(grid.LineCount() - 1));
    EXPECT_EQ(CurrentCode(), 3);
    EXPECT_EQ(rules["REGRA"].AsString(), "Peças de balcão");
    EXPECT_EQ(&grid.ActiveView(), &parts);

    view.SetSorting({{"CODIGO", Qt::DescendingOrder}});
    parts.SetSorting({{"CLIENTE"}});
    EXPECT_EQ(grid.FocusedLine(), 4);
    EXPECT_EQ(Documents::ItemOf(*grid.FocusedRow()).client, "Padaria Central");

    rules.Delete();
    EXPECT_EQ(grid.FocusedLine(), 0);
    EXPECT_FALSE(grid.LineAt(0).IsExpandable());
    rules.AppendRecord({3, "A", "Nova"});
    EXPECT_EQ(grid.CellText(2, "REGRA"), "Nova");
}

TEST_F(GridDetails, ExpandingAllCanBeStopped)
{
    EXPECT_FALSE(grid.ExpandDetails(true, [](int done, int total) { return done < total - 1; }));
    EXPECT_THAT(grid.ColumnTexts("REGRA"), ElementsAre("Veículos novos", "Acessórios", "Agendamentos"));
    EXPECT_TRUE(grid.ExpandDetails(false));
    EXPECT_EQ(grid.LineCount(), 3);
}

TEST_F(GridDetails, WalkingEverythingPreparesViewsAndLeavesTheScreen)
{
    QStringList prepared;
    QObject::connect(&grid, &GridWidget::ViewFirstShown, [&](GridView& shown) {
        prepared << shown.objectName();
        shown.SetSorting({{"VALOR"}});
    });
    ShowActive(grid);
    EXPECT_THAT(prepared, ElementsAre("vwVendas"));

    const std::vector<GridLine> lines = grid.AllLines({.closedGroups = true, .closedDetails = true});
    EXPECT_THAT(prepared, ElementsAre("vwVendas", "vwRegras", "vwPecas", "vwVeiculos"));
    ASSERT_EQ(lines.size(), 21U);
    EXPECT_THAT(TextsOf(lines[0]), ElementsAre("Venda", "Totais"));
    EXPECT_EQ(CellsOf(lines[0])[0].span, 2);
    EXPECT_EQ(CellAt(lines[13], 1).value, Value(0.2));
    EXPECT_EQ(lines[13].depth, 2);
    EXPECT_EQ(std::ranges::count_if(lines, &GridLine::onScreen), 5);
    EXPECT_EQ(grid.LineCount(), 3);
}

/// Closed on screen, the details are folded away in the workbook and printed when the report asks.
TEST_F(GridDetails, FilesAndPaperCarryEveryLevel)
{
    QTemporaryDir folder;
    ShowActive(grid);
    ClickAt(grid.ExpanderRect(0));
    ExportGridToExcel(grid, folder.filePath("niveis.xls"));
    EXPECT_THAT(XlsRows(folder.filePath("niveis.xls")),
                ElementsAre("#Planilha", "Venda||Totais", "Código|Nome|Valor", "1.0|João da Silva|1500.5", ">|Regra",
                            ">|Veículos novos", "->>||Cliente|Valor", "->>||Transportes Aurora|1000.1",
                            "->>||Padaria Central|0.2", "->>|||1000.3000000000001", ">|Acessórios", "->>||Comprador",
                            "->>||Transportes Aurora", "->>||Padaria Central", ">|Agendamentos",
                            "2.0|Álvaro D'Ávila|200.0", "3.0|Maria Silva|30.254", "->|Regra", "->|Peças de balcão",
                            "->>||Comprador", "->>||Transportes Aurora", "->>||Padaria Central"));
    ExportGridToHtml(grid, folder.filePath("niveis.html"));
    const QString html = QString::fromUtf8(ReadFile(folder.filePath("niveis.html")));
    EXPECT_EQ(html.count("<td>Transportes Aurora</td>"), 3) << html.toStdString();
    EXPECT_TRUE(html.contains("<td>Peças de balcão</td>"));

    GridReport report{.expand = {.closedGroups = true, .closedDetails = true}};
    SetStandardPage(report, {.title = "Comissões de março", .user = "ANA", .company = "Revenda Aurora"});
    const QStringList page = PrintedLines(grid, report);
    EXPECT_THAT(page, testing::IsSupersetOf({"Comissões de março", "Venda Totais", "1 João da Silva 1.500,50",
                                             "Transportes Aurora 1.000,10", "1.000,30", "Peças de balcão", "Comprador",
                                             "ANA"}));
    EXPECT_EQ(page.count("Transportes Aurora"), 2);
}

TEST_F(GridDetails, SingleLineExportRepeatsTheMasterOnEachDetail)
{
    QTemporaryDir folder;
    ExportFlatGridToExcel(grid, folder.filePath("linhas.xls"));
    const QStringList sheet = XlsRows(folder.filePath("linhas.xls"));
    ASSERT_EQ(sheet.size(), 15);
    EXPECT_EQ(sheet[1], "Código|Valor|Nome|Regra|Cliente|Valor|Comprador|Valor");
    EXPECT_EQ(sheet[2], "1.0|1500.5|João da Silva|Veículos novos||1500.5||1500.5");
    // A third-level record goes with the root record's fields, not with those of the rule between them.
    EXPECT_EQ(sheet[8], "1.0|0.2|João da Silva||Padaria Central|0.2|Padaria Central|0.2");
    EXPECT_EQ(sheet[9], "2.0|200.0|Álvaro D'Ávila|||200.0||200.0");
    EXPECT_EQ(sheet[14], "5.0|1000.0|Zélia Costa|||1000.0||1000.0");
}
