#include "components/pickers/edit_sel_registro.h"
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
    EXPECT_EQ(db->StatementCount() - before, 1);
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
