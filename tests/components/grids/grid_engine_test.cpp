#include "components/grids/sample_grid.h"
#include "components/grids/view_layout.h"

using testing::ElementsAre;

using GridEngine = SampleGrid;

TEST_F(GridEngine, FindsWordsPhrasesAndColumns)
{
    const std::pair<QString, QString> cases[] = {{"silva", "13"},        {"SILVA joao", "1"},
                                                 {"\"da silva\"", "1"},  {"costa -usado", "5"},
                                                 {"+-5", "4"},           {"+costa +novo", "5"},
                                                 {"tipo:o", "12345"},    {"cli:z", "5"},
                                                 {"-nome:silva", "245"}, {"\"data venda\":2023", "5"},
                                                 {"1.500,5", "1"},       {"10:30", ""},
                                                 {" - \"", "12345"},     {"sim", ""}};
    for (const auto& [text, codes] : cases) {
        view.SetFindText(text);
        EXPECT_EQ(Codes(), codes) << text.toStdString();
    }
}

TEST_F(GridEngine, FilterRowAndItsExpressionPassTheSameRows)
{
    const std::tuple<QString, QString, QString> cases[] = {
        {"NOME", "silva", "13"},         {"NOME", "d'á", "2"},
        {"NOME", "j%silva", "1"},        {"NOME", "' or 1=1", ""},
        {"TIPO", "<>novo", "24"},        {"CODIGO", "3", "3"},
        {"VALOR", ">=1.000", "15"},      {"VALOR", "1500,5", "1"},
        {"VALOR", ">", "12345"},         {"DATA", "01/03/2024", "3"},
        {"DATA", "<=01/03/2024", "235"}, {"DATA", "<>01/03/2024", "1245"}};
    for (const auto& [field, text, codes] : cases) {
        SCOPED_TRACE(text.toStdString());
        view.SetColumnFilter(field, text);
        EXPECT_EQ(Codes(), codes);
        sales.SetFilter(view.FilterExpression().toUpper(), Qt::CaseInsensitive);
        view.SetColumnFilter(field, {});
        EXPECT_EQ(Codes(), codes);
        sales.SetFilter({});
    }
}

TEST_F(GridEngine, FiltersByWhatTheCellsShow)
{
    view.SetDisplayText("CODIGO", [](const GridRow& row) { return QString("edcba").mid(row.index, 1); });
    view.SetSorting({{"CODIGO"}});
    EXPECT_EQ(grid.PassingRows(), std::vector({4, 3, 2, 1, 0}));

    view.SetColumnFilter("CODIGO", "c");
    view.SetColumnFilter("DATA", "03/20");
    EXPECT_EQ(view.FilterExpression(), "");
    view.SetColumnFilter("VALOR", "30,25");
    EXPECT_EQ(Codes(), "c");
    EXPECT_EQ(view.FilterDescription(), "(Código contém c) e (Data Venda contém 03/20) e (Valor igual a 30,25)");
}

TEST_F(GridEngine, SortsByTypeAndKeepsTiesInOrder)
{
    const std::pair<std::vector<SortKey>, QString> cases[] = {{{{"NOME"}}, "24135"},
                                                              {{{"DATA"}}, "45231"},
                                                              {{{"VALOR", Qt::DescendingOrder}}, "15234"},
                                                              {{{"TIPO", Qt::DescendingOrder}}, "24135"},
                                                              {{{"tipo"}, {"VALOR"}}, "35142"}};
    for (const auto& [keys, codes] : cases) {
        view.SetSorting(keys);
        EXPECT_EQ(Codes(), codes);
    }
}

TEST_F(GridEngine, TotalsFollowGroupsAndFilters)
{
    view.Change([](ViewDefinition& it) {
        it.Column("DATA").visible = false;
        it.grouping = {{"TIPO"}, {"SEL"}};
        it.options.groupFooters = GroupFooters::WhenExpanded;
    });
    view.SetRowFilter([](const GridRow& row) { return row["CODIGO"] != Value(5); });
    grid.ExpandLine(8, false);
    grid.ExpandLine(1, false);
    EXPECT_THAT(grid.LineTexts(), ElementsAre("Tipo: Novo", "Sel.: Não", "Sel.: Sim", "3 | Maria Silva | 30,25",
                                              " | TOTAL Sim | 30,25", " | TOTAL Novo | 1.530,75", "Tipo: Usado"));
    EXPECT_THAT(grid.FooterTexts(), ElementsAre("4", "TOTAL GERAL", "1.725,75"));

    view.Change([](ViewDefinition& it) { it.options.groupFooters = GroupFooters::Always; });
    grid.ExpandGroups(false);
    EXPECT_THAT(grid.LineTexts(),
                ElementsAre("Tipo: Novo", " | TOTAL Novo | 1.530,75", "Tipo: Usado", " | TOTAL Usado | 195,00"));
}

TEST_F(GridEngine, CurrentRecordLeavesARowThatAFilterHides)
{
    view.SetRowFilter([](const GridRow& row) { return !row["SEL"].AsBoolean(); });
    grid.FocusLine(1);
    sales.Edit();
    sales["SEL"].Set("S");
    sales.Post();
    grid.Synchronize();
    EXPECT_EQ(CurrentCode(), 4);

    // Code may still walk over the hidden ones.
    sales.Prior();
    EXPECT_EQ(grid.FocusedLine(), -1);
    EXPECT_EQ(CurrentCode(), 3);
}

TEST_F(GridEngine, OutlivesItsDataset)
{
    auto other = std::make_unique<Dataset>();
    other->CopyFrom(sales);
    view.SetDataset(other.get());
    ShowActive(grid);
    other->ClearFields();
    EXPECT_EQ(grid.LineCount(), 0);
    other.reset();
    grid.grab();
    EXPECT_EQ(grid.FocusedLine(), -1);
}

TEST_F(GridEngine, LayoutKeepsTheUsersChoicesOnly)
{
    ViewDefinition changed = view.Definition();
    changed.MoveColumn("VALOR", "CODIGO", false);
    changed.Column("NOME").width = 222;
    changed.Column("DATA").visible = false;
    changed.Column("VALOR").footer.format = "0";
    changed.sorting = {{"VALOR", Qt::DescendingOrder}};
    changed.grouping = {{"TIPO"}};
    changed.filters["NOME"] = "<CONFIGURACAO>\n";
    changed.options.groupFooters = GroupFooters::Always;
    const QByteArray stored = StoreLayout(changed);
    EXPECT_FALSE(stored.contains('<'));

    ViewDefinition restored = view.Definition();
    ASSERT_TRUE(RestoreLayout(restored, stored + "<CONFIGURACAO>\r\n"));
    EXPECT_TRUE(restored == changed);

    ViewDefinition later = view.Definition();
    later.columns.push_back({.field = "NOVA"});
    later.Column("NOME").caption = "Comprador";
    std::erase_if(later.columns, [](const GridColumn& column) { return column.field == "TIPO"; });
    ASSERT_TRUE(RestoreLayout(later, stored));
    EXPECT_FALSE(later.Column("NOVA").visible);
    EXPECT_EQ(later.Column("NOME").caption, "Comprador");
    EXPECT_TRUE(later.grouping.empty());

    for (const QByteArray& foreign : {QByteArray(), QByteArray("\x06\x00xyz", 5), stored.left(90),
                                      StoreLayout({.columns = {{.field = "OUTRA"}}})}) {
        EXPECT_FALSE(RestoreLayout(restored, foreign));
        EXPECT_TRUE(restored == changed);
    }
}
