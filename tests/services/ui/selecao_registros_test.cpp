// Choosing rows of a query, or a value of a list, in real dialogs.

#include "components/pickers/find_registro.h"
#include "services/functions/textos_gerais.h"
#include "services/support/test_services.h"
#include "services/ui/selecao_registros.h"
#include "support/gui.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace testing;

namespace {

struct SelecaoRegistros : Test, TestServices
{
    TSelecaoRegistros selecao{conexao};
    const TPedidoSelecao pedido{.SqlString =
                                    "select CODIGO_TRIBUTACAO, CODIGO_CST, BASE_ICM from GER_CODIGO_TRIBUTACAO",
                                .CampoChave = "ID",
                                .TituloJanela = "Códigos",
                                .ListaTitulos = "ID|3;CST|4"};

    SelecaoRegistros()
    {
        db.Run(R"(
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, BASE_ICM) values (1, 61, '20', 60);
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, BASE_ICM) values (1, 51, '00', 100);
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, BASE_ICM) values (1, 70, '70', 40);
        )");
    }
};

/// The keys of the ticked rows, as the dialog shows them.
QStringList Marcadas(QWidget& dialogo)
{
    QStringList chaves;
    for (const Row& linha : dynamic_cast<TfrmFindRegistro&>(dialogo).Marcados())
        chaves << linha["ID"].AsString();
    return chaves;
}

TEST_F(SelecaoRegistros, TheRowsChosenComeBackByTheirKeys)
{
    QStringList escolhidas{"61"};
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Códigos");
            auto& busca = dynamic_cast<TfrmFindRegistro&>(d);
            const Dataset& linhas = busca.cdsConsRegistro;
            EXPECT_EQ(linhas.FieldByName("ID").Width(), 3);
            EXPECT_EQ(linhas.FieldByName("CST").Width(), 4);
            EXPECT_TRUE(linhas.FindField("BASE_ICM")) << "an untitled column goes by its name";
            EXPECT_THAT(Marcadas(d), ElementsAre("61"));
            SaveScreenshot(d, "seleciona_registros");
            busca.MarcaTodos(true);
            busca.accept();
        });
        EXPECT_TRUE(selecao.SelecionaRegistros(pedido, escolhidas));
    }
    EXPECT_THAT(escolhidas, ElementsAre("51", "61", "70"));

    TPedidoSelecao duasChaves = pedido;
    duasChaves.CampoChave = "ID;CST";
    duasChaves.TituloJanela = "NOTMULTUm código";
    escolhidas = QStringList{"70<|>70"};
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Um código");
            auto& busca = dynamic_cast<TfrmFindRegistro&>(d);
            EXPECT_EQ(busca.cdsConsRegistro.FieldAt(0).Name(), "ID") << "single selection has no marks";
            EXPECT_EQ(busca.cdsConsRegistro.FieldAt(0).AsString(), "51") << "the key is intact";
            busca.cdsConsRegistro.Last();
            busca.accept();
        });
        EXPECT_TRUE(selecao.SelecionaRegistros(duasChaves, escolhidas));
    }
    EXPECT_THAT(escolhidas, ElementsAre("70<|>70"));
}

TEST_F(SelecaoRegistros, OkAnswersTheKeyFieldWhateverColumnTellsTheMarks)
{
    TPedidoSelecao porCst = pedido;
    porCst.SeleIndex = 1;
    QStringList escolhidas{"70"};
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_THAT(Marcadas(d), ElementsAre("70")) << "marked by the CST column";
            dynamic_cast<QDialog&>(d).accept();
        });
        EXPECT_TRUE(selecao.SelecionaRegistros(porCst, escolhidas));
    }
    EXPECT_THAT(escolhidas, ElementsAre("70"));
    escolhidas = QStringList{"20"};
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_THAT(Marcadas(d), ElementsAre("61"));
            dynamic_cast<QDialog&>(d).accept();
        });
        EXPECT_TRUE(selecao.SelecionaRegistros(porCst, escolhidas));
    }
    EXPECT_THAT(escolhidas, ElementsAre("61")) << "the ID, not the CST of column 1";
}

TEST_F(SelecaoRegistros, AConfirmationFixesEveryMarkWhateverTheCaptionsPrefix)
{
    QStringList escolhidas;
    selecao.ApenasConfirmaMultiSelecaoRegistros("Confira");
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Confira");
            EXPECT_FALSE(dynamic_cast<TfrmFindRegistro&>(d).SelecaoMultipla) << "the marks cannot change";
            EXPECT_FALSE(Child<QPushButton>(d, "btnNenhum").isVisible());
            SaveScreenshot(d, "confirma_registros");
            dynamic_cast<QDialog&>(d).accept();
        });
        EXPECT_TRUE(selecao.SelecionaRegistros(pedido, escolhidas));
    }
    EXPECT_THAT(escolhidas, ElementsAre("51", "61", "70"));

    TPedidoSelecao unica = pedido;
    unica.TituloJanela = "NOTMULTUm código";
    selecao.ApenasConfirmaMultiSelecaoRegistros("");
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Confirme os dados");
            dynamic_cast<QDialog&>(d).accept();
        });
        EXPECT_TRUE(selecao.SelecionaRegistros(unica, escolhidas));
    }
    EXPECT_THAT(escolhidas, ElementsAre("51"));
}

TEST_F(SelecaoRegistros, PartsPricesAreShownFromTheTablesOfDealershipOne)
{
    db.Run("insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL) values (1, 10, 50)");
    TabelasDePreco(10, 90, 70);
    aplicacao.Revenda = 2;
    const TPedidoSelecao pecas{
        .SqlString = "select PIE.ITEM_ESTOQUE, PIE.PRECO_PUBLICO_ATUAL from PEC_ITEM_ESTOQUE PIE where PIE.EMPRESA = 1",
        .CampoChave = "ITEM",
        .TituloJanela = "Peças",
        .ListaTitulos = "ITEM;PRECO"};
    QStringList escolhidas;
    NextDialog dialogo([](QWidget& d) {
        EXPECT_EQ(dynamic_cast<TfrmFindRegistro&>(d).cdsConsRegistro.FieldByName("PRECO").AsFloat(), 90);
        dynamic_cast<QDialog&>(d).reject();
    });
    EXPECT_FALSE(selecao.SelecionaRegistros(pecas, escolhidas));
}

TEST_F(SelecaoRegistros, ACancelledChoiceKeepsTheListAndEndsTheConfirmation)
{
    QStringList escolhidas{"51"};
    selecao.ApenasConfirmaMultiSelecaoRegistros("");
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Confirme os dados");
            EXPECT_THAT(Marcadas(d), ElementsAre("51", "61", "70"));
            dynamic_cast<QDialog&>(d).reject();
        });
        EXPECT_FALSE(selecao.SelecionaRegistros(pedido, escolhidas));
    }
    EXPECT_THAT(escolhidas, ElementsAre("51"));
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Códigos");
            EXPECT_THAT(Marcadas(d), ElementsAre("51"));
            dynamic_cast<QDialog&>(d).accept();
        });
        EXPECT_TRUE(selecao.SelecionaRegistros(pedido, escolhidas));
    }
    EXPECT_THAT(escolhidas, ElementsAre("51"));
    EXPECT_THAT(QuebraLista(" a;b; "), ElementsAre("a", "b", ""));
    EXPECT_THAT(QuebraLista("  "), IsEmpty());
}

TEST(InputComboBox, OneValueOfAList)
{
    QString valor = "Prazo";
    {
        NextDialog dialogo([](QWidget& d) {
            auto& combo = Child<QComboBox>(d, "cbxLista");
            EXPECT_EQ(combo.currentText(), "Prazo");
            // Laid out in dialogue units of the dialogue's font.
            const QSize media = TextosGerais::LarguraMediaCaractere(d.font());
            const auto x = [&](int unidades) { return int(std::lround(unidades * media.width() / 4.0)); };
            const auto y = [&](int unidades) { return int(std::lround(unidades * media.height() / 8.0)); };
            const QRect rotulo = Child<QLabel>(d, "lblPrompt").geometry();
            const QRect ok = Child<QPushButton>(d, "btnOK").geometry();
            const QRect cancelar = Child<QPushButton>(d, "btnCancelar").geometry();
            EXPECT_EQ(d.width(), x(180));
            EXPECT_EQ(rotulo.topLeft(), QPoint(x(8), y(8)));
            EXPECT_EQ(rotulo.width(), x(164));
            EXPECT_EQ(combo.geometry(), QRect(x(8), rotulo.bottom() + 1 + 5, x(164), combo.height()));
            EXPECT_EQ(ok, QRect(x(38), combo.geometry().bottom() + 1 + 15, x(50), y(14)));
            EXPECT_EQ(cancelar, QRect(x(92), ok.top(), x(50), y(14)));
            EXPECT_EQ(d.height(), ok.bottom() + 1 + 13);
            SaveScreenshot(d, "input_combo_box");
            combo.setCurrentIndex(0);
            Click(Child<QPushButton>(d, "btnOK"));
        });
        EXPECT_TRUE(InputComboBox("Forma", "Escolha a forma de pagamento:", {"À vista", "Prazo"}, valor));
    }
    EXPECT_EQ(valor, "À vista");

    valor = "Cartão";
    {
        NextDialog dialogo([](QWidget& d) {
            EXPECT_EQ(Child<QComboBox>(d, "cbxLista").currentIndex(), -1);
            Click(Child<QPushButton>(d, "btnOK"));
        });
        EXPECT_TRUE(InputComboBox("Forma", "Escolha:", {"À vista", "Prazo"}, valor));
    }
    EXPECT_EQ(valor, "");
    {
        NextDialog dialogo([](QWidget& d) { Click(Child<QPushButton>(d, "btnCancelar")); });
        valor = "Prazo";
        EXPECT_FALSE(InputComboBox("Forma", "Escolha:", {"À vista", "Prazo"}, valor));
    }
    EXPECT_EQ(valor, "Prazo");
}

} // namespace
