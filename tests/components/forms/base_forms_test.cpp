#include "../edits/edit_form.h"
#include "components/edits/check_list_box.h"
#include "components/edits/date_picker.h"
#include "components/forms/mnt_padrao.h"
#include "components/forms/mnt_padrao_ava_cx_grid.h"
#include "components/grids/grid_view.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "core/support/test_context.h"
#include "platform/data/provider.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

MATCHER_P(Contains, part, "")
{
    return arg.contains(part);
}

/// The shops of dealership 1.1, one row to the database at each post and deletion.
class BaseForms : public testing::Test, public TestContext
{
protected:
    BaseForms()
    {
        db.Run("create table MNT_LOJA (EMPRESA integer not null, REVENDA integer not null, CODIGO integer not null,"
               "                       NOME varchar(20) not null, primary key (EMPRESA, REVENDA, CODIGO));"
               "insert into MNT_LOJA values (1, 1, 1, 'Centro');"
               "insert into MNT_LOJA values (1, 1, 2, 'Norte');"
               "insert into MNT_LOJA values (2, 1, 9, 'Outra empresa');");
        Provider provedor = conexao.Provedor("select * from MNT_LOJA where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
                                             " order by CODIGO");
        provedor.keys = QStringList{"EMPRESA", "REVENDA", "CODIGO"};
        lojas.SetProvider(provedor);
        lojas.SetWriteThrough(true);
    }

    QStringList Gravadas() { return db.Rows("select CODIGO || ' ' || NOME from MNT_LOJA where EMPRESA = 1"); }

    /// Inserts, changes, has the database refuse and deletes, by keys alone, from whichever control has the focus.
    void MantemPeloTeclado(QWidget& form, QLineEdit& chave, QLineEdit& nome)
    {
        QStatusBar& barra = Child<QStatusBar>(form, "barMsg");
        Press(chave, Qt::Key_F3);
        EXPECT_EQ(barra.currentMessage(), "INSERINDO");
        EXPECT_TRUE(chave.hasFocus());
        Type(chave, "3");
        Type(nome, "Sul");
        Press(nome, Qt::Key_F2);
        EXPECT_THAT(Gravadas(), ElementsAre("1 Centro", "2 Norte", "3 Sul"));
        EXPECT_EQ(barra.currentMessage(), "");

        Retype(nome, "Sul Novo");
        EXPECT_EQ(barra.currentMessage(), "ALTERANDO");
        Press(nome, Qt::Key_F3);
        EXPECT_EQ(lojas.State(), DatasetState::Edit) << "F3 only inserts while browsing";
        Press(nome, Qt::Key_F2);
        EXPECT_THAT(Gravadas(), ElementsAre("1 Centro", "2 Norte", "3 Sul Novo"));

        // The database refuses a second shop 1; the record stays, to be mended or cancelled.
        Press(nome, Qt::Key_F3);
        EXPECT_TRUE(chave.hasFocus()) << "an insert begins at the key, wherever the focus was";
        Type(chave, "1");
        Type(nome, "Repetida");
        Press(nome, Qt::Key_F2);
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre(Contains("CODIGO = 1. Informe outro valor.")));
        EXPECT_EQ(lojas.State(), DatasetState::Insert);
        Press(nome, Qt::Key_F9);
        EXPECT_EQ(lojas.State(), DatasetState::Browse);
        EXPECT_TRUE(form.isVisible());

        // A new record goes before the one that was current: the order is now 3, 1, 2.
        Press(nome, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(chave.text(), "3");
        Press(nome, Qt::Key_Down);
        EXPECT_EQ(chave.text(), "1");
        prompts.answers << Button::Yes;
        Press(nome, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Excluir este registro?"));
        EXPECT_THAT(Gravadas(), ElementsAre("2 Norte", "3 Sul Novo"));
        Press(nome, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(chave.text(), "2");
        Press(nome, Qt::Key_Up);
        EXPECT_EQ(chave.text(), "3");
    }

    /// Closing with a record that the database refuses keeps the window on it; answering No lets it go.
    void FechaComRegistroPendente(QWidget& form, QLineEdit& chave, QWidget& primeiro)
    {
        Press(chave, Qt::Key_F3);
        Type(chave, "4");
        prompts.answers << Button::Yes;
        EXPECT_FALSE(form.close());
        EXPECT_THAT(prompts.TakeTexts(),
                    ElementsAre("Registro ainda não foi gravado. Deseja salvar ?", Contains("NOME")));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(lojas.State(), DatasetState::Insert);
        EXPECT_TRUE(primeiro.hasFocus());

        prompts.answers << Button::No;
        form.move(form.x(), 77);
        EXPECT_TRUE(form.close());
        EXPECT_THAT(Gravadas(), ElementsAre("2 Norte", "3 Sul Novo"));
        EXPECT_EQ(aplicacao.Exibicao.PosicaoFormGravada, form.y());
        EXPECT_EQ(aplicacao.Exibicao.PosicaoForm, 20);
    }

    ScriptedPrompts prompts;
    Dataset lojas;
};

/// Lays out and binds a shop's two controls; answers the list's columns.
std::vector<GridColumn> CamposDaLoja(QWidget* painel, QLineEdit* chave, QLineEdit* nome, Dataset& lojas)
{
    chave->setObjectName("edtChave");
    nome->setObjectName("edtNome");
    auto* campos = new QFormLayout(painel);
    campos->addRow("Código", chave);
    campos->addRow("Nome", nome);
    Bind(chave, lojas, "CODIGO");
    Bind(nome, lojas, "NOME");
    return {{.field = "CODIGO", .caption = "Código"}, {.field = "NOME", .caption = "Nome"}};
}

class TfrmMntLoja : public TfrmMntPadrao
{
public:
    explicit TfrmMntLoja(Dataset& lojas)
    {
        setObjectName("frmMntLoja");
        setWindowTitle("Manutenção de Lojas");
        FormCreate(lojas, CamposDaLoja(pnlCentral, edtChave, edtNome, lojas));
    }

    using TfrmMntPadrao::cxGrdMntPadrao;
    using TfrmMntPadrao::edtChave;
    QLineEdit* const edtNome = new QLineEdit;
};

TEST_F(BaseForms, SimpleFormKeepsItsRecordsByKeys)
{
    TfrmMntLoja form(lojas);
    ShowActive(form);
    EXPECT_TRUE(form.edtChave->hasFocus());
    EXPECT_THAT(form.cxGrdMntPadrao->ColumnTexts("NOME"), ElementsAre("Centro", "Norte"));
    SaveScreenshot(form, "mnt_padrao");

    MantemPeloTeclado(form, *form.edtChave, *form.edtNome);
    EXPECT_EQ(lojas["EMPRESA"].AsInteger(), 1);

    Press(*form.edtNome, Qt::Key_F8);
    EXPECT_EQ(QApplication::focusWidget(), form.cxGrdMntPadrao->FilterEdit("CODIGO"));

    FechaComRegistroPendente(form, *form.edtChave, *form.edtChave);
}

TEST_F(BaseForms, TypingIntoAnEmptyListInsertsFromTheKey)
{
    db.Run("delete from MNT_LOJA where EMPRESA = 1");
    TfrmMntLoja form(lojas);
    ShowActive(form);
    form.edtNome->setFocus();
    QTest::keyClicks(form.edtNome, "S");
    EXPECT_EQ(lojas.State(), DatasetState::Insert);
    EXPECT_TRUE(form.edtChave->hasFocus());
    prompts.answers << Button::No;
}

TEST_F(BaseForms, SimpleFormBeginsTheRecordAgainWhenTheKeysFocusEndedIt)
{
    /// An exit check of a window's own that gives the new record up.
    struct DesisteAoSair : QObject
    {
        explicit DesisteAoSair(Dataset& lojas) : lojas(lojas) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut && lojas.State() == DatasetState::Insert)
                lojas.Cancel();
            return false;
        }
        Dataset& lojas;
    } desiste(lojas);
    TfrmMntLoja form(lojas);
    ShowActive(form);
    form.edtNome->setFocus();
    form.edtNome->installEventFilter(&desiste);
    Press(*form.edtNome, Qt::Key_F3);
    EXPECT_EQ(lojas.State(), DatasetState::Insert);
    EXPECT_TRUE(form.edtChave->hasFocus());
    EXPECT_EQ(Child<QStatusBar>(form, "barMsg").currentMessage(), "INSERINDO");
    prompts.answers << Button::No;
}

TEST_F(BaseForms, SimpleFormListSortsOnlyAsTheDatasetCan)
{
    lojas.AddCalculatedField({.name = "ROTULO", .type = FieldType::Text, .size = 30},
                             [](const Row& loja) { return loja["NOME"].AsString().right(2); });
    TfrmMntLoja form(lojas);
    GridView& lista = form.cxGrdMntPadrao->RootView();
    lista.Change([](ViewDefinition& vista) { vista.columns.push_back({.field = "ROTULO", .caption = "Rótulo"}); });
    ShowActive(form);

    lista.SetSorting({{.field = "ROTULO", .order = Qt::AscendingOrder}});
    EXPECT_TRUE(lista.Definition().sorting.empty());
    lista.SetSorting({{.field = "NOME", .order = Qt::DescendingOrder}});
    EXPECT_TRUE(lista.Definition().sorting.empty());
    EXPECT_THAT(form.cxGrdMntPadrao->ColumnTexts("NOME"), ElementsAre("Centro", "Norte"));

    // A calculated column filters only the list; a stored one, the dataset too.
    Type(*form.cxGrdMntPadrao->FilterEdit("ROTULO"), "te");
    form.cxGrdMntPadrao->Synchronize();
    EXPECT_THAT(form.cxGrdMntPadrao->ColumnTexts("NOME"), ElementsAre("Norte"));
    EXPECT_EQ(lojas.Filter(), "");
    Retype(*form.cxGrdMntPadrao->FilterEdit("ROTULO"), "");
    Type(*form.cxGrdMntPadrao->FilterEdit("NOME"), "cen");
    form.cxGrdMntPadrao->Synchronize();
    EXPECT_EQ(lojas.RecordCount(), 1);
    EXPECT_EQ(form.edtNome->text(), "Centro");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(BaseForms, SimpleFormEscapeClosesOnlyWhileBrowsing)
{
    TfrmMntLoja form(lojas);
    ShowActive(form);
    Retype(*form.edtNome, "Centro Velho");
    Press(*form.edtNome, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.edtNome->text(), "Centro");
    Press(*form.edtNome, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

class TfrmMntLojaAva : public TfrmMntPadraoAvaCxGrid
{
public:
    explicit TfrmMntLojaAva(Dataset& lojas)
    {
        setObjectName("frmMntLojaAva");
        setWindowTitle("Manutenção de Lojas");
        edtNomeCon->setObjectName("edtNomeCon");
        lstTipos->setObjectName("lstTipos");
        dtpDesde->setObjectName("dtpData");
        auto* filtro = new QFormLayout(pnlFiltro);
        filtro->addRow("Nome", edtNomeCon);
        filtro->addRow("Desde", dtpDesde);
        filtro->addRow("Tipos", lstTipos);
        PrimeiroCampoConsulta = edtNomeCon;
        FormCreate(lojas, CamposDaLoja(pnlCentral, edtChave, edtNome, lojas));
    }

    void btnProcurarClick() override
    {
        ++procuras;
        Cadastro().Source().sql = "select * from MNT_LOJA where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
                                  " and NOME starting with :NOME order by CODIGO";
        Cadastro().Source().parameters =
            Parameters::Named({{"EMPRESA", 1}, {"REVENDA", 1}, {"NOME", edtNomeCon->text()}});
        Cadastro().Open();
        MostraResultado();
    }

    using TfrmMntPadraoAvaCxGrid::btnProcurar;
    using TfrmMntPadraoAvaCxGrid::grdResultado;
    using TfrmMntPadraoAvaCxGrid::pgeConsulta;
    using TfrmMntPadraoAvaCxGrid::pgePrincipal;
    using TfrmMntPadraoAvaCxGrid::spdAgrupaClick;
    using TfrmMntPadraoAvaCxGrid::tabFiltro;
    using TfrmMntPadraoAvaCxGrid::tabManutencao;
    using TfrmMntPadraoAvaCxGrid::tabResultado;
    using TfrmMntPadraoAvaCxGrid::vwResultado;
    QLineEdit* const edtNomeCon = new QLineEdit;
    TDatePicker* const dtpDesde = new TDatePicker;
    TCheckListBox* const lstTipos = new TCheckListBox({"Própria", "Franquia"});
    QLineEdit* const edtChave = new QLineEdit;
    QLineEdit* const edtNome = new QLineEdit;
    int procuras = 0;
};

TEST_F(BaseForms, ConsultFormSearchesThenKeepsItsRecordsByKeys)
{
    TfrmMntLojaAva form(lojas);
    ShowActive(form);
    EXPECT_EQ(form.pgeConsulta->currentWidget(), form.tabFiltro);
    EXPECT_TRUE(form.edtNomeCon->hasFocus());
    EXPECT_FALSE(form.btnProcurar->isEnabled()) << "an empty date picker holds no value";

    // Enter searches, once something is filled in; on "Limpar" it clears instead.
    Type(*form.edtNomeCon, "N");
    EXPECT_TRUE(form.btnProcurar->isEnabled());
    SaveScreenshot(form, "mnt_padrao_ava_filtro");
    Press(Child(form, "btnLimpar"), Qt::Key_Return);
    EXPECT_EQ(form.edtNomeCon->text(), "");
    EXPECT_FALSE(form.btnProcurar->isEnabled());
    EXPECT_EQ(form.procuras, 0);
    EXPECT_TRUE(form.edtNomeCon->hasFocus());
    QStringList ordem;
    for (int tecla = 0; tecla < 4; ++tecla) {
        Press(*QApplication::focusWidget(), Qt::Key_Tab);
        ordem << QApplication::focusWidget()->objectName();
    }
    EXPECT_THAT(ordem, ElementsAre("dtpData", "lstTipos", "btnLimpar", "btnFecharCon"));
    form.edtNomeCon->setFocus();

    Type(*form.edtNomeCon, "N");
    Press(*form.edtNomeCon, Qt::Key_Return);
    EXPECT_EQ(form.procuras, 1);
    EXPECT_EQ(form.pgePrincipal->currentWidget(), form.tabManutencao) << "a single record opens at once";
    EXPECT_EQ(form.edtChave->text(), "2");
    EXPECT_TRUE(form.edtChave->hasFocus()) << "the control named after the key comes first";

    Press(*form.edtChave, Qt::Key_F8);
    EXPECT_EQ(form.pgeConsulta->currentWidget(), form.tabResultado);
    EXPECT_TRUE(form.grdResultado->isAncestorOf(QApplication::focusWidget()));
    Press(*QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.pgePrincipal->currentWidget(), form.tabManutencao);

    // All the shops, to keep.
    Press(*form.edtChave, Qt::Key_F8);
    form.pgeConsulta->setCurrentWidget(form.tabFiltro);
    Retype(*form.edtNomeCon, "");
    QTest::mouseClick(form.lstTipos->viewport(), Qt::LeftButton, {},
                      form.lstTipos->visualItemRect(form.lstTipos->item(1)).center());
    EXPECT_TRUE(form.btnProcurar->isEnabled()) << "a ticked item counts as a filter";
    Click(*form.btnProcurar);
    EXPECT_EQ(form.pgeConsulta->currentWidget(), form.tabResultado);
    EXPECT_THAT(form.grdResultado->ColumnTexts("NOME"), ElementsAre("Centro", "Norte"));
    SaveScreenshot(form, "mnt_padrao_ava_resultado");
    Press(*QApplication::focusWidget(), Qt::Key_Return);
    SaveScreenshot(form, "mnt_padrao_ava_manutencao");

    Retype(*form.edtNome, "Centro Velho");
    EXPECT_FALSE(form.pgePrincipal->isTabEnabled(0)) << "the consult tab is locked while a record is edited";
    EXPECT_FALSE(Child(form, "btnFechar").isEnabled());
    Press(*form.edtNome, Qt::Key_Escape);
    EXPECT_TRUE(form.pgePrincipal->isTabEnabled(0));
    EXPECT_TRUE(form.isVisible());

    MantemPeloTeclado(form, *form.edtChave, *form.edtNome);
    FechaComRegistroPendente(form, *form.edtChave, *form.edtChave);
}

TEST_F(BaseForms, ConsultFormMovesThroughTheRecordsFromTheFilterToo)
{
    TfrmMntLojaAva form(lojas);
    ShowActive(form);
    form.lstTipos->SetChecked(0, true);
    Click(*form.btnProcurar);
    form.pgeConsulta->setCurrentWidget(form.tabFiltro);
    form.edtNomeCon->setFocus();
    Press(*form.edtNomeCon, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(lojas["NOME"].AsString(), "Norte");
    Press(*form.edtNomeCon, Qt::Key_Up);
    EXPECT_EQ(lojas["NOME"].AsString(), "Centro");
    Press(*form.edtNomeCon, Qt::Key_Down);
    EXPECT_EQ(lojas["NOME"].AsString(), "Norte");
    Press(*form.edtNomeCon, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(lojas["NOME"].AsString(), "Centro");
}

TEST_F(BaseForms, ConsultFormEscapeInTheResultCloses)
{
    TfrmMntLojaAva form(lojas);
    ShowActive(form);
    form.lstTipos->SetChecked(0, true);
    Click(*form.btnProcurar);
    ASSERT_TRUE(form.grdResultado->isAncestorOf(QApplication::focusWidget()));
    Press(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(BaseForms, ConsultFormResultFoldsItsGroupsAndEmptiesTheStatusBarOnLeaving)
{
    TfrmMntLojaAva form(lojas);
    ShowActive(form);
    form.lstTipos->SetChecked(0, true);
    Click(*form.btnProcurar);
    ASSERT_TRUE(form.grdResultado->isAncestorOf(QApplication::focusWidget()));

    form.vwResultado().SetGrouping({{"NOME"}});
    ASSERT_EQ(form.grdResultado->LineCount(), 4) << "each shop under its open group";
    form.spdAgrupaClick();
    EXPECT_EQ(form.grdResultado->LineCount(), 2);

    QStatusBar& barra = Child<QStatusBar>(form, "barMsg");
    barra.showMessage("ALTERANDO");
    const QList<QAbstractButton*> botoes = Child(form, "pnlResultado").findChildren<QAbstractButton*>();
    const auto botao = std::ranges::find_if(botoes, &QWidget::isVisible);
    ASSERT_NE(botao, botoes.end());
    (*botao)->setFocus();
    ASSERT_TRUE((*botao)->hasFocus());
    EXPECT_EQ(barra.currentMessage(), "ALTERANDO") << "moving within the result is not leaving it";
    {
        QLineEdit outraJanela;
        ShowActive(outraJanela);
        outraJanela.setFocus();
        ASSERT_TRUE(outraJanela.hasFocus());
    }
    EXPECT_EQ(barra.currentMessage(), "ALTERANDO") << "another window taking the focus is not leaving the result";
    ShowActive(form);
    (*botao)->setFocus();
    ASSERT_TRUE((*botao)->hasFocus());
    form.pgeConsulta->setCurrentWidget(form.tabFiltro);
    form.edtNomeCon->setFocus();
    EXPECT_EQ(barra.currentMessage(), "");
}

} // namespace
