#include "components/pickers/edit_sel_registro.h"
#include "components/pickers/filtro_inativos.h"
#include "picker_test.h"

using testing::ElementsAre;

namespace {

class EditSelRegistro : public PickerTest
{
protected:
    TConsultaCodigo lojas{.CommandText = "select LOJA, NOME, SIGLA from LOJA where EMPRESA = ?",
                          .Parametros = {1},
                          .FieldIndex = "LOJA",
                          .FieldLabel = "NOME",
                          .Columns = {{"Cód.", 6}, {"Descrição", 30}, {"Sigla", 5}}};
    Dataset vendas{{{"EMPRESA", FieldType::Integer}, {"LOJA", FieldType::Integer}}};
};

TEST_F(EditSelRegistro, DescribesWhatIsTypedFromOneQuery)
{
    auto& edit = Add<TEditSelRegistro>("selLoja", lojas);
    int found = 0;
    edit.OnAfterFind([&] { ++found; });
    const qint64 before = db->StatementCount();

    Type(edit, "1");
    EXPECT_EQ(edit.LabelCaption(), "Centro");
    Type(edit, "x2");
    EXPECT_EQ(edit.Text() + edit.LabelCaption(), "12Norte");
    Leave();
    EXPECT_EQ(found, 1);

    Retype(edit, "1,2");
    Leave();
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Registro não encontrado!"));
    EXPECT_EQ(edit.Text(), "");
    EXPECT_TRUE(edit.hasFocus());
    // The one query: with no current menu, the kind of screen is not looked up.
    EXPECT_EQ(db->StatementCount() - before, 1);
}

TEST_F(EditSelRegistro, AsksForItsQueryAtEveryChangeOfTheCodeEvenToEmpty)
{
    auto& edit = Add<TEditSelRegistro>("selLoja", lojas);
    int perguntas = 0;
    edit.OnBeforeFind([&](TConsultaCodigo&) { ++perguntas; });
    Type(edit, "1");
    const int antes = perguntas;
    Press(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(perguntas, antes + 1);
}

TEST_F(EditSelRegistro, TellsTheKeyPickedAndItsDescriptionIsSunkenInTheControlsFont)
{
    auto& edit = Add<TEditSelRegistro>("selLoja", lojas);
    auto& rotulo = Child<QLabel>(edit, "lblDescricao");
    EXPECT_EQ(rotulo.frameShadow(), QFrame::Sunken);
    EXPECT_EQ(edit.LabelBorderStyle(), TStaticBorderStyle::sbsSunken);
    EXPECT_EQ(edit.LabelFont(), edit.font());
    for (const auto& [campo, escolhido] : {std::pair("LOJA", "12"), {"SIGLA", "'NO'"}}) {
        lojas.FieldIndex = campo;
        auto& outra = Add<TEditSelRegistro>(QString("sel") + campo, lojas);
        outra.DescSelecionados = "antiga";
        const NextDialog next([](QWidget& dialog) {
            Type(*Grid(dialog).FindEdit(), "norte");
            Press(*Grid(dialog).FindEdit(), Qt::Key_Return);
        });
        Push(outra, "btnBusca");
        EXPECT_EQ(outra.Selecionados, escolhido);
        EXPECT_EQ(outra.DescSelecionados, "");
        EXPECT_EQ(outra.LabelCaption(), "Norte");
    }

    QFont negrito = edit.font();
    negrito.setBold(true);
    edit.SetLabelFont(negrito);
    Type(edit, "1");
    EXPECT_TRUE(rotulo.font().bold());
    SaveScreenshot(form, "edit_sel_registro");
    edit.SetLabelBorderStyle(TStaticBorderStyle::sbsSingle);
    EXPECT_EQ(rotulo.frameShape(), QFrame::Box);
    edit.SetLabelBorderStyle(TStaticBorderStyle::sbsNone);
    EXPECT_EQ(rotulo.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(edit.LabelBorderStyle(), TStaticBorderStyle::sbsNone);
}

TEST_F(EditSelRegistro, RemembersTheKindOfScreenOfTheCurrentMenu)
{
    const QScopedValueRollback ultimo(ComponentesUltimoMenu, 0);
    const QScopedValueRollback tipo(ComponentesUltimoTipoTelaM, false);
    db.Run("insert into GER_MENU (MENU, TIPO_TELA) values (0, 'M');"
           "insert into GER_MENU (MENU, TIPO_TELA) values (7, 'M')");
    // With no current menu nothing is left out, whatever the table says of menu 0; São José is inactive.
    const auto descreve = [this](const QString& nome) {
        auto& edit = Add<TEditSelRegistro>(nome, lojas);
        Type(edit, "2");
        return edit.LabelCaption();
    };
    EXPECT_EQ(descreve("selSemMenu"), "São José");

    const QScopedValueRollback menu(MenuAtual, 7);
    EXPECT_EQ(descreve("selManutencao"), "");
    db.Run("update GER_MENU set TIPO_TELA = 'N' where MENU = 7");
    EXPECT_EQ(descreve("selLembrada"), "") << "the same menu is not asked again";
}

TEST_F(EditSelRegistro, RunsItsQueryAsWrittenAndACopyTakesTheColumnsWithoutTheirFormat)
{
    // The price rewrite would read dealership 2's table, 80.
    db.Run(R"(insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL) values (1, 5, 100);
              insert into PEC_PARAMETRO (EMPRESA, REVENDA, PRECO_PUBLICO_ATUAL) values (1, 2, 9);
              insert into PEC_TABELA_PRECO_ITEM (EMPRESA, TABELA, ITEM_ESTOQUE, PRECO) values (1, 9, 5, 80))");
    aplicacao.Revenda = 2;
    auto& edit = Add<TEditSelRegistro>(
        "selItem", TConsultaCodigo{.CommandText = "select PIE.ITEM_ESTOQUE, PIE.PRECO_PUBLICO_ATUAL"
                                                  " from PEC_ITEM_ESTOQUE PIE where PIE.EMPRESA = 1",
                                   .FieldIndex = "ITEM_ESTOQUE",
                                   .FieldLabel = "PRECO_PUBLICO_ATUAL",
                                   .Columns = {{"Item", 6, "", true}, {"Preço", 12, "#,##0.00"}}});
    Type(edit, "5");
    EXPECT_EQ(edit.LabelCaption(), "100");

    auto& copia = Add<TEditSelRegistro>("selCopia", TConsultaCodigo{});
    copia.CopiaPropriedades(edit);
    for (const auto& [controle, linha] : {std::pair{&edit, "5 | 100,00"}, {&copia, "5 | 100"}}) {
        const NextDialog next([&](QWidget& dialog) {
            EXPECT_THAT(Grid(dialog).HeaderTexts(), ElementsAre("Item", "Preço"));
            EXPECT_THAT(Grid(dialog).LineTexts(), ElementsAre(linha));
            Push(dialog, "btnCancelar");
        });
        Push(*controle, "btnBusca");
    }
}

TEST_F(EditSelRegistro, TakesTextCodesAndMayLetUnknownOnesStay)
{
    lojas.FieldIndex = "SIGLA";
    lojas.SomenteMaiusculas = true;
    lojas.LiberaInvalidos = true;
    auto& edit = Add<TEditSelRegistro>("selLoja", lojas);
    Type(edit, "zz");
    Leave();
    EXPECT_EQ(edit.Text() + edit.LabelCaption(), "ZZ");

    edit.SetText("NO");
    const NextDialog next([](QWidget& dialog) {
        EXPECT_EQ(Grid(dialog).FocusedLine(), 1);
        Press(Grid(dialog), Qt::Key_Down);
        Press(Grid(dialog), Qt::Key_Return);
    });
    Push(edit, "btnBusca");
    EXPECT_EQ(edit.Text() + edit.LabelCaption(), "SJSão José");
}

TEST_F(EditSelRegistro, FollowsTheRecordAndTheControlThatItDependsOn)
{
    for (const auto& [empresa, loja] : {std::pair(1, 1), {2, 1}, {2, 99}})
        vendas.AppendRow({empresa, loja});
    auto& edit = Add<TDBEditSelRegistro>("selLoja", lojas);
    edit.OnBeforeFind([this](TConsultaCodigo& it) { it.Parametros = {vendas["EMPRESA"].Get()}; });
    Bind(&edit, vendas, "LOJA");
    EXPECT_EQ(edit.LabelCaption(), "Centro");
    vendas.Next();
    EXPECT_EQ(edit.LabelCaption(), "Sul");

    vendas.Next();
    edit.setFocus();
    Leave();
    EXPECT_EQ(edit.Text(), "99");
    EXPECT_FALSE(vendas.IsEditing());
    EXPECT_THAT(prompts.TakeTexts(), testing::IsEmpty());
}

TEST_F(EditSelRegistro, AnUnknownCodeIsNeverPosted)
{
    vendas.AppendRow({1, 1});
    auto& edit = AddBound<TDBEditSelRegistro>(vendas, "LOJA", lojas);
    Retype(edit, "77");
    EXPECT_THROW(vendas.Post(), Aborted);
    Type(edit, "78");
    Leave();
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Registro não encontrado!", "Registro não encontrado!"));
    EXPECT_TRUE(vendas["LOJA"].IsNull());

    const NextDialog next([](QWidget& dialog) {
        Type(*Grid(dialog).FindEdit(), "norte");
        Press(*Grid(dialog).FindEdit(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    Press(edit, Qt::Key_F4);
    EXPECT_EQ(vendas["LOJA"].AsInteger(), 12);
}

TEST_F(EditSelRegistro, AFailingQueryIsReportedOnceUntilClosed)
{
    lojas.FieldIndex = "OUTRO";
    auto& edit = Add<TEditSelRegistro>("selLoja", lojas);
    Type(edit, "12");
    EXPECT_THAT(prompts.TakeTexts(), testing::SizeIs(1));
    edit.Close();
    Type(edit, "3");
    EXPECT_THAT(prompts.TakeTexts(), testing::SizeIs(1));
}

} // namespace
