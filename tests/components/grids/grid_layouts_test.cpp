#include "components/grids/bar/cx_db_grid_panel_qel.h"
#include "components/grids/chart/grid_chart.h"
#include "components/grids/export/xls_workbook.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "components/grids/layouts/stored_layouts.h"
#include "components/grids/read_back.h"
#include "components/grids/view_layout.h"
#include "core/support/test_context.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/gui.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QComboBox>
#include <QEnterEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

using testing::ElementsAre;

/// A window with a grid of sales and its bar, for user 7, over a private installation.
class GridLayouts : public testing::Test
{
protected:
    GridLayouts()
    {
        window.setObjectName("frmVendas");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(bar);
        sales.AppendRow({1, "João da Silva", 1500.5});
        sales.AppendRow({2, "Álvaro D'Ávila", 200.0});
        view.SetDataset(&sales);
        grid->Usuario = 7;
        grid->SQLConnection = &context.db.Db();
        bar->SetcxDBGridQEL(grid);
        window.resize(600, 300);
    }

    StoredLayouts Stored() { return {context.db, 7, "frmVendas", "vwVendas"}; }

    void Store(int number, const QByteArray& layout) { Stored().Write({number, "GUARDADA"}, layout); }

    QStringList Visible() const
    {
        QStringList fields;
        for (const GridColumn& column : view.Definition().columns)
            if (column.visible)
                fields << column.field;
        return fields;
    }

    TestContext context;
    ScriptedPrompts prompts;
    Dataset sales{{{"CODIGO", FieldType::Integer}, {"NOME"}, {"VALOR", FieldType::Float}}};
    QWidget window;
    TcxDBGridQEL* grid = new TcxDBGridQEL;
    TcxDBGridPanelQEL* bar = new TcxDBGridPanelQEL;
    GridView& view =
        grid->AddView({.name = "vwVendas", .columns = {{"CODIGO", "Código"}, {"NOME", "Cliente"}, {"VALOR", "Valor"}}});
};

TEST_F(GridLayouts, EachNumberIsOneRowWrittenAllOrNothing)
{
    ShowActive(window);
    EXPECT_TRUE(grid->RestauraPadraoGrid());
    view.SetColumnVisible("VALOR", false);
    EXPECT_TRUE(grid->GravaPadraoGrid());
    EXPECT_TRUE(grid->GravaPadraoGrid());
    grid->Contador = 5;
    EXPECT_TRUE(grid->GravaPadraoGrid());
    grid->Contador = 9;
    EXPECT_TRUE(grid->GravaPadraoGrid(true));
    EXPECT_THAT(context.db.Rows("select USUARIO, NOME_UNIT, NOME_GRID, CONTADOR, DES_CONFIGURACAO"
                                " from GER_GRID_USUARIO order by CONTADOR"),
                ElementsAre("7|FRMVENDAS|VWVENDAS|0|CONFIGURAÇÃO PADRÃO", "7|FRMVENDAS|VWVENDAS|5|VWVENDAS"));

    // A failed insert leaves the row that it was to replace, also inside a transaction that goes on.
    const QByteArray former = *Stored().Read(5);
    EXPECT_THROW(Stored().Write({5, QString(61, 'X')}, "novo"), Error);
    EXPECT_EQ(Stored().Read(5), former);
    Transaction outer(context.db);
    EXPECT_THROW(Stored().Write({5, QString(61, 'X')}, "novo"), Error);
    Store(6, "outra");
    outer.Commit();
    EXPECT_EQ(Stored().Read(5), former);
    EXPECT_EQ(Stored().Read(6), "outra");
}

TEST_F(GridLayouts, FirstShowAppliesLayoutZeroAndClearGoesBackToTheDesign)
{
    ViewDefinition saved = view.Definition();
    saved.columns.pop_back();
    saved.columns[1].width = 222;
    Store(DefaultLayout, StoreLayout(saved) + LayoutSettings{.header = Qt::red, .valueCaption = 2}.ToText().toLatin1());
    QSignalSpy restored(grid, &TcxDBGridQEL::AfterRestore);

    ShowActive(window);
    EXPECT_THAT(Visible(), ElementsAre("CODIGO", "NOME"));
    EXPECT_EQ(view.Definition().FindColumn("NOME")->width, 222);
    EXPECT_EQ(grid->Colors().header, QColor(Qt::red));
    EXPECT_EQ(grid->ConfigAuxiliar().valueCaption, 2);
    EXPECT_EQ(restored.size(), 1);

    grid->LimpaConfiguracao();
    EXPECT_THAT(Visible(), ElementsAre("CODIGO", "NOME", "VALOR"));
    EXPECT_EQ(grid->ConfigAuxiliar(), LayoutSettings());
    grid->repaint();
    EXPECT_EQ(restored.size(), 1);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre());
}

TEST_F(GridLayouts, BrokenLayoutIsReportedOnceAndTheDesignStays)
{
    Store(DefaultLayout, StoreLayout(view.Definition()).replace("true", "false")
                             + "<CONFIGURACAO>\r\n<COR-BKG-TITULO>azul</COR-BKG-TITULO>\r\n</CONFIGURACAO>\r\n");
    ShowActive(window);
    grid->repaint();
    grid->Synchronize();
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Erro ao restaurar a configuração padrão da grade!\n"
                            "Erro ao restaurar as configurações da grade!\n'azul' não é uma cor válida."));
    EXPECT_THAT(Visible(), ElementsAre("CODIGO", "NOME", "VALOR"));

    Store(DefaultLayout, "{\"estranho\": 1}\n");
    EXPECT_TRUE(grid->RestauraPadraoGrid());
    EXPECT_THAT(Visible(), ElementsAre("CODIGO", "NOME", "VALOR"));
}

TEST_F(GridLayouts, BarExportsAndPrintsOnlyWithTheRightsInEitherLanguage)
{
    const FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30, 45)));
    RecordingLauncher launcher;
    QTemporaryDir folder;
    context.aplicacao.DadosRevenda.DirArquivosExportacao = folder.path();
    grid->ArqExcelExporta = "/tmp/ignorado.xls";
    ShowActive(window);
    for (const int idioma : {Portuguese, Spanish}) {
        grid->Idioma = idioma;
        Click(Child(*bar, "btnExcel"));
        Click(Child(*bar, "btnHTML"));
        Click(Child(*bar, "btnImprimir"));
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Usuário não possui permissão (339) para utilizar esta opção.",
                                                     "Usuário não possui permissão (339) para utilizar esta opção.",
                                                     "Usuário não possui permissão (340) para utilizar esta opção."));
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    grid->Idioma = Portuguese;
    context.db->Execute("insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (7, 339)");
    Click(Child(*bar, "btnExcel"));
    const QString written = folder.filePath("ArquivoExportação_24031510203045.xls");
    ASSERT_THAT(launcher.opened, ElementsAre(QUrl::fromLocalFile(written)));
    EXPECT_THAT(XlsRows(written), testing::Contains("2.0|Álvaro D'Ávila|200.0"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre());

    // A Spanish bar asks where; cancelling keeps the file that it proposed.
    grid->Idioma = Spanish;
    prompts.files = {std::nullopt};
    Click(Child(*bar, "btnHTML"));
    EXPECT_EQ(prompts.filesAsked.last().caption, "Exportación de Archivo HTML");
    EXPECT_TRUE(QFile::exists(folder.filePath("ArchivoExportación.html")));

    context.db->Execute("insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (7, 340)");
    bool previewed = false;
    {
        const NextDialog preview([&](QWidget& dialog) { previewed = dialog.objectName() == "frmVisualizarImpressao"; });
        Click(Child(*bar, "btnImprimir"));
    }
    EXPECT_TRUE(previewed);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre());
}

TEST_F(GridLayouts, BarTurnsToCsvOnlyBeyondASheetAndRenamesOnlyTheFile)
{
    struct Sale
    {
        int code;
    };
    std::vector<Sale> many(XlsWorkbook::RowsPerSheet + 1);
    std::vector<const Sale*> items;
    for (Sale& sale : many)
        items.push_back(&(sale = {int(items.size())}));
    const auto setRows = [&] {
        view.SetSource(std::make_shared<ListSource<Sale>>(QList<SourceField>{{"CODIGO", ValueType::Integer}}, items,
                                                          [](const Sale& it, int) { return Value(it.code); }));
    };
    setRows();
    context.db->Execute("insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (7, 339)");
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("dados.xls");
    grid->ArqExcelExporta = folder.filePath("dados.xls/vendas.xls");
    RecordingLauncher launcher;
    ShowActive(window);

    Click(Child(*bar, "btnExcel"));
    const QString csv = folder.filePath("dados.xls/vendas.csv");
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Quantidade de registros excede o limite de 65.536 para exportação em XLS. O arquivo de "
                            "exportação será gerado em CSV.",
                            QString("Arquivo [%1] gerado com sucesso!").arg(csv)));
    const QByteArray text = ReadFile(csv);
    EXPECT_EQ(text.count('\n'), XlsWorkbook::RowsPerSheet + 2);
    EXPECT_TRUE(text.endsWith("\"65536\";\"\";\"\"\r\n"));
    EXPECT_TRUE(launcher.opened.isEmpty());

    items.pop_back();
    setRows();
    Click(Child(*bar, "btnExcel"));
    EXPECT_THAT(XlsRows(grid->ArqExcelExporta, 1),
                ElementsAre("#Planilha", "Código|Cliente|Valor", "...", "65534.0", "#Planilha (2)",
                            "Código|Cliente|Valor", "...", "65535.0"));
}

TEST_F(GridLayouts, BarLayoutItemsSayWhatFailed)
{
    ShowActive(window);
    QToolButton& save = Child<QToolButton>(*bar, "btnSalvarConf");
    Click(save);
    EXPECT_EQ(Stored().List().size(), 1);

    context.db->Execute("create exception E_LAYOUT_BLOQUEADO 'Layout bloqueado'");
    context.db->Execute("create trigger T_LAYOUT_BLOQUEADO for GER_GRID_USUARIO before update as"
                        " begin exception E_LAYOUT_BLOQUEADO; end");
    {
        const NextDialog choose([](QWidget& menu) {
            ASSERT_EQ(menu.actions().size(), 1);
            EXPECT_EQ(menu.actions()[0]->text(), "Gravar \"CONFIGURAÇÃO PADRÃO\"");
            menu.actions()[0]->trigger();
        });
        emit save.customContextMenuRequested({});
    }
    const QStringList shown = prompts.TakeTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Erro ao gravar as configurações da grade!\n")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Layout bloqueado"));

    grid->SQLConnection = nullptr;
    Click(save);
    Click(Child(*bar, "btnRestaurarConf"));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Não foi possível gravar a configuração!", "Não foi possível restaurar a configuração!"));
}

TEST_F(GridLayouts, TheMouseOverABarWithoutAGridSaysSo)
{
    ShowActive(window);
    QEnterEvent entra({1, 1}, {1, 1}, {1, 1});
    QApplication::sendEvent(bar, &entra);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre());

    TcxDBGridPanelQEL solta(&window);
    solta.move(300, 200);
    solta.show();
    QApplication::processEvents();
    prompts.TakeTexts();
    QApplication::sendEvent(&solta, &entra);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Grade não associada!"));
}

TEST_F(GridLayouts, LayoutWindowWritesLayoutZeroFirstAndKeepsItsName)
{
    ShowActive(window);
    view.SetColumnVisible("VALOR", false);
    {
        const NextDialog maintain([&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Configurações da Grade");
            EXPECT_FALSE(Child(dialog, "edtCodigo").isEnabled());
            EXPECT_TRUE(Child(dialog, "memAviso").isVisible());
            SaveScreenshot(dialog, "grid_layout_window");

            Click(Child(dialog, "nbInsert"));
            Retype(Child(dialog, "edtCodigo"), "3");
            Click(Child(dialog, "nbPost"));
            EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Necessário informar o campo [Descrição]!"));
            Retype(Child(dialog, "edtDescricao"), "Só códigos");
            Click(Child(dialog, "nbPost"));
            EXPECT_FALSE(Stored().Read(3)->contains("<CONFIGURACAO>"));
            EXPECT_FALSE(Child(dialog, "btnOutrasConfiguracoes").isEnabled());
            Click(Child(dialog, "btnAbrirConfiguracao"));
            EXPECT_TRUE(Child(dialog, "btnOutrasConfiguracoes").isEnabled());

            const NextDialog settings([&](QWidget& other) {
                EXPECT_FALSE(Child(other, "cbxLegendaValor").isVisibleTo(&other));
                Child<QComboBox>(other, "cbxSumarizacao").setCurrentIndex(1);
                SaveScreenshot(other, "grid_layout_settings");
                Click(Child(other, "btnAplicar"));
            });
            Click(Child(dialog, "btnOutrasConfiguracoes"));
            Click(Child(dialog, "nbPost"));
        });
        Click(Child(*bar, "btnConfiguracao"));
    }
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre());
    EXPECT_THAT(context.db.Rows("select CONTADOR, DES_CONFIGURACAO from GER_GRID_USUARIO order by CONTADOR"),
                ElementsAre("0|CONFIGURAÇÃO PADRÃO", "3|Só códigos"));
    EXPECT_EQ(view.Options().groupFooters, GroupFooters::Always);
    const QByteArray stored = *Stored().Read(3);
    EXPECT_TRUE(stored.contains("\"groupFooters\":\"always\""));
    EXPECT_TRUE(stored.contains("<CONFIGURACAO>"));
    EXPECT_TRUE(Stored().Read(DefaultLayout)->contains("<CONFIGURACAO>"));
    EXPECT_EQ(grid->Contador, 3);
    EXPECT_THAT(Visible(), ElementsAre("CODIGO", "NOME"));
}

TEST_F(GridLayouts, BarAsksBeforeExpandingManyRowsAndShowsTheChosenSeries)
{
    GridView& detail = grid->AddView({.name = "vwItens", .columns = {{"NOME", "Item"}}});
    view.LinkDetail(detail, "CODIGO", "CODIGO");
    detail.SetDataset(&sales);
    bar->TipoAgrupaExpande = teMasterDetail;
    view.Change([](ViewDefinition& it) { it.options.groupByBox = true; });
    for (int code = 3; code <= 51; ++code)
        sales.AppendRow({code, "Outra venda", 1.0});
    ShowActive(window);

    Click(Child(*bar, "btnDesagrupa"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre());
    EXPECT_EQ(grid->LineCount(), 51 * 3);
    sales.AppendRow({52, "Mais uma", 1.0});
    prompts.answers = {Button::No};
    Click(Child(*bar, "btnAgrupa"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Esta operação pode ser demorada!\nDeseja Prosseguir?"));
    EXPECT_EQ(grid->LineCount(), 51 * 3 + 1);

    Click(Child(*bar, "btnGrafico"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Gráfico não associado!"));
    GridChart chart({.name = "grfVendas",
                     .categoryField = "NOME",
                     .series = {{"VALOR_VLR", "VALOR", "Valor"}, {"CODIGO_PER", "CODIGO", "Código"}}},
                    sales);
    bar->Grafico = &chart;
    bar->TipoGrafico = gPercentuais;
    Click(Child(*bar, "btnGrafico"));
    EXPECT_EQ(grid->GraficoAtivo(), &chart);
    EXPECT_THAT(chart.AsTable()->HeaderTexts(), ElementsAre("NOME", "Código"));
}

TEST_F(GridLayouts, SimpleBarKeepsFourButtonsAndOffersTheWindowsGrids)
{
    const auto shown = [&] {
        QStringList names;
        for (const QToolButton* button : bar->findChildren<QToolButton*>())
            if (button->isVisibleTo(bar))
                names << button->objectName();
        return names;
    };
    bar->SetPanelSimples(true);
    EXPECT_THAT(shown(), ElementsAre("btnConfiguracao", "btnSalvarConf", "btnRestaurarConf", "btnGrafico"));

    auto* other = new TcxDBGridQEL;
    other->setObjectName("grdOutra");
    other->HelpKeyword = "Outras vendas";
    window.layout()->addWidget(other);
    bar->SetComponentePaiGrid(&window);
    EXPECT_THAT(shown(), ElementsAre("imgGrids", "btnConfiguracao", "btnSalvarConf", "btnRestaurarConf", "btnGrafico"));
    {
        const NextDialog choose([](QWidget& menu) {
            ASSERT_EQ(menu.actions().size(), 2);
            EXPECT_TRUE(menu.actions()[0]->isChecked());
            EXPECT_EQ(menu.actions()[1]->text(), "Outras vendas");
            menu.actions()[1]->trigger();
        });
        ShowActive(window);
        Click(Child(*bar, "imgGrids"));
    }
    EXPECT_EQ(bar->cxDBGridQEL(), other);
    EXPECT_EQ(bar->toolTip(), "Outras vendas");
}

TEST_F(GridLayouts, EachLevelGetsItsOwnLayoutWhenItFirstShows)
{
    GridView& detail = grid->AddView({.name = "vwItens", .columns = {{"NOME", "Item"}, {"VALOR", "Valor"}}});
    view.LinkDetail(detail, "CODIGO", "CODIGO");
    detail.SetDataset(&sales);
    ViewDefinition saved = detail.Definition();
    saved.columns.pop_back();
    StoredLayouts(context.db, 7, "frmVendas", "vwItens").Write({DefaultLayout, "PADRÃO"}, StoreLayout(saved));
    QSignalSpy restored(grid, &TcxDBGridQEL::AfterRestore);

    ShowActive(window);
    EXPECT_EQ(restored.size(), 1);
    grid->ExpandLine(0, true);
    grid->ExpandLine(3, true);
    grid->Synchronize();
    EXPECT_EQ(restored.size(), 2);
    EXPECT_THAT(grid->LineTexts(), ElementsAre("1 | João da Silva | 1500,5", "Item", "João da Silva",
                                               "2 | Álvaro D'Ávila | 200", "Item", "Álvaro D'Ávila"));

    ASSERT_TRUE(grid->FocusLine(2));
    EXPECT_EQ(&grid->ActiveView(), &detail);
    grid->LimpaConfiguracao();
    EXPECT_EQ(grid->LineTexts()[2], "João da Silva | 1500,5");
    EXPECT_EQ(restored.size(), 2);
}

TEST_F(GridLayouts, BarPrintsItsHeaderWithTheLogoInPortugueseOnly)
{
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QBuffer bytes(&bar->LogoTipo);
    bytes.open(QIODevice::WriteOnly);
    logo.save(&bytes, "PNG");
    bar->TituloRelatorio = "Vendas do mês";
    bar->DescEmpresa = "Revenda Aurora";
    bar->DescRevenda = "Aurora Veículos Ltda.";
    bar->NomeUsuario = "ANA";
    bar->TextoFootNotes = "Valores sujeitos a conferência.";
    EXPECT_THAT(bar->Relatorio().header.left,
                ElementsAre("[Image=0]", "Empresa: Revenda Aurora", "Revenda: Aurora Veículos Ltda."));

    const QStringList page = PrintedLines(*grid, bar->Relatorio());
    EXPECT_THAT(page, testing::IsSupersetOf({"Empresa: Revenda Aurora Página: 1", "Vendas do mês",
                                             "Valores sujeitos a conferência.", "ANA", "Código Cliente Valor",
                                             "2 Álvaro D'Ávila 200"}));

    grid->Idioma = Spanish;
    EXPECT_THAT(bar->Relatorio().header.left,
                ElementsAre("Empresa:  Revenda Aurora", "Sucursal: Aurora Veículos Ltda."));
}
