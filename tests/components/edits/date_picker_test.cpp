#include "components/edits/date_picker.h"
#include "components/edits/edit_form.h"
#include "components/edits/mes_ano_edit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QTest>

namespace {

using DatePicker = EditForm;

TEST_F(DatePicker, TakesWhatIsADateAndRevertsTheRest)
{
    const std::pair<const char*, const char*> cases[] = {
        {"25122024", "25/12/2024"}, {"25/12/2024", "25/12/2024"},  {"5/3/24", "05/03/2024"},
        {"0102", "01/02/2025"},     {"0a1-02.2024", "01/02/2024"}, {"010220249", "01/02/2024"},
        {"31022024", "15/05/2025"}, {"0102202", "15/05/2025"},     {"", ""},
    };
    for (const auto& [typed, shown] : cases) {
        auto& picker = Add<TDatePicker>("data");
        Retype(picker, typed);
        Leave();
        EXPECT_EQ(picker.text(), shown) << typed;
        EXPECT_EQ(picker.Date(), QDate::fromString(shown, "dd/MM/yyyy")) << typed;
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(DatePicker, PastesChecksOnEnterAndSetsTodayOnDoubleClick)
{
    auto& picker = Add<TDatePicker>("data");
    picker.Clear();
    Paste(picker, "amanhã");
    EXPECT_FALSE(picker.HasValue());
    Paste(picker, "1/2/2024");
    Press(picker, Qt::Key_Return);
    EXPECT_EQ(picker.text(), "01/02/2024");

    picker.SetText("abc");
    EXPECT_EQ(picker.text(), "abc");
    EXPECT_EQ(picker.Text(), "01/02/2024");

    QTest::mouseDClick(&picker, Qt::LeftButton);
    EXPECT_EQ(picker.Date(), QDate(2025, 5, 15));
}

TEST_F(DatePicker, AnswersTheDateLastTakenUntilTheUserLeaves)
{
    auto& picker = Add<TDatePicker>("data");
    Retype(picker, "01022024");
    EXPECT_EQ(picker.Date(), QDate(2025, 5, 15));
    EXPECT_EQ(picker.Text(), "15/05/2025");
    Leave();
    EXPECT_EQ(picker.Date(), QDate(2024, 2, 1));
    EXPECT_EQ(picker.Text(), "01/02/2024");
}

TEST_F(DatePicker, AHandlerMaySupplyAnotherDateOrRaise)
{
    auto& picker = Add<TDatePicker>("data");
    picker.OnDateConvertError = [](const QString& text, QDateTime& date, bool& raise) {
        date.setDate({2024, 2, 29});
        raise = text.startsWith("99");
    };
    Retype(picker, "31022024");
    Leave();
    EXPECT_EQ(picker.text(), "29/02/2024");

    Retype(picker, "99022024");
    Leave();
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"'99/02/2024' não é uma data válida."});
    EXPECT_FALSE(picker.Date().isValid());
}

TEST_F(DatePicker, ClosingTheCalendarAlwaysTakesItsDate)
{
    auto& picker = Add<TDatePicker>("data");
    picker.Clear();
    Press(picker, Qt::Key_F4);
    ASSERT_TRUE(picker.IsDroppedDown());
    auto& calendar = Child<QCalendarWidget>(picker, "Calendario");
    SaveScreenshot(*calendar.window(), "calendario");
    Press(calendar, Qt::Key_Escape);
    EXPECT_FALSE(picker.IsDroppedDown());
    EXPECT_EQ(picker.text(), "15/05/2025");

    Child<QAction>(picker, "dropDown").trigger();
    Press(calendar, Qt::Key_Down);
    Press(calendar, Qt::Key_Return);
    EXPECT_FALSE(picker.IsDroppedDown());
    EXPECT_EQ(picker.text(), "22/05/2025");
}

TEST_F(DatePicker, TheCalendarShowsTheTitleItWasGiven)
{
    auto& picker = Add<TDatePicker>("data");
    picker.SetTituloCalendario("Selecione a Data");
    Press(picker, Qt::Key_F4);
    auto& titulo = Child<QLabel>(*Child<QCalendarWidget>(picker, "Calendario").window(), "Titulo");
    EXPECT_TRUE(titulo.isVisible());
    EXPECT_EQ(titulo.text(), "Selecione a Data");
    SaveScreenshot(*titulo.window(), "calendario-titulo");
    Press(Child<QCalendarWidget>(picker, "Calendario"), Qt::Key_Escape);

    auto& semTitulo = Add<TDatePicker>("outra");
    Press(semTitulo, Qt::Key_F4);
    EXPECT_FALSE(Child<QLabel>(*Child<QCalendarWidget>(semTitulo, "Calendario").window(), "Titulo").isVisible());
}

TEST_F(DatePicker, BoundItRefusesToPostATextThatIsNoDate)
{
    Dataset ferias({{"INICIO", FieldType::Date}});
    ferias.AppendRecord({QDate(2024, 1, 10)});
    auto& picker = AddBound<TDBDatePicker>(ferias, "INICIO");
    picker.setFocus();
    Leave();
    EXPECT_FALSE(ferias.IsEditing());

    Retype(picker, "30022024");
    Leave();
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"'30/02/2024' não é uma data válida."});
    EXPECT_FALSE(picker.Date().isValid());
    EXPECT_THROW(ferias.Post(), Aborted);
    EXPECT_EQ(ferias["INICIO"].AsDate(), QDate(2024, 1, 10));

    Retype(picker, "");
    ferias.Post();
    EXPECT_TRUE(ferias["INICIO"].IsNull());

    picker.SetDate({2024, 3, 1});
    EXPECT_EQ(ferias["INICIO"].AsDate(), QDate(2024, 3, 1));
}

TEST_F(DatePicker, BoundAnyKeyReleasedStartsTheEdit)
{
    Dataset ferias({{"INICIO", FieldType::Date}});
    ferias.AppendRecord({QDate(2024, 1, 10)});
    auto& picker = AddBound<TDBDatePicker>(ferias, "INICIO");
    picker.setFocus();
    QTest::keyClick(&picker, Qt::Key_Right);
    EXPECT_TRUE(ferias.IsEditing());
    EXPECT_EQ(ferias["INICIO"].AsDate(), QDate(2024, 1, 10));
}

TEST_F(DatePicker, BoundItHoldsTimesToo)
{
    Dataset agenda({{"MOMENTO", FieldType::DateTime}, {"HORA", FieldType::Time}});
    auto& momento = AddBound<TDBDatePicker>(agenda, "MOMENTO");
    momento.SetKind(TDisplayKind::dtkDateTime);
    momento.SetTimeFormat(TTimeFormat::hhmm);
    auto& hora = AddBound<TDBDatePicker>(agenda, "HORA");
    hora.SetKind(TDisplayKind::dtkTime);

    Type(momento, "01022024");
    Type(hora, "0830");
    Leave();
    EXPECT_EQ(momento.text(), "01/02/2024 00:00");
    EXPECT_EQ(hora.text(), "08:30:00");
    EXPECT_EQ(agenda["HORA"].Get(), Value(QTime(8, 30)));

    Retype(momento, "010220241745");
    Press(momento, Qt::Key_F4);
    auto& calendar = Child<QCalendarWidget>(momento, "Calendario");
    Press(calendar, Qt::Key_Right);
    Press(calendar, Qt::Key_Return);
    EXPECT_EQ(agenda["MOMENTO"].AsDateTime(), QDateTime({2024, 2, 2}, {17, 45}));
}

using MesAnoEdit = EditForm;

TEST_F(MesAnoEdit, WarnsOfATextThatIsNoMonth)
{
    auto& edit = Add<TMesAnoEdit>("mes");
    EXPECT_EQ(edit.Text(), "05/2025");
    for (const char* typed : {"132024", "0524", "122024", "5/2024"}) {
        Retype(edit, typed);
        Leave();
    }
    EXPECT_THAT(prompts.TakeTexts(),
                testing::ElementsAre("[13/2024] não é um Mês/Ano válido.", "[5/2024] não é um Mês/Ano válido."));
    EXPECT_EQ(edit.Text(), "5/2024");
}

TEST_F(MesAnoEdit, PicksFromTheMonthCalendar)
{
    auto& edit = Add<TMesAnoEdit>("mes");
    const NextDialog picked([](QWidget& calendar) {
        SaveScreenshot(calendar, "calendario_mes");
        Click(Child(calendar, "BtnAnoAnt"));
        Click(Child(calendar, "BtnAbr"));
    });
    Press(edit, Qt::Key_F4);
    EXPECT_EQ(edit.Text(), "04/2024");

    edit.Clear();
    const NextDialog cancelled([](QWidget& calendar) {
        EXPECT_EQ(Child<QLabel>(calendar, "LblAno").text(), "2025");
        Press(calendar, Qt::Key_Escape);
    });
    Press(edit, Qt::Key_F4);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(MesAnoEdit, TheCalendarCompletesATwoDigitYear)
{
    TFCalMes calendario(QDate(49, 6, 1), &form);
    calendario.show();
    auto& ano = Child<QLabel>(calendario, "LblAno");
    EXPECT_EQ(ano.text(), "2049");
    SaveScreenshot(calendario, "calendario_mes_ano_curto");
    Click(Child(calendario, "BtnProxAno"));
    EXPECT_EQ(ano.text(), "1950");
    Click(Child(calendario, "BtnAnoAnt"));
    Click(Child(calendario, "BtnAnoAnt"));
    EXPECT_EQ(ano.text(), "2048");
    // A month is picked in the year shown.
    Click(Child(calendario, "BtnAbr"));
    EXPECT_EQ(calendario.VData(), QDate(2048, 4, 1));
}

} // namespace
