#include "components/edits/check_list_box.h"
#include "components/edits/combo_boxes.h"
#include "components/edits/date_picker.h"
#include "components/edits/form_field.h"
#include "components/edits/radio_group.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "components/grids/plain/db_grid_qel.h"
#include "components/pickers/edit_sel_registro.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/files.h"
#include "services/general/periodos.h"
#include "services/support/test_services.h"
#include "services/ui/tela_periodo.h"
#include "support/gui.h"
#include "support/seams.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

using namespace testing;

namespace {

/// An export window with one control of each kind that a saved screen keeps, and datasets: two shown by grids of
/// either kind, one shown by none.
struct JanelaExportacao : QWidget
{
    JanelaExportacao()
    {
        setObjectName("frmExportaFolha");
        auto* layout = new QVBoxLayout(this);
        for (QWidget* controle :
             std::initializer_list<QWidget*>{grdItens, grdResumo, edtCli, xedtCli, memo, tipo, ordem, ativo, lojas,
                                             dias, inicio, arquivos, lookup, empresa, vendedor})
            layout->addWidget(controle);
        edtCli->setObjectName("edtCli");
        edtCli->setAccessibleName("Cliente");
        xedtCli->setObjectName("xedtCli");
        memo->setObjectName("mmoObs");
        tipo->setObjectName("rgTipo");
        ordem->setObjectName("cbxOrdem");
        ordem->addItems({"Nome", "Código", "Data"});
        ativo->setObjectName("chkAtivo");
        lojas->setObjectName("clbLojas");
        dias->setObjectName("speDias");
        inicio->setObjectName("dtpInicio");
        arquivos->setObjectName("lstArquivos");
        lookup->setObjectName("dblVendedor");
        empresa->setObjectName("edtEmpresa");
        vendedor->setObjectName("jlkVendedor");
        itens.setObjectName("cdsItens");
        itens.Open();
        grdItens->SetDataset(itens);
        resumo.setObjectName("cdsResumo");
        resumo.Open();
        grdResumo->AddView({.name = "tvResumo", .columns = {{.field = "TOTAL"}}}).SetDataset(&resumo);
        avulso.setObjectName("cdsAvulso");
        avulso.Open();
    }
    ~JanelaExportacao() override { delete grdResumo; }

    void Preenche()
    {
        edtCli->setText("12");
        xedtCli->setText("99");
        memo->setPlainText("linha 1\nlinha 2");
        tipo->SetItemIndex(1);
        ordem->setCurrentIndex(2);
        ativo->setChecked(true);
        lojas->SetChecked(1, true);
        dias->setValue(30);
        inicio->SetDate({2025, 12, 25});
        arquivos->addItems({"a.txt", "b.txt", "c.txt"});
        lookup->SetKeyValue(7);
        empresa->SetText("1");
        vendedor->SetText("1");
        itens.AppendRecord({1, "Pneu"});
        itens.AppendRecord({2, "Óleo"});
        resumo.AppendRecord({150.0});
        avulso.AppendRecord({3});
    }

    void Limpa()
    {
        QELUtils::LimpaCampos(*this);
        tipo->SetItemIndex(0);
        ordem->setCurrentIndex(0);
        dias->setValue(1);
        inicio->SetDate({2020, 1, 1});
        arquivos->clear();
        arquivos->addItem("de projeto");
        itens.EmptyDataSet();
    }

    QStringList Valores() const
    {
        return {edtCli->text(),
                xedtCli->text(),
                memo->toPlainText(),
                QString::number(tipo->ItemIndex()),
                ordem->currentText(),
                ativo->isChecked() ? "marcado" : "desmarcado",
                QString("%1%2%3").arg(lojas->Checked(0)).arg(lojas->Checked(1)).arg(lojas->Checked(2)),
                QString::number(dias->value()),
                inicio->Date().toString("dd/MM/yyyy"),
                QString::number(arquivos->count()),
                lookup->KeyValue().AsString(),
                empresa->Text(),
                vendedor->Text() + "=" + vendedor->LabelCaption(),
                QString::number(itens.RecordCount())};
    }

    QLineEdit* edtCli = new QLineEdit;
    QLineEdit* xedtCli = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    TRadioGroup* tipo = new TRadioGroup("Tipo", {{"Analítico"}, {"Sintético"}});
    QComboBox* ordem = new QComboBox;
    QCheckBox* ativo = new QCheckBox("Ativo");
    TCheckListBox* lojas = new TCheckListBox({"Centro", "Norte", "Sul"});
    QSpinBox* dias = new QSpinBox;
    TDatePicker* inicio = new TDatePicker;
    QListWidget* arquivos = new QListWidget;
    TDBLookupComboBox* lookup = new TDBLookupComboBox;
    TEditSelRegistro* empresa = new TEditSelRegistro({.CommandText = "select REVENDA, RAZAO_SOCIAL from GER_REVENDA",
                                                      .FieldIndex = "REVENDA",
                                                      .FieldLabel = "RAZAO_SOCIAL",
                                                      .LiberaInvalidos = true});
    /// A lookup edit: the key of a row of its list, shown with that row's text.
    TEditSelRegistro* vendedor = new TEditSelRegistro(
        {.CommandText = "select USUARIO, NOME from GER_USUARIO", .FieldIndex = "USUARIO", .FieldLabel = "NOME"});
    Dataset itens{{{"ITEM", FieldType::Integer}, {"DESCRICAO"}}, this};
    Dataset resumo{{{"TOTAL", FieldType::Float}}, this};
    Dataset avulso{{{"CODIGO", FieldType::Integer}}, this};
    TDBGridQEL* grdItens = new TDBGridQEL;
    GridWidget* grdResumo = new GridWidget;
};

const QStringList Preenchidos = {"12", "99", "linha 1\nlinha 2", "1", "Data", "marcado", "010", "30", "25/12/2025", "3",
                                 "7",  "1",  "1=ANA TESTE",      "2"};

struct SavedScreens : Test, TestServices
{
    SavedScreens() { LogIn(); }

    TPeriodos& periodos = geral.Periodos();
    const TChavePeriodo periodo{1, 1, 55845, {2024, 3, 1}, {2024, 3, 31}};
    JanelaExportacao janela;
    ScriptedPrompts prompts;
};

TEST_F(SavedScreens, EveryKindOfControlAndTheDatasetsComeBack)
{
    janela.Preenche();
    bool aguardou = false;
    db->SetTrace([&](const QString&) {
        for (QWidget* aberta : QApplication::topLevelWidgets()) {
            if (aberta->objectName() == "frmAguarde" && aberta->isVisible() && !aguardou) {
                aguardou = true;
                SaveScreenshot(*aberta, "aguarde_periodo");
            }
        }
    });
    TelaPeriodo::SalvaPeriodo(periodos, periodo, "G", janela, {}, true);
    db->SetTrace({});
    EXPECT_TRUE(aguardou);
    janela.Limpa();
    ASSERT_NE(janela.Valores(), Preenchidos);

    // The last dataset restored is the window's first component, so the last one handled is the last control.
    EXPECT_EQ(TelaPeriodo::CarregaConfTelaPeriodo(periodos, periodo, janela), "jlkVendedor");
    EXPECT_EQ(janela.Valores(), Preenchidos);
    EXPECT_EQ(janela.itens.FieldByName("DESCRICAO").AsString(), "Óleo");

    janela.Limpa();
    TelaPeriodo::CarregaConfTelaPeriodoExt(periodos, periodo, janela);
    EXPECT_EQ(janela.Valores(), Preenchidos);

    EXPECT_EQ(db.Rows("select STATUS from GER_PERIODO"), QStringList{"A"});
    EXPECT_EQ(db.Rows("select STATUS, USUARIO from GER_PERIODO_MOVIMENTACAO"), QStringList{"G|1"});
    EXPECT_EQ(periodos.BuscaSituacaoPeriodo(periodo), "A");
}

TEST_F(SavedScreens, ASecondSaveKeepsOnlyItsScreenAndLogsTheControlsThatChanged)
{
    janela.Preenche();
    TelaPeriodo::SalvaPeriodo(periodos, periodo, "G", janela);
    janela.edtCli->setText("13");
    janela.ativo->setChecked(false);
    janela.ordem->setCurrentIndex(0);
    janela.lojas->SetChecked(2, true);
    janela.memo->setPlainText(QString(3000, u'x'));
    TelaPeriodo::SalvaPeriodo(periodos, periodo, "G", janela);

    // The rows of what the grids show, and of nothing else.
    EXPECT_THAT(db.Rows("select ID_PERIODO_MOVIMENTACAO, TIPO, CAMPO from GER_PERIODO_MOV_CONFTELA order by ID"),
                ElementsAre("2|C|cdsItens", "2|C|cdsResumo", "2|T|"));
    EXPECT_THAT(
        db.Rows("select ID_PERIODO_MOVIMENTACAO, TIPO, CAMPO, VALOR_ANTERIOR, VALOR_ATUAL from GER_PERIODO_MOV_LOG"
                " order by ID"),
        ElementsAre("2|A|Cliente|12|13", "2|A|mmoObs|linha 1\r\nlinha 2|" + QString(3000, u'x'),
                    "2|A|cbxOrdem|Data|Nome", "2|A|chkAtivo|Marcado|Desmarcado",
                    "2|A|clbLojas Item: Sul|Desmarcado|Marcado"));
}

TEST_F(SavedScreens, AConfigurationFileCarriesTheScreenAndCanClearTheStoredOnes)
{
    const TChavePeriodo outro{1, 1, 55845, {2024, 4, 1}, {2024, 4, 30}};
    janela.Preenche();
    TelaPeriodo::SalvaPeriodo(periodos, periodo, "G", janela);
    TelaPeriodo::SalvaPeriodo(periodos, outro, "G", janela);
    const QString arquivo = Folder() + "/tela.cfg";

    TelaPeriodo::GravaConfig(periodos, arquivo, periodo, janela, true, true);

    const QByteArray conteudo = ReadFile(arquivo);
    EXPECT_TRUE(conteudo.startsWith("[frmExportaFolha]\r\ncdsItens=[{"));
    EXPECT_TRUE(conteudo.contains("mmoObs||linha 1$|#linha 2;;"));
    EXPECT_EQ(conteudo.count("\r\n"), 4);
    EXPECT_FALSE(periodos.TelaGravada(periodo));
    EXPECT_TRUE(periodos.TelaGravada(outro));

    janela.Limpa();
    janela.lojas->SetItems({"Centro", "Norte", "Sul", "Leste"});
    janela.lojas->SetChecked(3, true);
    TelaPeriodo::CarregaConfig(arquivo, janela, true);
    EXPECT_EQ(janela.Valores(), Preenchidos);
    EXPECT_FALSE(janela.lojas->Checked(3));

    TelaPeriodo::GravaConfig(periodos, Folder() + "/nada.cfg", periodo, janela);
    EXPECT_FALSE(QFile::exists(Folder() + "/nada.cfg"));
    TelaPeriodo::CarregaConfig(Folder() + "/nada.cfg", janela);
    EXPECT_EQ(janela.Valores(), Preenchidos);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(SavedScreens, EachWaitWindowShowsItsTextInItsSizeAtTheScreensCentre)
{
    janela.Preenche();
    TelaPeriodo::SalvaPeriodo(periodos, periodo, "G", janela);
    const QString arquivo = Folder() + "/tela.cfg";
    const struct
    {
        std::function<void()> chamada;
        QString texto;
        int tamanho;
    } casos[] = {
        {[&] { TelaPeriodo::SalvaPeriodo(periodos, periodo, "G", janela, {}, true); },
         "Aguarde, salvando os dados para exportação...", 14},
        {[&] { TelaPeriodo::GravaConfig(periodos, arquivo, periodo, janela, true); }, "Aguarde, gerando o arquivo...",
         14},
        {[&] { TelaPeriodo::CarregaConfig(arquivo, janela, true); }, "Aguarde, carregando o arquivo...", 16},
    };
    for (const auto& caso : casos) {
        QString texto;
        int tamanho = 0;
        QPoint centro;
        // Runs while the window shows, when it lets the message loop run.
        QTimer::singleShot(0, [&] {
            for (const QWidget* aberta : QApplication::topLevelWidgets()) {
                if (const auto* rotulo = aberta->findChild<QLabel*>("lblAguarde")) {
                    texto = rotulo->text();
                    tamanho = rotulo->font().pointSize();
                    centro = aberta->frameGeometry().center();
                }
            }
        });
        caso.chamada();
        EXPECT_EQ(texto, caso.texto);
        EXPECT_EQ(centro, QGuiApplication::primaryScreen()->availableGeometry().center());
        EXPECT_EQ(tamanho, caso.tamanho) << caso.texto.toStdString();
    }
}

TEST_F(SavedScreens, ARadioGroupThatCannotTakeItsValueStopsTheRestoreAndIsNamed)
{
    janela.Preenche();
    TelaPeriodo::SalvaPeriodo(periodos, periodo, "G", janela);
    db.Run("update GER_PERIODO_MOV_CONFTELA set CONFIGURACAO = 'edtCli||77;;rgTipo||x;;speDias||5;;' where TIPO = 'T'");
    try {
        TelaPeriodo::CarregaConfTelaPeriodo(periodos, periodo, janela);
        ADD_FAILURE();
    } catch (const ConversionError& erro) {
        EXPECT_THAT(erro.Message().toStdString(), StartsWith("rgTipo: "));
    }
    EXPECT_EQ(janela.edtCli->text(), "77");
    EXPECT_EQ(janela.dias->value(), 30);

    // The lenient restore passes it over.
    TelaPeriodo::CarregaConfTelaPeriodoExt(periodos, periodo, janela);
    EXPECT_EQ(janela.dias->value(), 5);
    EXPECT_EQ(janela.xedtCli->text(), "");

    // The name answered is the last control's handled, whether or not the screen held it.
    db.Run("update GER_PERIODO_MOV_CONFTELA set CONFIGURACAO = 'edtCli||78;;' where TIPO = 'T'");
    EXPECT_EQ(TelaPeriodo::CarregaConfTelaPeriodo(periodos, periodo, janela), "jlkVendedor");
    EXPECT_EQ(janela.edtCli->text(), "78");
}

TEST_F(SavedScreens, AnEmptyValueResetsOnlyWhatHasAnEmptyState)
{
    janela.Preenche();
    for (QWidget* controle : std::initializer_list<QWidget*>{janela.edtCli, janela.tipo, janela.ordem, janela.ativo,
                                                             janela.dias, janela.inicio, janela.arquivos})
        TelaPeriodo::ConfiguraComponente(*controle, {}, {});
    TelaPeriodo::ConfiguraComponente(*janela.lojas, {}, "clbLojas[0]||True;;clbLojas[1]||true;;");
    TelaPeriodo::ConfiguraComponente(janela.itens, "não é json");
    EXPECT_THAT(janela.Valores(), ElementsAre("", "99", "linha 1\nlinha 2", "0", "Data", "desmarcado", "100", "30",
                                              "25/12/2025", "0", "7", "1", "1=ANA TESTE", "2"));

    TelaPeriodo::ConfiguraComponente(*janela.ordem, "x", {});
    TelaPeriodo::ConfiguraComponente(*janela.ativo, "true", {});
    EXPECT_EQ(janela.ordem->currentText(), "Data");
    EXPECT_FALSE(janela.ativo->isChecked());
}

} // namespace
