#include "components/grids/chart/grid_chart.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "platform/data/dataset.h"
#include "services/support/test_services.h"
#include "services/ui/ajudantes_grade.h"
#include "support/gui.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QScreen>
#include <QTemporaryDir>

using namespace testing;

namespace {

struct AjudantesGrade : Test, TestServices
{
    AjudantesGrade()
    {
        LogIn();
        veiculos.Open();
        veiculos.AppendRecord({"V1", "Onix", 10.0});
        veiculos.AppendRecord({"V2", "Uno", 20.0});
        grade
            .AddView({.name = "tvVeiculos", .columns = {{.field = "VEICULO"}, {.field = "MODELO"}, {.field = "VALOR"}}})
            .SetDataset(&veiculos);
    }

    GridView& Vista() { return grade.RootView(); }

    ScriptedPrompts prompts;
    Dataset veiculos{{{.name = "VEICULO"}, {.name = "MODELO"}, {.name = "VALOR", .type = FieldType::Float}}};
    GridWidget grade;
};

} // namespace

TEST_F(AjudantesGrade, AViewsLayoutIsKeptPerUserUnderItsNumber)
{
    Vista().SetSorting({{"MODELO", Qt::DescendingOrder}});
    Vista().SetColumnVisible("VALOR", false);
    GravaPadraoGrid(db.Db(), 1, "frmEstoque", Vista(), 2, " ");
    EXPECT_EQ(db.Rows("select USUARIO, NOME_UNIT, NOME_GRID, CONTADOR, DES_CONFIGURACAO from GER_GRID_USUARIO"),
              QStringList{"1|FRMESTOQUE|TVVEICULOS|2|CONFIGURAÇÃO PADRÃO"});
    GravaPadraoGrid(db.Db(), 1, "frmEstoque", Vista(), 2, "por modelo");
    EXPECT_EQ(db.Rows("select DES_CONFIGURACAO from GER_GRID_USUARIO"), QStringList{"POR MODELO"});

    Vista().SetSorting({});
    Vista().SetColumnVisible("VALOR", true);
    RestauraPadraoGrid(db.Db(), 1, "FRMESTOQUE", Vista(), 7);
    EXPECT_TRUE(Vista().Definition().sorting.empty());
    RestauraPadraoGrid(db.Db(), 1, "frmestoque", Vista(), 2);
    EXPECT_FALSE(Vista().Definition().FindColumn("VALOR")->visible);
    const std::optional<TIndiceGrade> indice = RetornarIndiceCxGridQEL(Vista());
    ASSERT_TRUE(indice);
    EXPECT_EQ(indice->campo, "MODELO");
    EXPECT_EQ(indice->ascDesc, "D");
    Vista().SetSorting({{"MODELO", Qt::DescendingOrder}, {"VEICULO", Qt::AscendingOrder}});
    EXPECT_EQ(RetornarIndiceCxGridQEL(Vista())->campo, "MODELO");
    Vista().SetSorting({});
    EXPECT_FALSE(RetornarIndiceCxGridQEL(Vista()));
}

TEST_F(AjudantesGrade, ASavedQueryIsPublishedToEveryLoginOrToNone)
{
    AddUser(2, "BIA");
    AddUser(3, "CAIO");
    db.Run(R"(
        insert into GER_DEFAULT (EMPRESA, REVENDA, FORMULARIO, USUARIO, CONTADOR, CONFIGURACAO, TITULO)
            values (1, 1, 'FRMESTOQUE', 1, 3, 'edtA||1;;', 'Estoque novo');
        insert into GER_DEFAULT (EMPRESA, REVENDA, FORMULARIO, USUARIO, CONTADOR, CONFIGURACAO, TITULO)
            values (1, 1, 'FRMESTOQUE', 3, 1, 'outra', 'Dele');
    )");
    const auto copias = [&] {
        return db.Rows("select USUARIO, CONTADOR, CONFIGURACAO, TITULO from GER_DEFAULT where USUARIO > 1"
                       " order by USUARIO, CONTADOR");
    };

    EXPECT_TRUE(PlublicaConsultaCxGrid(conexao, {"BIA", "CAIO"}, "FRMESTOQUE", 3));
    EXPECT_EQ(copias(), QStringList({"2|1|edtA||1;;|Estoque novo", "3|1|outra|Dele", "3|2|edtA||1;;|Estoque novo"}));

    EXPECT_FALSE(PlublicaConsultaCxGrid(conexao, {"BIA", "NINGUEM"}, "FRMESTOQUE", 3));
    EXPECT_FALSE(PlublicaConsultaCxGrid(conexao, {"BIA"}, "FRMESTOQUE", 9));
    EXPECT_EQ(copias().size(), 3);
}

TEST_F(AjudantesGrade, TheGridGoesToAWorkbookThatOpensOnlyForThoseWithTheRight)
{
    const QTemporaryDir pasta;
    RecordingLauncher launcher;
    ExportaGridExcel(conexao, pasta.filePath("estoque"), grade, true);
    EXPECT_TRUE(QFile::exists(pasta.filePath("estoque.xls")));
    EXPECT_TRUE(launcher.opened.isEmpty());

    Grant(1, {269});
    ExportaGridExcel(conexao, pasta.filePath("estoque.xls"), grade, true);
    EXPECT_EQ(launcher.opened.size(), 1);
    ExportaGridExcel(conexao, pasta.filePath("estoque.xls"), grade, false);
    EXPECT_EQ(launcher.opened.size(), 1);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    // With no program for it the user is told where the workbook went.
    launcher.succeeds = false;
    ExportaGridExcel(conexao, pasta.filePath("estoque"), grade, true);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Não há programa para abrir a planilha. Ela foi gravada em "
                                                 + pasta.filePath("estoque.xls") + "."));
}

TEST_F(AjudantesGrade, SmallHelpers)
{
    Dataset planilha;
    CriaDatasetPlanilhaExcel(planilha);
    GravaDatasetPlanilhaExcel(planilha, {.workSheet = "Resumo", .celula = "B2", .valor = "10", .negrito = true});
    GravaDatasetPlanilhaExcel(planilha, {.workSheet = "Resumo", .celula = "A1", .valor = "Título"});
    EXPECT_THROW(GravaDatasetPlanilhaExcel(planilha, {.workSheet = "Resumo", .celula = "B2"}), Error);
    planilha.First();
    EXPECT_EQ(planilha["CELULA"].AsString(), "A1");
    EXPECT_EQ(planilha.RecordCount(), 2);

    const struct
    {
        double dias;
        QColor cor;
    } cores[] = {{15.9, Qt::black}, {16, Qt::gray}, {31, Qt::darkCyan}, {61, Qt::blue}, {91, Qt::red}};
    for (const auto& [dias, cor] : cores)
        EXPECT_EQ(CorDiasEstoque(dias), cor) << dias;

    GridChart grafico({.categoryField = "MODELO",
                       .series = {{.name = "VENDAS_VLR", .field = "VALOR"},
                                  {.name = "VENDAS_QTD_MES", .field = "VALOR"},
                                  {.name = "MARGEM_PER", .field = "VALOR"}}},
                      veiculos);
    const auto visiveis = [&] {
        QStringList nomes;
        for (const ChartSeries& serie : grafico.Definition().series)
            if (serie.visible)
                nomes << serie.name;
        return nomes;
    };
    ConfiguraGrafico(grafico, 1);
    EXPECT_EQ(visiveis(), QStringList{"VENDAS_QTD_MES"});
    ConfiguraGrafico(grafico, 7);
    EXPECT_EQ(visiveis(), QStringList{"VENDAS_QTD_MES"});
    ConfiguraGrafico(grafico, 3);
    EXPECT_EQ(visiveis().size(), 3);
}

TEST_F(AjudantesGrade, TheGridIsPreviewedOnTheStandardPage)
{
    bool visto = false;
    {
        NextDialog previa([&](QWidget& janela) {
            SaveScreenshot(janela, "imprime_grid");
            visto = true;
        });
        ImprimeGridGrafico(grade, nullptr, "Estoque de veículos", "ANA", "1 - Auto Teste", "1 - Matriz",
                           {"Período: 03/2024", "", "Somente novos"});
    }
    EXPECT_TRUE(visto);

    // The first three filter lines keep their place even when empty; an empty fourth or fifth takes none.
    const struct
    {
        QStringList filtros;
        QStringList esquerda;
        qsizetype linhaDoTitulo;
    } casos[] = {
        {{"Período: 03/2024", "", "Somente novos"}, {"Período: 03/2024", "", "Somente novos"}, 2},
        {{"", "", "", "Loja 2", ""}, {"", "", "", "Loja 2"}, 3},
        {{"A", "B", "C", "", "E"}, {"A", "B", "C", "E"}, 3},
    };
    for (const auto& caso : casos) {
        const GridReport pagina = PaginaGridGrafico("Estoque", "ANA", "1 - Auto Teste", "1 - Matriz", caso.filtros);
        EXPECT_EQ(pagina.header.left.mid(2), caso.esquerda) << caso.filtros.join('|').toStdString();
        EXPECT_EQ(pagina.header.center.indexOf("Estoque"), caso.linhaDoTitulo);
        EXPECT_EQ(pagina.footer.right, QStringList{"ANA"});
    }
}

TEST_F(AjudantesGrade, TheFunctionsOfAListAndALegendShowInDialogs)
{
    db.Run(R"(
        insert into GER_FUNCAO (FUNCAO, DES_FUNCAO) values (197, 'Comissões');
        insert into GER_FUNCAO (FUNCAO, DES_FUNCAO) values (269, 'Abrir planilhas exportadas');
        insert into GER_FUNCAO (FUNCAO, DES_FUNCAO) values (300, 'Outra');
    )");
    {
        NextDialog dialogo([](QWidget& janela) {
            SaveScreenshot(janela, "funcoes");
            EXPECT_EQ(janela.windowTitle(), "Direitos necessários");
            EXPECT_THAT(Child<GridWidget>(janela, "grdFuncoes").LineTexts(),
                        ElementsAre("197 | Comissões", "269 | Abrir planilhas exportadas"));
            Click(Child(janela, "btnOK"));
        });
        MostraGrigFuncoes(conexao, "269,197", "Direitos necessários");
    }
    EXPECT_THROW(MostraGrigFuncoes(conexao, "197) or (1=1", "x"), ConversionError);

    // A window in a corner of the screen, whose legend shows in its middle and then no longer in the window.
    QWidget janela;
    janela.setGeometry(0, 0, 320, 200);
    auto* painel = new QLabel("Até 15 dias: preto\nDe 16 a 30 dias: cinza\nDe 31 a 60 dias: verde-azulado", &janela);
    painel->setObjectName("pnlLegenda");
    painel->setMargin(8);
    ShowActive(janela);
    ASSERT_TRUE(painel->isVisible());
    {
        NextDialog dialogo([](QWidget& legenda) {
            SaveScreenshot(legenda, "legenda");
            EXPECT_EQ(legenda.windowTitle(), "Cores");
            EXPECT_TRUE(Child<QLabel>(legenda, "pnlLegenda").isVisible());
            const QPoint meio = legenda.screen()->availableGeometry().center();
            EXPECT_LE((legenda.geometry().center() - meio).manhattanLength(), 4)
                << legenda.geometry().x() << "," << legenda.geometry().y();
        });
        AbreFormLegenda("Cores", *painel);
    }
    EXPECT_EQ(painel->parentWidget(), &janela);
    EXPECT_FALSE(painel->isVisibleTo(&janela));
}
