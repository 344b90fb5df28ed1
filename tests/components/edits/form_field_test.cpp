#include "components/edits/check_list_box.h"
#include "components/edits/combo_boxes.h"
#include "components/edits/date_picker.h"
#include "components/edits/defaults_formulario.h"
#include "components/edits/edit_form.h"
#include "components/edits/edit_numero.h"
#include "components/edits/form_defaults.h"
#include "components/edits/radio_group.h"
#include "core/support/test_context.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

const QString Filled = "edtOutro||a||b;;;memo||um\r\ndois;;radio||1;;lookup||2;;combo||1;;check||True;;spin||7;;"
                       "lista[0]||False;;lista[1]||True;;data||25/12/2025;;numero||12;;itens||x\r\ny\r\n;;"
                       "xedtData||longo;;edtData||curto;;";

class FormFields : public EditForm
{
protected:
    FormFields()
    {
        revendas.AppendRecord({2, "Filial"});
        Add<QPlainTextEdit>("memo");
        Add<TRadioGroup>("radio", "Tipo", QList<TRadioGroup::Item>{{"A"}, {"B"}});
        Add<TDBLookupComboBox>("lookup").SetListSource(revendas, "REVENDA", "NOME");
        Add<QComboBox>("combo").addItems({"1=Um", "2=Dois"});
        Add<QCheckBox>("check");
        Add<QSpinBox>("spin");
        Add<TCheckListBox>("lista", QStringList{"A", "B"});
        Add<TDatePicker>("data");
        Add<TEditNumero>("numero");
        Add<QListWidget>("itens");
        grupo = &Add<QGroupBox>("grupo");
        for (const char* name : {"xedtData", "edtData"})
            (new QLineEdit(grupo))->setObjectName(name);
    }

    QStringList WithValue() const
    {
        QStringList names;
        for (const FormField* field : FormField::Under(form))
            if (field->HasValue())
                names << field->Widget().objectName();
        return names;
    }

    Dataset revendas{{{"REVENDA", FieldType::Integer}, {"NOME"}}};
    QGroupBox* grupo;
};

TEST_F(FormFields, EveryKindIsRestoredWatchedSavedAndCleared)
{
    QELUtils::LimpaCampos(form);
    EXPECT_EQ(WithValue(), QStringList());
    QSet<FormField*> changed;
    for (FormField* field : FormField::Under(form))
        field->OnChange(&form, [&changed, field] { changed << field; });

    DefaultToObjeto(Filled, form);
    EXPECT_EQ(ObjetoToDefault(form), Filled);
    EXPECT_EQ(changed.size(), 13);
    EXPECT_EQ(WithValue().join(u' '), "edtOutro memo radio lookup combo check spin lista data numero xedtData edtData");
    EXPECT_EQ(Child<QComboBox>(form, "lookup").currentText(), "Filial");

    QELUtils::LimpaCampos(form);
    EXPECT_EQ(WithValue(), QStringList());
    EXPECT_EQ(Child<QListWidget>(form, "itens").count(), 2);
}

TEST_F(FormFields, RestoringSkipsWhatDoesNotConvert)
{
    DefaultToObjeto(Filled, form);
    DefaultToObjeto("radio||x;;lookup||x;;combo||;;spin||1,5;;data||31/02/2025;;numero||1-2;;outro||1;;", form);
    EXPECT_EQ(ObjetoToDefault(form), Filled);

    DefaultToObjeto("edtOutro||corta;;aqui;;check||true;;data||30/12/1899;;", form);
    EXPECT_EQ(elsewhere.text(), "corta");
    EXPECT_FALSE(WithValue().contains("check") || WithValue().contains("data"));
}

TEST_F(FormFields, SavingOneContainerKeepsTheOthersOfItsWindowAndUser)
{
    TestContext context;
    TDefaultsFormulario defaults(context.conexao);
    form.setObjectName("frmCalculo");
    DefaultToObjeto(Filled, form);
    defaults.GravaDefault(form, form, true);
    EXPECT_EQ(context.db.Rows("select * from GER_DEFAULT"), QStringList());

    defaults.GravaDefault(form, form);
    Child<QLineEdit>(form, "edtData").setText("ação");
    elsewhere.setText("não salvo");
    defaults.GravaDefault(form, *grupo);
    QELUtils::LimpaCampos(form);

    context.aplicacao.Usuario = 5;
    defaults.RestauraDefault(form, form);
    EXPECT_EQ(WithValue(), QStringList());
    context.aplicacao.Usuario = 0;
    defaults.RestauraDefault(form, form);
    EXPECT_EQ(ObjetoToDefault(form), QString(Filled).replace("curto", "ação"));
}

TEST_F(FormFields, AComboWithValuesFallsBackOnItsTexts)
{
    auto& combo = Add<TDBComboBoxQEL>("qel");
    combo.SetItems({"A", "B", "C"}, {"1", ""});
    int changes = 0;
    combo.OnChange(&form, [&] { ++changes; });
    // B is found by its text, yet answers its empty value; C, beyond the values, answers its text.
    const struct
    {
        const char* value;
        int index;
        const char* read;
        int changes;
    } cases[] = {{"1", 0, "1", 1}, {"1", 0, "1", 0}, {"b", -1, "", 1}, {"x", -1, "", 1},
                 {"B", 1, "", 1},  {"", 1, "", 0},   {"C", 2, "C", 1}, {"C", 2, "C", 1}};
    // Only a value that is the chosen entry of the values is left without a change.
    for (const auto& [value, index, read, changed] : cases) {
        const int before = changes;
        combo.SetValue(value);
        EXPECT_EQ(combo.currentIndex(), index) << value;
        EXPECT_EQ(combo.Value(), read) << value;
        EXPECT_EQ(changes - before, changed) << value;
    }
    QELUtils::LimpaCampos(form);
    EXPECT_EQ(combo.Value(), "C");
}

} // namespace
