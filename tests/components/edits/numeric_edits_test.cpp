#include "components/edits/calculator.h"
#include "components/edits/edit_form.h"
#include "components/edits/edit_numero.h"
#include "components/edits/moeda_edit.h"
#include "components/forms/theme.h"

namespace {

class EditNumero : public EditForm
{
protected:
    EditNumero() { edit.SetMascaraEdicao("#,##0.00"); }

    void Calculate(const QString& keys)
    {
        const NextDialog calculator([&](QWidget& dialog) {
            Type(dialog, keys);
            SaveScreenshot(dialog, "calculadora");
            Press(dialog, Qt::Key_Return);
        });
        Press(edit, Qt::Key_Control);
        Press(edit, Qt::Key_Control);
    }

    TEditNumero& edit = Add<TEditNumero>("valor");
};

TEST_F(EditNumero, RefusesKeysThatDoNotFitAndFormatsOnLeaving)
{
    const struct
    {
        const char *mask, *typed, *accepted, *formatted;
    } cases[] = {
        {"#,##0.00", "12345", "1234", "1.234,00"},
        {"#,##0.00", "1,2,34", "1,23", "1,23"},
        {"#,##0.00", "-12a34", "-123", "-123,00"},
        {"#,##0.00", "5-.", "5", "5,00"},
        {"#,##0.00", ",5", ",5", "0,50"},
        {"#,##0.00", "-", "-", ""},
        {",0.##", "123456,7", "1234567", "1234567"},
        {"", "0012", "0012", "0012"},
        {"#0:00", "07", "07", "07"},
    };
    for (const auto& [mask, typed, accepted, formatted] : cases) {
        edit.SetMascaraEdicao(mask);
        Retype(edit, typed);
        EXPECT_EQ(edit.text(), accepted) << typed;
        Leave();
        EXPECT_EQ(edit.text(), formatted) << typed;
        if (!QString(mask).isEmpty() && !QString(mask).contains(u':')) {
            EXPECT_EQ(edit.Value(), edit.ValorFloat()) << typed;
        }
    }
}

TEST_F(EditNumero, LeavingTellsOfTheTextItFormats)
{
    int changes = 0;
    edit.OnChange(&form, [&] { ++changes; });
    for (const auto& [typed, formatted, told] : {std::tuple("12", "12,00", 1), {"1,25", "1,25", 0}}) {
        Retype(edit, typed);
        const int before = changes;
        Leave();
        EXPECT_EQ(edit.text(), formatted);
        EXPECT_EQ(changes - before, told) << typed;
    }
}

TEST_F(EditNumero, LeavingKeepsTheValueWhereTheMaskDoesNotFormat)
{
    int changes = 0;
    edit.OnChange(&form, [&] { ++changes; });
    // A text that is no number goes, quietly.
    Retype(edit, "-");
    const int typed = changes;
    Leave();
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.Value(), 0);
    EXPECT_EQ(changes, typed);

    for (const char* mask : {"", "#0:00"}) {
        edit.SetMascaraEdicao(mask);
        edit.SetText("1");
        edit.setFocus();
        EXPECT_EQ(edit.Value(), 1) << mask;
        edit.end(false);
        Type(edit, "2");
        Leave();
        EXPECT_EQ(edit.text(), "12") << mask;
        EXPECT_EQ(edit.Value(), 1) << mask;
    }
}

TEST_F(EditNumero, APasteFitsWholeOrNotAtAll)
{
    edit.SetValue(7);
    for (const char* refused : {"1.5", "12345,00", "R$ 3"}) {
        Paste(edit, refused);
        EXPECT_EQ(edit.text(), "7,00") << refused;
    }
    edit.selectAll();
    Paste(edit, "1.234,56");
    EXPECT_EQ(edit.ValorFloat(), 1234.56);
}

TEST_F(EditNumero, CodeWritesThroughTheMask)
{
    int changes = 0;
    edit.OnChange(&form, [&] { ++changes; });
    edit.SetValue(123456.005);
    EXPECT_EQ(edit.Text(), "123.456,01");
    EXPECT_EQ(edit.Value(), 123456.01);
    // A text keeps its number whole.
    edit.SetText("1.234,005");
    EXPECT_EQ(edit.Text(), "1.234,01");
    EXPECT_EQ(edit.Value(), 1234.005);
    EXPECT_THROW(edit.SetText("1-2"), ConversionError);
    edit.SetText("abc");
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(edit.Value(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(EditNumero, TakesTheCalculatorsResultWhenItFits)
{
    Calculate("10/4");
    EXPECT_EQ(edit.Text(), "2,50");
    Calculate("*4000");
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Número inválido!"});
    EXPECT_EQ(edit.Text(), "");
}

TEST_F(EditNumero, BoundItWritesOnlyWhatWasTyped)
{
    Dataset movimentos({{"VALOR", FieldType::Float}});
    movimentos.AppendRecord({1234.5678});
    auto& bound = Add<TDBEditNumero>("VALOR");
    bound.SetMascaraEdicao("#,##0.00");
    Bind(&bound, movimentos, "VALOR");
    EXPECT_EQ(bound.text(), "1.234,57");

    bound.setFocus();
    EXPECT_EQ(bound.selectedText(), "1234,57");
    Leave();
    EXPECT_FALSE(movimentos.IsEditing());
    EXPECT_EQ(bound.text(), "1234,57") << "left, it shows no thousands, editing or not";

    Type(bound, "4321");
    Leave();
    EXPECT_EQ(bound.text(), "4321,00");
    movimentos.Post();
    EXPECT_EQ(bound.text(), "4.321,00");
    EXPECT_EQ(movimentos["VALOR"].AsFloat(), 4321);

    // Typing stops at the mask's length as written, five for ",0.##"; a longer value shown stays whole.
    bound.SetMascaraEdicao(",0.##");
    movimentos.Edit();
    movimentos["VALOR"].Set(1234567);
    bound.setFocus();
    EXPECT_EQ(bound.text(), "1234567");
    Leave();
    Type(bound, "987654321");
    EXPECT_EQ(bound.text(), "98765");
    // A paste is held to the same length, whole or not at all.
    bound.selectAll();
    Paste(bound, "123456");
    EXPECT_EQ(bound.text(), "98765");
    Leave();
    movimentos.Post();
    EXPECT_EQ(movimentos["VALOR"].AsFloat(), 98765);
    bound.SetValue(123456789);
    EXPECT_EQ(bound.text(), "123456789");
}

TEST(Calculator, WorksFromLeftToRight)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2+3*4=", "20"},  {"0,1+,2=", "0,3"}, {"200+10%=", "220"}, {"200*10%=", "20"}, {"5+-2=", "3"},
        {"123\b±", "-12"}, {"1/0=5", "Erro"},  {"1/0=C7", "7"},     {"2+2=9", "9"},     {"1,,50", "1,50"},
    };
    for (const auto& [keys, display] : cases) {
        Calculator calculator;
        for (const QChar key : QString(keys))
            calculator.Press(key);
        EXPECT_EQ(calculator.Display(), display) << keys;
    }
}

using MoedaEdit = EditForm;

TEST_F(MoedaEdit, TypesLikeACashRegister)
{
    auto& edit = Add<TcxMoedaEdit>("valor");
    EXPECT_EQ(edit.text(), "0,00");
    Type(edit, "1x23456.");
    EXPECT_EQ(edit.text(), "1.234,56");
    Press(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Value(), 123.45);
    Retype(edit, "7");
    EXPECT_EQ(edit.text(), "0,07");
    Press(edit, Qt::Key_Escape);
    Type(edit, QString(20, u'9'));
    EXPECT_EQ(edit.text(), "9.999.999.999.999,99");

    edit.AceitaNegativo = true;
    edit.SetSimboloMoeda(true);
    Retype(edit, "12.3");
    EXPECT_EQ(edit.text(), "R$ -1,23");
    EXPECT_EQ(edit.palette().color(QPalette::Text), Theme::Danger);
    Type(edit, ".");
    EXPECT_NE(edit.palette().color(QPalette::Text), Theme::Danger);
}

TEST_F(MoedaEdit, WithoutADisplayFormatShowsTheGeneralOrScientificText)
{
    auto& edit = Add<TcxMoedaEdit>("valor");
    EXPECT_EQ(edit.DisplayFormat(), ",0.00;-,0.00");
    edit.SetValue(-1234.5);
    EXPECT_EQ(edit.text(), "-1.234,50");
    edit.SetDisplayFormat("");
    const struct
    {
        int precision;
        bool scientific, thousands;
        double value;
        const char* shown;
    } cases[] = {
        {0, false, false, 1234.5, "1234,5"},  {0, false, true, -1234567.25, "-1.234.567,25"},
        {3, false, true, 1234.5, "1,23E3"},   {0, false, false, 1e20, "1E20"},
        {0, true, true, 1234.5, "1,2345E+3"}, {4, true, false, -0.00012, "-1,2E-4"},
        {0, true, false, 2000, "2E+3"},       {0, false, false, 0.1 + 0.2, "0,3"},
    };
    for (const auto& [precision, scientific, thousands, value, shown] : cases) {
        edit.Precision = precision;
        edit.ScientificFormat = scientific;
        edit.UseThousandSeparator = thousands;
        edit.SetValue(value);
        EXPECT_EQ(edit.text(), shown) << value;
    }
    SaveScreenshot(form, "moeda_cientifica");
    EXPECT_EQ(AparaZerosMantissa("1,500"), "1,5");
    EXPECT_EQ(AparaZerosMantissa("100"), "100");
}

TEST_F(MoedaEdit, AnArithmeticKeyStartsASum)
{
    auto& edit = Add<TcxMoedaEdit>("valor");
    Paste(edit, "R$ 1.000,00");
    const NextDialog calculator([](QWidget& popup) {
        Type(popup, "1250,5");
        Press(popup, Qt::Key_Enter);
    });
    Type(edit, "-");
    EXPECT_EQ(edit.Value(), 250.5);
}

} // namespace
