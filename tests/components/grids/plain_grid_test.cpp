#include "components/grids/plain/db_grid_qel.h"
#include "platform/data/dataset.h"
#include "platform/files.h"
#include "support/gui.h"
#include "support/printers.h"
#include "support/seams.h"
#include "support/test_database.h"

#include <QAbstractItemModelTester>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

using testing::ElementsAre;

/// A plain grid of sales in the window "frmPlano", for user 3.
class PlainGrid : public testing::Test
{
protected:
    PlainGrid()
    {
        sales.AppendRow({false, 1, "João da Silva", 1500.5, 2});
        sales.AppendRow({false, 2, "Álvaro; D'Ávila", 200.0, 1});
        sales.AppendRow({false, 3, "Maria Silva", 30.25, 3});
        sales.First();
        window.setObjectName("frmPlano");
        Open(grid);
    }

    void Open(TDBGridQEL& shown)
    {
        shown.setObjectName("grdVendas");
        shown.GridSelecao = true;
        shown.SQLConnection = &database.Db();
        shown.Usuario = 3;
        shown.setParent(&window);
        window.layout()->addWidget(&shown);
        shown.SetDataset(sales);
    }

    void RightClickTitle(const QString& field, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView& titles = *grid.horizontalHeader();
        const int section = sales[field].Index();
        const QPoint at(titles.sectionViewportPosition(section) + titles.sectionSize(section) / 2, titles.height() / 2);
        QTest::mouseClick(titles.viewport(), Qt::RightButton, modifiers, at);
        QCoreApplication::processEvents();
    }

    QStringList Titles(TDBGridQEL& shown) const
    {
        QStringList titles;
        for (const ColunaDaGrade& column : shown.Colunas())
            titles << column.titulo;
        return titles;
    }

    TestDatabase database;
    ScriptedPrompts prompts;
    Dataset sales{{{"SEL", FieldType::Boolean},
                   {"CODIGO", FieldType::Integer, 0, "Código"},
                   {"NOME", FieldType::Text, 40, "Cliente"},
                   {"VALOR", FieldType::Float, 0, "Valor"},
                   {.name = "NOME_ORD", .type = FieldType::Integer, .visible = false}}};
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    TDBGridQEL grid;
};

TEST_F(PlainGrid, ColumnsAreStoredWholeAndComeBack)
{
    ShowActive(window);
    EXPECT_TRUE(grid.estado_gravado);
    EXPECT_FALSE(grid.nao_ordena);
    prompts.texts = {"Cliente \"D'Ávila\""};
    RightClickTitle("NOME");
    EXPECT_TRUE(grid.nao_ordena);
    RightClickTitle("NOME", Qt::ControlModifier);
    EXPECT_EQ(grid.FixedCols(), 4);
    EXPECT_THAT(database.Rows("select NOME_UNIT, NOME_GRID, NOME_CAMPO, POSICAO, FIXO, TITULO_CAMPO"
                              " from GER_USUARIO_GRID where USUARIO = 3 order by POSICAO"),
                ElementsAre("FRMPLANO|GRDVENDAS|SEL|0|S|SEL", "FRMPLANO|GRDVENDAS|CODIGO|1|S|Código",
                            "FRMPLANO|GRDVENDAS|NOME|2|S|Cliente \"D'Ávila\"", "FRMPLANO|GRDVENDAS|VALOR|3|N|Valor"));

    // A refused save leaves what was stored.
    prompts.texts = {QString(201, 'x')};
    RightClickTitle("VALOR");
    EXPECT_FALSE(grid.GravaEstado());
    EXPECT_EQ(database.Rows("select TITULO_CAMPO from GER_USUARIO_GRID where NOME_CAMPO = 'VALOR'"),
              QStringList{"Valor"});

    TDBGridQEL again;
    Open(again);
    EXPECT_FALSE(again.estado_gravado);
    grid.hide();
    again.show();
    EXPECT_TRUE(again.estado_gravado);
    EXPECT_THAT(Titles(again), ElementsAre("SEL", "Código", "Cliente \"D'Ávila\"", "Valor"));
    EXPECT_EQ(again.FixedCols(), 4);
    EXPECT_FALSE(again.nao_ordena);
    again.horizontalHeader()->resizeSection(sales["VALOR"].Index(), 90);
    EXPECT_TRUE(again.nao_ordena);
}

TEST_F(PlainGrid, SortsMarksAndExportsThroughItsModel)
{
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ShowActive(window);
    sales.Next();
    QHeaderView& titles = *grid.horizontalHeader();
    QTest::mouseClick(titles.viewport(), Qt::LeftButton, {},
                      {titles.sectionViewportPosition(sales["NOME"].Index()) + 5, titles.height() / 2});
    EXPECT_EQ(sales.IndexFieldNames(), "NOME_ORD");
    EXPECT_EQ(grid.model()->headerData(sales["NOME"].Index(), Qt::Horizontal).toString(), "Cliente[*]");
    EXPECT_EQ(sales["CODIGO"].AsInteger(), 2);

    grid.MarcarTodos();
    EXPECT_EQ(sales["CODIGO"].AsInteger(), 2);
    EXPECT_EQ(grid.model()->index(2, 0).data(Qt::CheckStateRole), Qt::Checked);
    grid.DesMarcarTodos();
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::CheckStateRole), Qt::Unchecked);

    QTemporaryDir folder;
    sales.Edit();
    sales["SEL"].Set(true);
    sales.Post();
    {
        const NextDialog choose([&](QWidget& dialog) {
            Retype(Child<QLineEdit>(dialog, "edtArquivo"), folder.filePath("vendas.txt"));
            static_cast<QDialog&>(dialog).accept();
        });
        Press(grid, Qt::Key_E, Qt::ShiftModifier);
    }
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre(QString("Arquivo Texto [%1] gerado.").arg(folder.filePath("vendas.txt"))));
    EXPECT_EQ(QString::fromLatin1(ReadFile(folder.filePath("vendas.txt"))),
              QString(";Código;Cliente;Valor\r\n"
                      "X;2;Álvaro D'Ávila;200\r\n;1;João da Silva;1500,5\r\n;3;Maria Silva;30,25\r\n"));
}
