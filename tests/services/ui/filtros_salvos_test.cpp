#include "components/edits/check_list_box.h"
#include "components/edits/date_picker.h"
#include "components/edits/mes_ano_edit.h"
#include "components/edits/radio_group.h"
#include "platform/error.h"
#include "services/ui/filtros_salvos.h"
#include "support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace testing;

void PrintTo(const TParametroRelatorio& parametro, std::ostream* out)
{
    *out << parametro.nomeCampo.toStdString() << "=" << parametro.valorCampo.toStdString();
}

namespace {

template <typename T>
T* Novo(QWidget* pai, const QString& nome, const QString& rotulo, T* controle)
{
    controle->setObjectName(nome);
    if (!rotulo.isEmpty())
        controle->setProperty(PropriedadeHelpKeyword, rotulo);
    pai->layout()->addWidget(controle);
    return controle;
}

/// A filter panel with a nested group, as report windows have.
struct PainelFiltros : Test
{
    PainelFiltros()
    {
        new QVBoxLayout(&painel);
        auto* grupo = Novo(&painel, "grpDatas", "", new QGroupBox("Datas"));
        new QVBoxLayout(grupo);
        cliente = Novo(&painel, "xedtCli", "Cliente", new QLineEdit);
        curto = Novo(&painel, "edtCli", "", new QLineEdit);
        inicio = Novo(grupo, "dtpInicio", "Início", new TDatePicker);
        fim = Novo(grupo, "dtpFim", "Fim", new TDatePicker);
        ativos = Novo(&painel, "chkAtivos", "Somente ativos", new QCheckBox("Ativos"));
        tipo = Novo(&painel, "rgpTipo", "Tipo",
                    new TRadioGroup("Tipo", {{"Novos", "N"}, {"Usados", "U"}, {"Todos", "T"}}));
        marcas = Novo(&painel, "clbMarcas", "Marcas", new TCheckListBox({"GM", "FIAT", "VW"}));
        dias = Novo(&painel, "speDias", "Dias", new QSpinBox);
        ordem = Novo(&painel, "cboOrdem", "Ordem", new QComboBox);
        ordem->addItems({"Chassi", "Modelo"});
        veiculos = Novo(&painel, "lstVeiculos", "Veículos", new QListWidget);
        painel.show();

        cliente->setText("Auto Sul");
        curto->setText("curto");
        inicio->SetDate({2024, 3, 1});
        fim->SetText({});
        ativos->setChecked(true);
        tipo->SetItemIndex(1);
        for (const int i : {0, 1, 2})
            marcas->SetChecked(i, true);
        dias->setValue(30);
        ordem->setCurrentIndex(1);
        veiculos->addItems({"V1", "V2"});
    }

    QWidget painel;
    QLineEdit* cliente;
    QLineEdit* curto;
    TDatePicker* inicio;
    TDatePicker* fim;
    QCheckBox* ativos;
    TRadioGroup* tipo;
    TCheckListBox* marcas;
    QSpinBox* dias;
    QComboBox* ordem;
    QListWidget* veiculos;
};

} // namespace

TEST_F(PainelFiltros, TheFiltersComeBackAsTheUserLeftThem)
{
    // A hidden date picker is written all the same; a hidden or empty month is not.
    fim->SetDate({2024, 3, 31});
    fim->hide();
    auto* mes = Novo(&painel, "meaReferencia", "", new TMesAnoEdit);
    auto* mesVazio = Novo(&painel, "meaVazio", "", new TMesAnoEdit);
    mes->setText("03/2024");
    mes->hide();
    mesVazio->clear();
    const QString config = GravaConfiguracaoFiltro("", painel);
    EXPECT_THAT(config.toStdString(),
                AllOf(HasSubstr("xedtCli||Auto Sul;;"), HasSubstr("dtpInicio||01/03/2024;;"),
                      HasSubstr("dtpFim||31/03/2024;;"), Not(HasSubstr("meaReferencia")), Not(HasSubstr("meaVazio")),
                      HasSubstr("chkAtivos||"), HasSubstr("clbMarcas[FIAT]||True;;")));

    cliente->clear();
    curto->clear();
    inicio->SetDate({2025, 1, 1});
    fim->SetDate({2025, 1, 31});
    ativos->setChecked(false);
    tipo->SetItemIndex(0);
    marcas->SetChecked(1, false);
    dias->setValue(1);
    ordem->setCurrentIndex(0);
    RestauraConfiguracaoFiltro(config, painel);

    EXPECT_EQ(cliente->text(), "Auto Sul");
    EXPECT_EQ(curto->text(), "curto");
    EXPECT_EQ(inicio->Date(), QDate(2024, 3, 1));
    EXPECT_EQ(fim->Date(), QDate(2024, 3, 31));
    EXPECT_TRUE(ativos->isChecked());
    EXPECT_EQ(tipo->ItemIndex(), 1);
    EXPECT_TRUE(marcas->Checked(1));
    EXPECT_EQ(dias->value(), 30);
    EXPECT_EQ(ordem->currentIndex(), 1);

    // A value that does not convert fails the restore, its control left alone.
    dias->setValue(5);
    EXPECT_THROW(RestauraConfiguracaoFiltro("speDias||muitos;;xedtCli||Outro;;", painel), ConversionError);
    EXPECT_EQ(dias->value(), 5);
    EXPECT_EQ(GravaConfiguracaoFiltro("antes;;", painel).left(7), "antes;;");
}

TEST_F(PainelFiltros, TheFilledFiltersAreListedUnderTheirLabels)
{
    fim->hide();
    EXPECT_EQ(ExportaFiltro(painel), QList<TParametroRelatorio>({{"Início", "01/03/2024"},
                                                                 {"Cliente", "Auto Sul"},
                                                                 {"Somente ativos", "True"},
                                                                 {"Tipo", "Usados"},
                                                                 {" ", "VW"},
                                                                 {" ", "FIAT"},
                                                                 {"Marcas", "GM"},
                                                                 {"Dias", "30"},
                                                                 {"Ordem", "Modelo"},
                                                                 {"Veículos", "V1\r\nV2"}}));

    tipo->SetItemIndex(-1);
    cliente->clear();
    ativos->hide();
    const QList<TParametroRelatorio> parametros = ExportaFiltro(painel);
    EXPECT_THAT(parametros, Contains(TParametroRelatorio{"Tipo", ": Nenhum item selecionado"}));
    EXPECT_THAT(parametros, Not(Contains(testing::Field(&TParametroRelatorio::nomeCampo, "Cliente"))));
    EXPECT_THAT(parametros, Not(Contains(testing::Field(&TParametroRelatorio::nomeCampo, "Somente ativos"))));

    QList<TParametroRelatorio> lista;
    GravaParametroRelatorio(lista, "", "x");
    GravaParametroRelatorio(lista, "Empresa", "1");
    const QList<TParametroRelatorio> esperada{{"Empresa", "1"}};
    EXPECT_EQ(lista, esperada);
}
