#include "services/ui/agenda_relatorios.h"

#include "components/edits/date_picker.h"
#include "core/aplicacao.h"
#include "platform/formats.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"
#include "support/test_database.h"

#include <QGroupBox>
#include <QVBoxLayout>

using namespace testing;

namespace {

/// A report window whose filter panel holds a start and end pair, a lone date, a start without its end, and a
/// nested group with a second pair.
struct ScheduledReport : Test, TestServices
{
    ScheduledReport()
    {
        LogIn();
        form.setObjectName("frmRelVendas");
        panel = new QGroupBox(&form);
        panel->setObjectName("pnlFiltros");
        new QVBoxLayout(panel);
        inner = new QGroupBox(panel);
        inner->setObjectName("grpVenda");
        new QVBoxLayout(inner);
        panel->layout()->addWidget(inner);
        for (const char* name : {"dtaIni", "dtaFim", "dtaBase", "dtaIniSemPar"})
            Picker(panel, name);
        for (const char* name : {"dtaIniVenda", "dtaFimVenda"})
            Picker(inner, name);
    }

    TDatePicker* Picker(QWidget* parent, const QString& name)
    {
        auto* picker = new TDatePicker(parent);
        picker->setObjectName(name);
        parent->layout()->addWidget(picker);
        return picker;
    }
    void Set(const QStringList& dates)
    {
        for (qsizetype i = 0; i < names.size(); ++i)
            form.findChild<TDatePicker*>(names[i])->SetDate(ParseDate(dates[i]));
    }
    QStringList Dates()
    {
        QStringList dates;
        for (const QString& name : names)
            dates << FormatDate(form.findChild<TDatePicker*>(name)->Date());
        return dates;
    }

    const QStringList names{"dtaIni", "dtaFim", "dtaBase", "dtaIniSemPar", "dtaIniVenda", "dtaFimVenda"};
    QWidget form;
    QGroupBox* panel = nullptr;
    QGroupBox* inner = nullptr;
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    TAgendaRelatorios agenda{conexao};
};

TEST_F(ScheduledReport, TheSavedDatesFollowTheDayOfTheRun)
{
    // Saved on 10 January for January; run on 15 March, 65 days and two months later.
    const QStringList january{"01/01/2024", "31/01/2024", "10/01/2024", "05/01/2024", "01/01/2024", "31/01/2024"};
    const QDateTime saved(QDate(2024, 1, 10), QTime(18, 0));
    const struct
    {
        const char* rule;
        QDateTime reference;
        QStringList expected;
    } cases[] = {
        {"AU", saved, {"06/03/2024", "05/04/2024", "15/03/2024", "10/03/2024", "06/03/2024", "05/04/2024"}},
        {"ME", saved, {"01/03/2024", "31/03/2024", "10/01/2024", "01/03/2024", "01/03/2024", "31/03/2024"}},
        // The end moves to 5 April, three months on: so does the start of its month.
        {"MD", saved, {"01/04/2024", "05/04/2024", "10/01/2024", "05/01/2024", "01/04/2024", "05/04/2024"}},
        {"AM", saved, {"01/01/2024", "31/03/2024", "10/01/2024", "05/01/2024", "01/01/2024", "31/03/2024"}},
        {"AD", saved, {"01/01/2024", "05/04/2024", "10/01/2024", "05/01/2024", "01/01/2024", "05/04/2024"}},
        {"AC", saved, {"01/01/2024", "05/04/2024", "10/01/2024", "05/01/2024", "01/01/2024", "05/04/2024"}},
        {"ME", QDateTime(QDate(2024, 3, 2), QTime()), january},
        {"XX", saved, january},
        {"AU", QDateTime(), january},
    };
    for (const auto& c : cases) {
        Set(january);
        TAgendaRelatorios::AtualizaDatas(form, *panel, c.rule, c.reference);
        EXPECT_EQ(Dates(), c.expected) << c.rule;
    }

    // A December pair run in March: by days the end has changed year, so the start moves a year on.
    Set({"01/12/2023", "31/12/2023", "10/12/2023", "05/12/2023", "01/12/2023", "31/12/2023"});
    TAgendaRelatorios::AtualizaDatas(form, *panel, "AD", QDateTime(QDate(2023, 12, 1), QTime()));
    EXPECT_THAT(Dates(),
                ElementsAre("01/12/2024", "14/04/2024", "10/12/2023", "05/12/2023", "01/12/2024", "14/04/2024"));
}

TEST_F(ScheduledReport, SavesRestoresAndRemovesTheFilters)
{
    const QStringList january{"01/01/2024", "31/01/2024", "10/01/2024", "05/01/2024", "01/01/2024", "31/01/2024"};
    Set(january);
    agenda.GravaAgenda(form, *panel, true, 2, 5100, "btnImprimir");
    const QString sql = "select FORMULARIO, PANEL, BOTAO, EMPRESA, REVENDA, USUARIO, SITUACAO, FREQUENCIA, DIA_GERACAO,"
                        " HORA_GERACAO, DIRETORIO, PERIODO from GER_AGENDAMENTO where MENU = 5100 and CONTADOR = 2";
    EXPECT_THAT(RowTexts(db.Db(), sql),
                ElementsAre("frmRelVendas|pnlFiltros|btnImprimir|1|1|1|A|M|1|10:00:00|C:\\|AU"));
    db.Run("update GER_AGENDAMENTO set FREQUENCIA = 'S', PERIODO = 'ME', DIRETORIO = '/srv'");
    agenda.GravaAgenda(form, *panel, true, 2, 5100, "btnGerar");
    EXPECT_THAT(RowTexts(db.Db(), sql), ElementsAre("frmRelVendas|pnlFiltros|btnGerar|1|1|1|A|S|1|10:00:00|/srv|ME"));

    Set({"02/02/2024", "03/02/2024", "04/02/2024", "05/02/2024", "06/02/2024", "07/02/2024"});
    agenda.RestauraAgenda(form, *panel, 3, 5100);
    EXPECT_EQ(Dates()[0], "02/02/2024");
    agenda.RestauraAgenda(form, *panel, 2, 5100);
    EXPECT_EQ(Dates(), january);
    EXPECT_EQ(aplicacao.Agenda.ProcessoAgenda, -1);
    db.Run("update GER_AGENDAMENTO set PROCESSO = 9");
    agenda.RestauraAgenda(form, *panel, 2, 5100);
    EXPECT_EQ(aplicacao.Agenda.ProcessoAgenda, 9);

    agenda.GravaAgenda(form, *panel, false, 2, 5100, "btnGerar");
    EXPECT_THAT(RowTexts(db.Db(), "select count(*) from GER_AGENDAMENTO"), ElementsAre("0"));
}

TEST(ReportSpan, GivesAUnitAndACount)
{
    const QDateTime start(QDate(2024, 1, 31), QTime(8, 0));
    const struct
    {
        qint64 seconds;
        const char* unit;
        const char* count;
        QDateTime end;
    } cases[] = {
        {12 * 3600, "H", "12", start.addSecs(12 * 3600)},
        {24 * 3600 - 10, "D", "1", start.addDays(1)},
        {36 * 3600, "D", "1", start.addDays(1)},
        {10 * 86400 + 3600, "D", "10", start.addDays(10)},
        {45 * 86400, "M", "1", QDateTime(QDate(2024, 2, 29), QTime(8, 0))},
    };
    for (const auto& c : cases) {
        TTempo tempo;
        CalculaTempo(start, start.addSecs(c.seconds), true, tempo);
        EXPECT_EQ(tempo.SPeriodicidade, c.unit) << c.seconds;
        EXPECT_EQ(tempo.SQtdPeriodicidade, c.count) << c.seconds;
        EXPECT_EQ(tempo.PDtaExclusaoAlt, c.end) << c.seconds;
    }
    TTempo given{.SPeriodicidade = "D", .SQtdPeriodicidade = "3"};
    CalculaTempo(start, start, false, given);
    EXPECT_EQ(given.PDtaExclusaoAlt, start.addDays(3));
    TTempo other{.SPeriodicidade = "S", .SQtdPeriodicidade = "x", .PDtaExclusaoAlt = start};
    CalculaTempo(start, start, false, other);
    EXPECT_EQ(other.PDtaExclusaoAlt, start);
    TTempo broken{.SPeriodicidade = "M", .SQtdPeriodicidade = "1,5"};
    EXPECT_THROW(CalculaTempo(start, start, false, broken), Error);
}

} // namespace
