#include "components/edits/check_list_box.h"
#include "components/edits/combo_boxes.h"
#include "components/edits/date_picker.h"
#include "components/edits/edit_form.h"
#include "components/edits/edit_numero.h"
#include "components/edits/navigator.h"
#include "components/edits/radio_group.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

class Binding : public EditForm
{
protected:
    Binding()
    {
        revendas.AppendRecord({1, "Matriz"});
        revendas.AppendRecord({2, "Filial"});
        revenda.SetListSource(revendas, "REVENDA", "NOME");
        base.SetItems({"Venda", "Lucro"}, {"V"});
        navigator.SetDataset(&regras);
        regras.AppendRecord({"Novos", 1, "S", "V", "101", "V", 1, "a\r\nb", QDate(2024, 1, 1), 1.5});
        regras.AppendRecord({"Peças", 2, "N", "P", "010", "Lucro", 2, "", QDate(2024, 2, 2), 2500});
        regras.First();
    }

    QString Shown() const
    {
        QStringList texts;
        for (const FormField* control : FormField::Under(form))
            if (control->Binding())
                texts << control->Text();
        return texts.join(u'|');
    }

    QString Stored() const
    {
        QStringList texts;
        for (const Field* field : regras.Fields())
            texts << field->AsString();
        return texts.join(u'|');
    }

    void ChangeEveryControl()
    {
        Retype(nome, "Oficina geral");
        Retype(codigo, "7");
        Click(ativa);
        Click(*tipo.Button(1));
        QTest::mouseClick(impostos.viewport(), Qt::LeftButton, {}, impostos.visualItemRect(impostos.item(1)).center());
        Press(base, Qt::Key_Down);
        Press(revenda, Qt::Key_Delete);
        Retype(nota, "12345678");
        Retype(inicio, "03032024");
        Retype(valor, "9");
    }

    QString Enabled() const
    {
        QStringList names;
        for (const auto* button : navigator.findChildren<QToolButton*>())
            if (button->isEnabled())
                names << button->objectName().mid(2);
        return names.join(u' ');
    }

    Dataset revendas{{{"REVENDA", FieldType::Integer}, {"NOME"}}};
    Dataset regras{{{"NOME", FieldType::Text, 7},
                    {"CODIGO", FieldType::Integer},
                    {"ATIVA"},
                    {"TIPO"},
                    {"IMPOSTOS"},
                    {"BASE"},
                    {"REVENDA", FieldType::Integer},
                    {"NOTA", FieldType::Text, 6},
                    {"INICIO", FieldType::Date},
                    {"VALOR", FieldType::Float}}};
    QLineEdit& nome = AddBound<QLineEdit>(regras, "NOME");
    QLineEdit& codigo = AddBound<QLineEdit>(regras, "CODIGO");
    QCheckBox& ativa = AddBound<QCheckBox>(regras, "ATIVA", "Ativa");
    TRadioGroup& tipo = AddBound<TRadioGroup>(regras, "TIPO", "Tipo Regra",
                                              QList<TRadioGroup::Item>{{"Veículos", "V"}, {"Peças", "P"}}, 2);
    TCheckListBox& impostos = AddBound<TCheckListBox>(regras, "IMPOSTOS", QStringList{"PIS", "COFINS", "ICMS"});
    TDBComboBoxQEL& base = AddBound<TDBComboBoxQEL>(regras, "BASE");
    TDBLookupComboBox& revenda = AddBound<TDBLookupComboBox>(regras, "REVENDA");
    QPlainTextEdit& nota = AddBound<QPlainTextEdit>(regras, "NOTA");
    TDBDatePicker& inicio = AddBound<TDBDatePicker>(regras, "INICIO");
    TDBEditNumero& valor = AddBound<TDBEditNumero>(regras, "VALOR");
    TDBNavigator& navigator = Add<TDBNavigator>("navegador");

    const QString first = "Novos|1|S|Veículos|101|Venda|Matriz|a\r\nb|01/01/2024|1,5";
    const QString second = "Peças|2|N|Peças|010|Lucro|Filial||02/02/2024|2500";
};

TEST_F(Binding, ControlsFollowTheDatasetWithoutEditingIt)
{
    EXPECT_EQ(Shown(), first);
    SaveScreenshot(form, "controles");
    regras.Next();
    EXPECT_EQ(Shown(), second);
    EXPECT_FALSE(regras.IsEditing());

    revendas.Edit();
    revendas["NOME"].Set("Loja");
    regras.Edit();
    regras["NOME"].Set("Outra");
    EXPECT_EQ(nome.text(), "Outra");
    EXPECT_EQ(revenda.Text(), "Loja");

    regras.Close();
    EXPECT_EQ(Shown(), "||N||000|||||");
    EXPECT_TRUE(nome.isReadOnly());
}

TEST_F(Binding, ChangesArePostedOrCancelledWithTheRecord)
{
    ChangeEveryControl();
    regras.Cancel();
    EXPECT_EQ(Shown(), first);

    ChangeEveryControl();
    regras.Post();
    EXPECT_EQ(Stored(), "Oficina|7|N|P|111|Lucro||123456|03/03/2024|9");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(Binding, AReadOnlyDatasetRefusesChangesAndStillShowsEachRecord)
{
    codigo.setReadOnly(true);
    regras.SetReadOnly(true);
    ChangeEveryControl();
    EXPECT_EQ(Shown(), first);
    regras.Next();
    EXPECT_EQ(Shown(), second);

    regras.SetReadOnly(false);
    EXPECT_FALSE(nome.isReadOnly());
    EXPECT_TRUE(codigo.isReadOnly());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(Binding, TypingIntoAnEmptyDatasetInserts)
{
    regras.EmptyDataSet();
    ForceUpperCase(&nome);
    Type(nome, "peças");
    EXPECT_EQ(regras.State(), DatasetState::Insert);
    AjustaCampoIndeterminado(form);
    regras.Post();
    EXPECT_EQ(Stored(), "PEÇAS||N|||||||");
}

TEST_F(Binding, WhatTheFieldRefusesIsNeverStored)
{
    regras["TIPO"].OnValidate(nullptr, [](const Value&) { throw Error("Tipo fixo."); });
    Click(*tipo.Button(1));
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Tipo fixo."});
    EXPECT_EQ(tipo.Value(), "V");

    Retype(codigo, "x");
    EXPECT_THROW(regras.Next(), Aborted);
    EXPECT_EQ(prompts.TakeTexts().size(), 1);
    EXPECT_EQ(codigo.text(), "x");
    EXPECT_EQ(regras["CODIGO"].AsInteger(), 1);
}

TEST_F(Binding, AControlThatAnswersAnotherDoesNotEditWhileBrowsing)
{
    FormField::Of(ativa)->OnChange(&form, [&] { tipo.SetItemIndex(-1); });
    regras.Next();
    EXPECT_FALSE(regras.IsEditing());
    Click(ativa);
    EXPECT_TRUE(regras["TIPO"].IsNull());
}

TEST_F(Binding, AControlMayBeDestroyedWhileItHoldsTypedText)
{
    Type(nome, "x");
    delete &nome;
    regras.Post();
    EXPECT_EQ(regras["NOME"].AsString(), "Novos");
}

TEST_F(Binding, NavigatorOffersWhatTheStateAllows)
{
    EXPECT_EQ(Enabled(), "Next Last Insert Delete Edit");
    Click(Child(navigator, "nbLast"));
    EXPECT_EQ(Enabled(), "First Prior Insert Delete Edit");
    Type(nome, "!");
    EXPECT_EQ(Enabled(), "First Prior Insert Delete Post Cancel");
    Click(Child(navigator, "nbCancel"));

    prompts.answers = {Button::No, Button::Yes, Button::Yes};
    EXPECT_FALSE(navigator.BtnClick(TDBNavigator::nbDelete));
    Click(Child(navigator, "nbDelete"));
    EXPECT_EQ(Shown(), first);
    Click(Child(navigator, "nbDelete"));
    EXPECT_EQ(Enabled(), "Insert Edit");
    regras.Close();
    EXPECT_EQ(Enabled(), "");
}

TEST_F(Binding, NavigatorChecksATypedRecordHoweverItIsStored)
{
    navigator.BeforeAction(&form, [&](TDBNavigator::Action action) {
        if (action == TDBNavigator::nbPost && regras["NOME"].IsNull())
            throw Error("Falta o nome.");
    });
    Retype(nome, "");
    Click(Child(navigator, "nbPost"));
    Click(Child(navigator, "nbNext"));
    EXPECT_EQ(prompts.TakeTexts(), QStringList(2, "Falta o nome."));

    Type(nome, "Usados");
    Click(Child(navigator, "nbNext"));
    EXPECT_EQ(regras.RowAt(0)["NOME"].AsString(), "Usados");
    EXPECT_EQ(Shown(), second);
}

} // namespace
