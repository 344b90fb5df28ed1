#include "components/grids/export/grid_export.h"
#include "components/grids/read_back.h"
#include "components/grids/sample_grid.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QTemporaryDir>

using testing::ElementsAre;

class GridExport : public SampleGrid
{
protected:
    QString PathOf(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(GridExport, ExcelKeepsTypesAccentsGroupsAndTotals)
{
    view.Change([](ViewDefinition& it) {
        it.grouping = {{"TIPO"}};
        it.options.groupFooters = GroupFooters::Always;
    });
    grid.ExpandGroups(false);
    ExportGridToExcel(grid, PathOf("vendas.xls"), {.sheetName = "Vendas: março"});
    EXPECT_THAT(XlsRows(PathOf("vendas.xls")),
                ElementsAre("#Vendas março", "Sel.|Código|Cliente|Data Venda|Valor", "Tipo: Novo",
                            "->Não|1.0|João da Silva|2024-03-15|1500.5", "->Sim|3.0|Maria Silva|2024-03-01|30.254",
                            "->Não|5.0|Zélia Costa|2023-12-31|1000.0", "||TOTAL Novo||2530.754", "Tipo: Usado",
                            "->Não|2.0|Álvaro D'Ávila|2024-02-20|200.0", "->Não|4.0|bruno Costa||-5.0",
                            "||TOTAL Usado||195.0", "|5.0|TOTAL GERAL||2725.754"));

    ExportGridToExcel(grid, PathOf("texto.xls"), {.expand = true, .native = false});
    EXPECT_THAT(XlsRows(PathOf("texto.xls")),
                testing::IsSupersetOf({">Não|1|João da Silva|15/03/2024|1.500,50", "|5|TOTAL GERAL||2.725,75"}));
}

TEST_F(GridExport, RowsBeyondASheetGoOnInTheNextOne)
{
    struct Sale
    {
        double amount;
    };
    std::vector<Sale> many(70000);
    for (size_t row = 0; row < many.size(); ++row)
        many[row].amount = double(row);
    std::vector<const Sale*> items;
    for (const Sale& sale : many)
        items.push_back(&sale);

    GridWidget big;
    GridView& amounts = big.AddView({.columns = {{.field = "VALOR", .caption = "Valor", .footer = {SummaryKind::Sum}}},
                                     .options = {.footer = true}});
    amounts.SetSource(std::make_shared<ListSource<Sale>>(QList<SourceField>{{"VALOR", ValueType::Float}}, items,
                                                         [](const Sale& it, int) { return Value(it.amount); }));
    ExportGridToExcel(big, PathOf("muitas.xls"), {.sheetName = "Vendas"});
    EXPECT_THAT(XlsRows(PathOf("muitas.xls"), 2),
                ElementsAre("#Vendas", "Valor", "0.0", "...", "65534.0", "#Vendas (2)", "Valor", "65535.0", "...",
                            "2449965000.0"));
}

TEST_F(GridExport, FailureLeavesTheFormerFile)
{
    SaveFile(PathOf("vendas.xls"), "anterior");
    for (int column = 0; column < 260; ++column)
        view.AddColumn({.field = "NOME", .caption = QString::number(column)});
    EXPECT_THROW(ExportGridToExcel(grid, PathOf("vendas.xls")), Error);
    EXPECT_EQ(ReadFile(PathOf("vendas.xls")), "anterior");

    SaveFile(PathOf("pasta"), "um arquivo");
    EXPECT_THROW(ExportGridToCsv(grid, PathOf("pasta/vendas.csv")), Error);
}

TEST_F(GridExport, CsvAndHtmlHoldWhatTheGridShows)
{
    view.SetColumnFilter("TIPO", "usado");
    ExportGridToCsv(grid, PathOf("vendas.csv"));
    EXPECT_EQ(ReadFile(PathOf("vendas.csv")),
              QString("\"Sel.\";\"Código\";\"Cliente\";\"Tipo\";\"Data Venda\";\"Valor\"\r\n"
                      "\"Não\";\"2\";\"Álvaro D'Ávila\";\"Usado\";\"20/02/2024\";\"200,00\"\r\n"
                      "\"Não\";\"4\";\"bruno Costa\";\"Usado\";\"\";\"-5,00\"\r\n"
                      "\"\";\"2\";\"TOTAL GERAL\";\"\";\"\";\"195,00\"\r\n")
                  .toLatin1());

    sales.First();
    sales.Edit();
    sales["NOME"].Set("<b>Peças & \"Cia\"</b>");
    sales.Post();
    view.SetColumnFilter("TIPO", "");
    ExportGridToHtml(grid, PathOf("vendas.html"));
    const QString html = QString::fromUtf8(ReadFile(PathOf("vendas.html")));
    EXPECT_TRUE(html.contains("<td>&lt;b&gt;Peças &amp; &quot;Cia&quot;&lt;/b&gt;</td>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<td class=\"right\">2.725,75</td>"));
}

/// Texts are stored once each, in records that a long list overflows; a text may straddle two of them.
TEST_F(GridExport, ManyLongTextsReadBackWhole)
{
    struct Note
    {
        QString text;
    };
    std::vector<Note> notes;
    for (int row = 0; row < 3000; ++row)
        notes.push_back({QString("Observação nº %1 ").arg(row).repeated(1 + row % 23)});
    std::vector<const Note*> items;
    for (const Note& note : notes)
        items.push_back(&note);
    GridWidget texts;
    texts.AddView({.columns = {{"TEXTO", "Texto"}}})
        .SetSource(std::make_shared<ListSource<Note>>(QList<SourceField>{{"TEXTO"}}, items,
                                                      [](const Note& it, int) { return Value(it.text); }));
    ExportGridToExcel(texts, PathOf("textos.xls"));
    const QStringList sheet = XlsRows(PathOf("textos.xls"));
    ASSERT_EQ(sheet.size(), 3002);
    for (int row = 0; row < 3000; ++row)
        ASSERT_EQ(sheet[row + 2], notes[row].text) << row;
}
