#include "cadastros_fixture.h"

using namespace CadastrosTeste;

namespace {

// Layout

class Layout : public Cadastros
{
protected:
    QStringList Selecionados() { return db.Rows("select COD_CAMPO from MCC_LAYOUT_ARQUIVO where SELECIONADO = 'S'"); }
};

// "Campos Disponíveis" lists the columns marked "N"; one whose mark is missing is in neither list.
TEST_F(Layout, TheAvailableColumnsAreThoseMarkedN)
{
    db.Run("update MCC_LAYOUT_ARQUIVO set SELECIONADO = null where COD_CAMPO = 6");
    TfrmMntLayoutArquivo janela(conexao.Banco());
    ShowActive(janela);
    const QStringList disponiveis = Child<GridWidget>(janela, "grdDisponiveis").ColumnTexts("DES_CAMPO");
    const QStringList marcados = db.Rows("select DES_CAMPO from MCC_LAYOUT_ARQUIVO where SELECIONADO = 'N'");
    EXPECT_FALSE(marcados.isEmpty());
    EXPECT_THAT(disponiveis, testing::UnorderedElementsAreArray(marcados));
    const QString semMarca = db.Rows("select DES_CAMPO from MCC_LAYOUT_ARQUIVO where COD_CAMPO = 6").value(0);
    EXPECT_FALSE(Child<GridWidget>(janela, "grdSelecionados").ColumnTexts("DES_CAMPO").contains(semMarca));
}

TEST_F(Layout, SavesAllRowsOrNoneAndStaysOpenOnARefusal)
{
    const QStringList antes = Selecionados();
    TfrmMntLayoutArquivo janela(conexao.Banco());
    ShowActive(janela);
    Dataset& disponiveis = *Child<GridWidget>(janela, "grdDisponiveis").RootView().BoundDataset();
    ASSERT_TRUE(disponiveis.Locate("COD_CAMPO", {6}));
    Aperta(janela, "btnSelecionar");
    Dataset& selecionados = *Child<GridWidget>(janela, "grdSelecionados").RootView().BoundDataset();
    EXPECT_TRUE(selecionados.Find("COD_CAMPO", {6}).has_value());
    EXPECT_FALSE(disponiveis.Find("COD_CAMPO", {6}).has_value());

    db->FailStatement(3);
    Aperta(janela, "btnGravar");
    db->FailStatement(0);
    EXPECT_EQ(prompts.TakeTexts().size(), 1);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(Selecionados(), antes);

    Aperta(janela, "btnGravar");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(Selecionados(), antes + QStringList{"6"});
}

// A width and decimals are saved as typed; only what the stored columns hold no room for, or a decimal field without
// room for its units in the file, is refused, and what was typed stays.
TEST_F(Layout, AWidthOrDecimalsAreSavedAsTypedUnlessTheColumnOrTheFileCannotHoldThem)
{
    const QStringList antes = db.Rows("select * from MCC_LAYOUT_ARQUIVO order by 1");
    TfrmMntLayoutArquivo janela(conexao.Banco());
    ShowActive(janela);
    ASSERT_TRUE(Child<GridWidget>(janela, "grdDisponiveis").RootView().BoundDataset()->Locate("COD_CAMPO", {15}));
    Aperta(janela, "btnSelecionar");
    Dataset& selecionados = *Child<GridWidget>(janela, "grdSelecionados").RootView().BoundDataset();
    ASSERT_TRUE(selecionados.Locate("COD_CAMPO", {15}));
    const QString coluna("O campo Valor Venda não pode ter %1 em %2: a coluna guarda de -2147483648 a 2147483647.");
    for (const auto& [tamanho, decimais, aviso] :
         {std::tuple{qint64(12), qint64(12),
                     QString("O campo Valor Venda tem tamanho 12 e 12 decimais: não sobra lugar no arquivo"
                             " para a parte inteira.")},
          {qint64(1) << 31, qint64(2), coluna.arg(qint64(1) << 31).arg("TAMANHO")},
          {qint64(12), -(qint64(1) << 31) - 1, coluna.arg(-(qint64(1) << 31) - 1).arg("DECIMAIS")}}) {
        selecionados.Edit();
        selecionados["TAMANHO"].Set(tamanho);
        selecionados["DECIMAIS"].Set(decimais);
        selecionados.Post();
        Aperta(janela, "btnGravar");
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre(aviso));
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(selecionados["TAMANHO"].AsLargeInt(), tamanho);
    }
    EXPECT_EQ(db.Rows("select * from MCC_LAYOUT_ARQUIVO order by 1"), antes);

    selecionados.Edit();
    selecionados["TAMANHO"].Set(std::numeric_limits<qint32>::max());
    selecionados["DECIMAIS"].Set(11);
    selecionados.Post();
    Aperta(janela, "btnGravar");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_THAT(db.Rows("select SELECIONADO, TAMANHO, DECIMAIS from MCC_LAYOUT_ARQUIVO where COD_CAMPO = 15"),
                ElementsAre("S|2147483647|11"));
}

// Permissions

} // namespace
