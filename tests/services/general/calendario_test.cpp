#include "services/general/calendario.h"

#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"
#include "utils/message_callback.h"

using namespace testing;

namespace {

QDateTime January(int day, int hour = 0)
{
    return {QDate(2024, 1, day), QTime(hour, 0)};
}

struct Calendar : Test, TestServices
{
    /// A day per letter; "R" is a regional holiday.
    void Register(QDate day, const QString& kinds)
    {
        for (const QChar kind : kinds) {
            db->Execute("insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA, TIPO_FERIADO)"
                        " values (1, 1, ?, ?, ?)",
                        {day, kind == u'R' ? "F" : QString(kind), QString(kind)});
            day = day.addDays(1);
        }
    }

    TCalendario& calendar = geral.Calendario();
    ScriptedPrompts prompts;
};

TEST_F(Calendar, WeighsWorkingDays)
{
    db.Run("insert into PEC_PARAMETRO (EMPRESA, REVENDA, VALOR_MEIO_TURNO) values (1, 1, 0.5)");
    Register({2024, 1, 27}, "N1FD2NN");
    Register({2024, 4, 1}, "N");

    EXPECT_EQ(calendar.DiasUteis(1, 2024), 2);
    EXPECT_EQ(calendar.DiasUteisC({2024, 1, 28}), 0.5);
    EXPECT_EQ(calendar.DiasUteisB(January(27), January(27).addDays(5)), 3);
    EXPECT_EQ(calendar.DiasUteisB(January(27, 8), January(31)), 1);
    EXPECT_EQ(calendar.DiasUteisB(January(27), January(1).addMonths(3)), 0);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    EXPECT_EQ(calendar.DiasUteisEmpRev(1, 2, 1, 2024), 0);
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("[Erro 2043] Emp/Rev/Mes/Ano [1.2] [1] [2024] não possui calendário definido.\r\n"
                            "Definir em Configuração > Cadastros > Calendário."));

    // The server's forms report through the callback they are given.
    QStringList recebidas;
    const TMessageCallback callback([&](const IJsonNode& mensagem) {
        recebidas << mensagem.AsString();
        return IJsonNode(false);
    });
    EXPECT_EQ(calendar.DiasUteisEmpRev(1, 2, 1, 2024, callback), 0);
    EXPECT_EQ(calendar.DiasUteisA(3, 2024, callback), 0);
    EXPECT_EQ(calendar.DiasUteisA(1, 2024, callback), 2);
    ASSERT_EQ(recebidas.size(), 2);
    EXPECT_TRUE(recebidas[0].startsWith("mtError#$#[Erro 2043] Emp/Rev/Mes/Ano [1.2] [1] [2024]"))
        << recebidas[0].toStdString();
    EXPECT_TRUE(recebidas[1].startsWith("mtError#$#[Erro 2043] Emp/Rev/Mes/Ano [1.1] [3] [2024]"))
        << recebidas[1].toStdString();
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(Calendar, CountsAndSkipsHolidays)
{
    Register({2024, 1, 11}, "NFR1");
    aplicacao.DataProcessamento = QDate(2024, 1, 11);
    EXPECT_EQ(calendar.CalculaDataValidade(1, 1, 2, January(10, 14)), January(14, 14));
    EXPECT_EQ(calendar.NroFeriados(January(11), January(13)), 2880);

    db.Run("insert into CAC_PARAMETRO (EMPRESA, REVENDA, FERIADO_NACIONAL) values (1, 1, 'S')");
    EXPECT_EQ(calendar.NroFeriados(January(11), January(13)), 1440);
    aplicacao.DataProcessamento = QDate(2024, 1, 12);
    EXPECT_EQ(calendar.NroFeriados(January(11), January(12, 10)), 601);
}

TEST_F(Calendar, TheAgendaNeedsFifteenWorkingDaysAhead)
{
    db.Run("insert into OFI_PARAMETRO (EMPRESA, REVENDA, OS_GARANTIA_FABRICA, FABRICANTE, AGENDA_DIAS_LEMBRAR,"
           " AGENDA_DIAS_PREAGENDA, AGENDA_DIAS_TOLER_PRE, AGENDA_DIAS_TOLER_LEM) values (1, 1, 'S', 77, 2, 0, 40, 1)");
    aplicacao.DataProcessamento = QDate(2024, 1, 1);
    Register({2024, 1, 1}, "NNF" + QString(13, u'N'));
    EXPECT_FALSE(calendar.AtualizaParametros(true).datasCalculadas);
    EXPECT_THAT(prompts.TakeTexts(), SizeIs(1));
    EXPECT_EQ(aplicacao.Parametros.ClienteOSGarantiaFabrica, 77);
    const TAgenda& agenda = aplicacao.Agenda;
    EXPECT_FALSE(agenda.DataLembrar.isValid());

    Register({2024, 1, 20}, "N");
    EXPECT_TRUE(calendar.AtualizaParametros(true).datasCalculadas);
    EXPECT_THAT((QList{agenda.DataLembrar, agenda.DataPreAgendado, agenda.DataToleranciaPre, agenda.DataToleranciaLem}),
                ElementsAre(January(4), January(4), January(20), January(2)));

    // A count of none keeps the moment of the run, time and all, and so does the count after it.
    const FixedClock clock{QDateTime(QDate(2023, 12, 31), QTime(15, 42, 7))};
    db.Run("update OFI_PARAMETRO set AGENDA_DIAS_LEMBRAR = 0, AGENDA_DIAS_PREAGENDA = -1");
    EXPECT_TRUE(calendar.AtualizaParametros(true).datasCalculadas);
    EXPECT_THAT((QList{agenda.DataLembrar, agenda.DataPreAgendado, agenda.DataToleranciaPre, agenda.DataToleranciaLem}),
                ElementsAre(clock.now, clock.now, January(20), January(2)));
}

/// Friday 5 January 2024 to Wednesday 10 January: a working Friday, a half-day Saturday, Sunday off, Monday, a
/// half-day Tuesday, Wednesday; the calendar ends there.
TEST_F(Calendar, FindsTheNextWorkingDay)
{
    Register({2024, 1, 5}, "N1FN2N");
    const QDate friday(2024, 1, 5);
    struct Case
    {
        const char* name;
        int days;
        QDate reference;
        TContagemDias counting;
        QDate expected;
    };
    const TContagemDias none{}, both{.considerarSabado = true, .considerarMeioExpediente = true};
    const TContagemDias saturdays{.considerarSabado = true}, halfDays{.considerarMeioExpediente = true};
    const TContagemDias calendarNone{.diasCorridos = true},
        calendarBoth{.considerarSabado = true, .considerarMeioExpediente = true, .diasCorridos = true},
        calendarHalf{.considerarMeioExpediente = true, .diasCorridos = true};
    const Case cases[] = {
        {"neither Saturdays nor half days", 1, friday, none, {2024, 1, 8}},
        {"both count", 1, friday, both, {2024, 1, 6}},
        {"a half-day Saturday counts as a Saturday", 1, friday, saturdays, {2024, 1, 6}},
        {"no days: the first date after", 0, friday, none, {2024, 1, 6}},
        {"two days skip the half-day Tuesday", 2, friday, none, {2024, 1, 10}},
        {"two days with half days", 2, friday, halfDays, {2024, 1, 8}},
        {"the calendar runs out: the last date counted", 10, friday, none, {2024, 1, 10}},
        {"nothing after the reference: the reference", 1, {2024, 1, 10}, none, {2024, 1, 10}},
        {"calendar days: a Saturday that does not count moves on", 1, friday, calendarNone, {2024, 1, 8}},
        {"calendar days: a Saturday that counts", 1, friday, calendarBoth, {2024, 1, 6}},
        {"calendar days past Sunday", 3, friday, calendarNone, {2024, 1, 8}},
        {"calendar days: a half day moves to the next day, not four days on", 4, friday, calendarNone, {2024, 1, 10}},
        {"calendar days: a half day that counts", 4, friday, calendarHalf, {2024, 1, 9}},
        {"calendar days past the calendar: the reference", 6, friday, calendarNone, friday},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calendar.ProximoDiaUtil(1, 1, c.days, c.reference, c.counting), c.expected) << c.name;
    EXPECT_EQ(calendar.ProximoDiaUtil(1, 2, 1, friday, none), friday);
}

} // namespace
