#include "components/grids/sample_grid.h"
#include "platform/error.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QToolTip>

using testing::ElementsAre;

class GridInput : public SampleGrid
{
protected:
    GridInput() { ShowActive(grid); }
};

TEST_F(GridInput, FocusAndCurrentRecordFollowEachOther)
{
    QSignalSpy sorted(&view, &GridView::SortingChanged);
    ClickAt(grid.HeaderRect("NOME"));
    EXPECT_EQ(Codes(), "24135");
    EXPECT_EQ(grid.FocusedLine(), 2);
    Press(grid, Qt::Key_Down);
    EXPECT_EQ(CurrentCode(), 3);
    Press(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(CurrentCode(), 2);
    sales.Last();
    EXPECT_EQ(grid.FocusedLine(), 4);
    SaveScreenshot(grid, "grid_flat");

    ClickAt(grid.HeaderRect("TIPO"));
    ClickAt(grid.HeaderRect("TIPO"));
    ClickAt(grid.HeaderRect("VALOR"), Qt::ShiftModifier);
    EXPECT_EQ(Codes(), "42351");
    ClickAt(grid.HeaderRect("TIPO"), Qt::ControlModifier);
    EXPECT_EQ(Codes(), "43251");
    EXPECT_EQ(sorted.size(), 5);
}

TEST_F(GridInput, TypingFindsFiltersAndSearches)
{
    Type(grid, "c");
    Type(*grid.FindEdit(), "osta");
    EXPECT_EQ(Codes(), "12345");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Codes() == "45"; }));
    EXPECT_EQ(CurrentCode(), 4);

    Type(*grid.FilterEdit("TIPO"), "nov");
    EXPECT_EQ(Codes(), "5");
    EXPECT_EQ(CurrentCode(), 5);
    grid.Synchronize();
    SaveScreenshot(grid, "grid_filtered");
    Click(Child(grid, "btnLimpaFiltro"));
    Press(*grid.FindEdit(), Qt::Key_Escape);
    EXPECT_EQ(Codes(), "12345");
    EXPECT_EQ(grid.FilterEdit("TIPO")->text(), "");

    ClickAt(grid.CellRect(3, "NOME"));
    Type(grid, "alvaro d");
    EXPECT_EQ(CurrentCode(), 2);
    EXPECT_EQ(grid.ColumnTexts("SEL").count("Sim"), 1);
}

TEST_F(GridInput, TicksAndNumbersArePostedAtOnce)
{
    ClickAt(grid.CellRect(1, "SEL"));
    EXPECT_EQ(sales.RowAt(1)["SEL"], Value("S"));
    ClickAt(grid.CellRect(2, "NOME"));
    Press(grid, Qt::Key_Space);
    EXPECT_EQ(sales.RowAt(2)["SEL"], Value("N"));

    ClickAt(grid.CellRect(2, "VALOR"));
    Type(grid, "1");
    QLineEdit& editor = Child<QLineEdit>(grid, "edtCelula");
    Type(editor, ".234,5");
    Press(editor, Qt::Key_Down);
    EXPECT_EQ(grid.CellText(2, "VALOR"), "1.234,50");
    EXPECT_EQ(CurrentCode(), 4);
    EXPECT_EQ(sales.State(), DatasetState::Browse);
    EXPECT_EQ(grid.FooterTexts().last(), "3.930,00");

    Press(grid, Qt::Key_F2);
    Retype(editor, "abc");
    Press(editor, Qt::Key_Return);
    EXPECT_EQ(prompts.TakeTexts().size(), 1);
    EXPECT_TRUE(editor.isVisible());
    Press(editor, Qt::Key_Escape);
    EXPECT_EQ(grid.CellText(3, "VALOR"), "-5,00");

    Type(grid, "7");
    grid.FindEdit()->setFocus();
    EXPECT_EQ(grid.CellText(3, "VALOR"), "7,00");
}

TEST_F(GridInput, RefusedAndReadOnlyChangesLeaveTheRecord)
{
    sales.On(DatasetEvent::BeforePost, [] { throw Error("Recusado"); });
    ClickAt(grid.CellRect(0, "SEL"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Recusado"));
    EXPECT_EQ(grid.CellText(0, "SEL"), "Não");
    EXPECT_EQ(sales.State(), DatasetState::Browse);

    view.Change([](ViewDefinition& it) { it.options.editable = false; });
    ClickAt(grid.CellRect(0, "SEL"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre());

    sales.Edit();
    sales["NOME"].Set("Outro");
    ClickAt(grid.CellRect(3, "NOME"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Recusado"));
    EXPECT_EQ(grid.FocusedLine(), 0);
}

TEST_F(GridInput, HeadersMoveResizeGroupAndHide)
{
    Drag(grid.HeaderRect("VALOR").center(), grid.HeaderRect("CODIGO").center() - QPoint(10, 0));
    EXPECT_THAT(grid.HeaderTexts(), ElementsAre("Sel.", "Valor", "Código", "Cliente", "Tipo", "Data Venda"));
    EXPECT_TRUE(view.Definition().sorting.empty());

    const QRect name = grid.HeaderRect("NOME");
    const QPoint edge(name.right(), name.center().y());
    Drag(edge, edge + QPoint(40, 0));
    EXPECT_EQ(grid.HeaderRect("NOME").width(), name.width() + 40);

    view.Change([](ViewDefinition& it) { it.options.groupFooters = GroupFooters::Always; });
    Drag(grid.HeaderRect("TIPO").center(), QPoint(200, -10));
    EXPECT_EQ(grid.LineTexts().first(), "Tipo: Novo");
    ClickAt(grid.ExpanderRect(0));
    EXPECT_EQ(Codes(), "24");
    QCoreApplication::processEvents();
    SaveScreenshot(grid, "grid_grouped");
    Click(Child(grid, "btnDesagrupaColuna"));
    EXPECT_EQ(Codes(), "12345");

    const QRect first = grid.HeaderRect("SEL");
    ClickAt(QRect(0, first.top(), first.left(), first.height()));
    QMenu& menu = Child<QMenu>(grid, "mnuColunas");
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&Child<QAction>(menu, "DATA")).center());
    EXPECT_TRUE(menu.isVisible());
    SaveScreenshot(menu, "grid_columns");
    EXPECT_THAT(grid.HeaderTexts(), ElementsAre("Sel.", "Valor", "Código", "Cliente", "Tipo"));
}

TEST_F(GridInput, CopiesTheCellOrTheSelectedRows)
{
    ClickAt(grid.CellRect(3, "NOME"));
    Press(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "bruno Costa");
    Press(grid, Qt::Key_Down, Qt::ShiftModifier);
    Press(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Sel.\tCódigo\tCliente\tTipo\tData Venda\tValor\n"
                                                 "Não\t4\tbruno Costa\tUsado\t\t-5,00\n"
                                                 "Não\t5\tZélia Costa\tNovo\t31/12/2023\t1.000,00\n");
}

TEST_F(GridInput, DoubleClickEnterAndEscapeReachTheWindow)
{
    QString clicked;
    QObject::connect(&view, &GridView::RowDoubleClicked,
                     [&](const GridRow& row, const QString& field) { clicked = field + row["CODIGO"].AsString(); });
    QTest::mouseDClick(grid.Viewport(), Qt::LeftButton, {}, grid.CellRect(2, "NOME").center());
    EXPECT_EQ(clicked, "NOME3");

    QStringList keys;
    QObject::connect(&grid, &GridWidget::EnterPressed, [&] { keys << "enter " + QString::number(CurrentCode()); });
    QObject::connect(&grid, &GridWidget::EscapePressed, [&] { keys << "escape"; });
    Press(grid, Qt::Key_Return);
    Press(grid, Qt::Key_Escape);
    Type(*grid.FindEdit(), "zelia");
    Press(*grid.FindEdit(), Qt::Key_Return);
    EXPECT_THAT(keys, ElementsAre("enter 3", "escape", "enter 5"));
}

TEST_F(GridInput, ScrollsToTheFocusAndTellsWhatIsCut)
{
    for (int code = 6; code <= 500; ++code)
        sales.AppendRow({"N", code, "Comércio <b> de Peças e Acessórios"});
    view.SetColumnWidth("NOME", 80);
    const QPoint firstLine = grid.CellRect(0, "NOME").center();

    QWheelEvent wheel(firstLine, {}, {}, {0, -240}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.Viewport(), &wheel);
    QTest::mouseClick(grid.Viewport(), Qt::LeftButton, {}, firstLine);
    EXPECT_EQ(CurrentCode(), 1 + 2 * QApplication::wheelScrollLines());

    sales.Last();
    grid.Synchronize();
    QTest::mouseClick(grid.Viewport(), Qt::LeftButton, {}, firstLine);
    EXPECT_THAT(CurrentCode(), testing::AllOf(testing::Gt(480), testing::Lt(500)));

    QHelpEvent help(QEvent::ToolTip, firstLine, grid.Viewport()->mapToGlobal(firstLine));
    QApplication::sendEvent(grid.Viewport(), &help);
    EXPECT_TRUE(QToolTip::text().contains("Comércio &lt;b&gt; de Peças e Acessórios"));
}
