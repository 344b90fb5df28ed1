#include "components/pickers/busca_um_registro.h"
#include "picker_test.h"

using testing::ElementsAre;

namespace {

class BuscaUmRegistro : public PickerTest
{
protected:
    void CriaCampos()
    {
        busca.CriaCampos("Empresa", FieldType::Integer, 0, "EMPRESA");
        busca.CriaCampos("Loja", FieldType::Integer, 0, "LOJA");
        busca.CriaCampos("Nome", FieldType::Text, 30, "NOME");
        busca.CriaIndice("Empresa;Loja");
    }

    TfrmBuscaUmRegistro busca;
};

TEST_F(BuscaUmRegistro, TicksWholeItemsOfTheGivenLists)
{
    busca.SelecaoMultipla = true;
    busca.LinhaSELECT = "select * from LOJA";
    busca.NomeCampoSelecionados = "LOJA";
    busca.CamposSelecionados = "12,7";
    CriaCampos();
    ShowActive(busca);
    EXPECT_THAT(Grid(busca).ColumnTexts("Sel"), ElementsAre("Não", "Não", "Sim", "Não"));

    busca.ListaCamposChave = {"Empresa", "Loja"};
    busca.SelecionaRegistros(",1.2,'2.1',");
    EXPECT_EQ(busca.SelecaoString, "1.2,'2.1'");
    EXPECT_THAT(Grid(busca).ColumnTexts("Sel"), ElementsAre("Não", "Sim", "Sim", "Sim"));
    // Made, it raised the cascade offset that the windows record.
    EXPECT_EQ(aplicacao.Exibicao.PosicaoFormGravada, 50);
}

TEST_F(BuscaUmRegistro, SearchesForWhatIsTypedAndChoosesEachRowOnce)
{
    busca.EscolhaSelecao = busca.PermiteSelTodos = true;
    busca.LinhaSELECT = "select * from LOJA";
    busca.CampoBUSCA = "NOME";
    CriaCampos();
    ShowActive(busca);
    QWidget& edit = Child(busca, "edtBusca");

    Type(edit, "' or ''='");
    Press(edit, Qt::Key_Return);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Nenhum registro foi encontrado para as opções informadas."));

    Retype(edit, "S");
    Press(edit, Qt::Key_Return);
    Push(busca, "btnSeleciona");
    Push(busca, "btnSelecionaTodos");
    const GridWidget& chosen = Child<GridWidget>(busca, "grdSelecionado");
    EXPECT_THAT(chosen.LineTexts(), ElementsAre("1 | 2 | São José", "2 | 1 | Sul"));
    SaveScreenshot(busca, "busca_um_registro");
    Push(busca, "btnRemove");
    EXPECT_THAT(chosen.ColumnTexts("Nome"), ElementsAre("Sul"));
    Push(busca, "btnRemoveTodos");

    for (int loja = 0; loja < 98; ++loja)
        busca.cdsConsRegistro.AppendRow({3, loja, "Filial"});
    prompts.answers = {Button::No};
    Push(busca, "btnSelecionaTodos");
    EXPECT_THAT(prompts.answers, testing::IsEmpty());
    EXPECT_TRUE(busca.cdsSelecionado.IsEmpty());
}

TEST_F(BuscaUmRegistro, DetailsFollowTheCurrentRow)
{
    busca.TemDetalhes = true;
    busca.LinhaSELECT = "select distinct EMPRESA from LOJA";
    busca.LinhaSELECT_Detalhe = "select * from LOJA order by LOJA";
    busca.CamposChave = "Empresa";
    busca.CriaCampos("Empresa", FieldType::Integer, 0, "EMPRESA");
    busca.CriaCampos("Emp", FieldType::Integer);
    busca.CriaCamposDetalhe("Empresa", FieldType::Integer, 0, "EMPRESA");
    busca.CriaCamposDetalhe("Nome", FieldType::Text, 30, "NOME");
    busca.CriaIndice("Empresa");
    ShowActive(busca);

    const GridWidget& details = Child<GridWidget>(busca, "grdDetalhe");
    EXPECT_THAT(details.ColumnTexts("Nome"), ElementsAre("Centro", "São José", "Norte"));
    Press(Grid(busca), Qt::Key_Down);
    EXPECT_THAT(details.ColumnTexts("Nome"), ElementsAre("Sul"));
}

} // namespace
