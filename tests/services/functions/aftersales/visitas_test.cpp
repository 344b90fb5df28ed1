#include "services/functions/aftersales/visitas.h"

#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"
#include "support/test_database.h"

using namespace testing;

namespace {

/// Monday 8 January 2024 to Monday 15 January: Tuesday is a half day, Wednesday a holiday, the weekend off.
struct Visits : Test, TestServices
{
    Visits()
    {
        LogIn();
        QDate day(2024, 1, 8);
        for (const QChar kind : QString("N1FNNFFN")) {
            db->Execute(
                "insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, ?, ?)",
                {day, QString(kind)});
            day = day.addDays(1);
        }
    }

    void Salesperson(int user, std::optional<int> quota)
    {
        AddUser(user, "VENDEDOR" + QString::number(user));
        db->Execute("update GER_USUARIO set QTD_VISITAS_DIA = ? where USUARIO = ?", {quota, user});
    }
    /// A visit contact of the salesperson at 9 o'clock, with a chance of closing when one is given.
    void Visit(int contact, int user, QDate day, std::optional<int> chance)
    {
        db->Execute("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, SITUACAO, ORIGEM, TIPO_FROTA,"
                    " USUARIO_ENCAMINHADO_ORIGINAL, DTA_CONTATO) values (1, 1, ?, 40, 'A', 'V', 1, ?, ?)",
                    {contact, user, QDateTime(day, QTime(9, 0))});
        if (chance)
            db->Execute("insert into CAC_INTERESSE (EMPRESA, REVENDA, CONTATO, INTERESSE, POSSIBILIDADE_FECHAR)"
                        " values (1, 1, ?, 1, ?)",
                        {contact, *chance});
    }
    /// Contact and action, with the day each visit now falls on.
    QStringList Days()
    {
        return RowTexts(db.Db(),
                        "select CONTATO, 0, cast(DTA_CONTATO as date) from CAC_CONTATO"
                        " where not exists (select 1 from CAC_PROVIDENCIA P where P.CONTATO = CAC_CONTATO.CONTATO)"
                        " union all select CONTATO, PROVIDENCIA, cast(DTA_PROVIDENCIA as date) from CAC_PROVIDENCIA"
                        " order by 1, 2");
    }

    /// Two visits a day for salesperson 10 on Monday: four contacts and the open action of a fifth, from the least
    /// promising (no interest) to the most.
    void FiveVisitsOnMonday()
    {
        Salesperson(10, 2);
        const QDate monday(2024, 1, 8);
        Visit(1, 10, monday, {});
        Visit(2, 10, monday, 3);
        Visit(3, 10, monday, 1);
        Visit(4, 10, monday, 2);
        Visit(5, 99, monday.addDays(-7), 4);
        db->Execute("insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, DTA_PROVIDENCIA, TIPO_FROTA,"
                    " USUARIO_ENCAMINHADO, PROVIDENCIA_ENCERRADA) values (1, 1, 5, 1, ?, 1, 10, 'N')",
                    {QDateTime(monday, QTime(14, 0))});
    }

    TVisitas& visits = funcoes.Visitas();
    ScriptedPrompts prompts;
};

TEST_F(Visits, SpreadsADaysVisitsOverTheNextWorkingDays)
{
    FiveVisitsOnMonday();
    // Three leave Monday for Thursday, past the half day and the holiday. Monday is then full, and Thursday, with
    // three, sends its least promising on to Friday.
    EXPECT_TRUE(visits.AjustaVisitas({.dLcParamDataReferencia = {2024, 1, 8}, .iLcParamUsuarioVisita = 10}));
    EXPECT_THAT(Days(),
                ElementsAre("1|0|12/01/2024", "2|0|08/01/2024", "3|0|11/01/2024", "4|0|11/01/2024", "5|1|08/01/2024"));
    EXPECT_THAT(RowTexts(db.Db(), "select count(*) from CAC_CONTATO C join GER_CALENDARIO G"
                                  " on G.DTA_CALENDARIO = cast(C.DTA_CONTATO as date) where G.TIPO_DA_DATA <> 'N'"),
                ElementsAre("0"));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(Visits, AHalfDayHoldsHalfTheQuota)
{
    FiveVisitsOnMonday();
    EXPECT_TRUE(visits.AjustaVisitas({.dLcParamDataReferencia = {2024, 1, 8},
                                      .iLcParamUsuarioVisita = 10,
                                      .bLcParamConsiderarMeioExpediente = true}));
    EXPECT_THAT(Days(),
                ElementsAre("1|0|11/01/2024", "2|0|08/01/2024", "3|0|11/01/2024", "4|0|09/01/2024", "5|1|08/01/2024"));
    EXPECT_TRUE(visits.DiaMeioExpediente({2024, 1, 9}));
    EXPECT_FALSE(visits.DiaMeioExpediente({2024, 1, 8}));
    EXPECT_FALSE(visits.DiaMeioExpediente({2024, 2, 9}));
}

TEST_F(Visits, AMonthsVisitsLandOnlyOnWorkingDays)
{
    // February 2024: Sundays off, Saturdays half days that do not count, Carnival on Monday 12 and Tuesday 13, and
    // Ash Wednesday a half day, which holds two of a quota of five.
    for (QDate day(2024, 2, 1); day.month() == 2; day = day.addDays(1)) {
        QString kind = "N";
        if (day.dayOfWeek() == Qt::Sunday || day.day() == 12 || day.day() == 13)
            kind = "F";
        else if (day.dayOfWeek() == Qt::Saturday || day.day() == 14)
            kind = "1";
        db->Execute("insert into GER_CALENDARIO (EMPRESA, REVENDA, DTA_CALENDARIO, TIPO_DA_DATA) values (1, 1, ?, ?)",
                    {day, kind});
    }
    Salesperson(20, 5);
    const QDate first(2024, 2, 1);
    for (int contact = 1; contact <= 38; ++contact)
        Visit(contact, 20, first, contact % 4 + 1);
    // Two open actions of another salesperson's contacts, forwarded to this one.
    for (const int contact : {39, 40}) {
        Visit(contact, 99, {2024, 1, 25}, {});
        db->Execute("insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, DTA_PROVIDENCIA, TIPO_FROTA,"
                    " USUARIO_ENCAMINHADO, PROVIDENCIA_ENCERRADA) values (1, 1, ?, 1, ?, 1, 20, 'N')",
                    {contact, QDateTime(first, QTime(15, 0))});
    }
    EXPECT_TRUE(visits.AjustaVisitas(
        {.dLcParamDataReferencia = first, .iLcParamUsuarioVisita = 20, .bLcParamConsiderarMeioExpediente = true}));

    EXPECT_THAT(RowTexts(db.Db(), "select cast(DTA_CONTATO as date), count(*) from CAC_CONTATO"
                                  " where USUARIO_ENCAMINHADO_ORIGINAL = 20 group by 1 order by 1"),
                ElementsAre("01/02/2024|5", "02/02/2024|5", "05/02/2024|5", "06/02/2024|5", "07/02/2024|5",
                            "08/02/2024|5", "09/02/2024|5", "14/02/2024|2", "15/02/2024|1"));
    // The least promising, the two actions, went furthest.
    EXPECT_THAT(RowTexts(db.Db(), "select CONTATO, cast(DTA_PROVIDENCIA as date) from CAC_PROVIDENCIA order by 1"),
                ElementsAre("39|15/02/2024", "40|15/02/2024"));
    const auto offDays = [&](const char* table, const char* column) {
        return RowTexts(db.Db(), QString("select count(*) from %1 V join GER_CALENDARIO G on G.EMPRESA = 1"
                                         " and G.REVENDA = 1 and G.DTA_CALENDARIO = cast(V.%2 as date)"
                                         " where G.DTA_CALENDARIO >= '2024-02-01' and (G.TIPO_DA_DATA = 'F'"
                                         " or extract(weekday from G.DTA_CALENDARIO) = 6)")
                                     .arg(table, column));
    };
    EXPECT_THAT(offDays("CAC_CONTATO", "DTA_CONTATO"), ElementsAre("0"));
    EXPECT_THAT(offDays("CAC_PROVIDENCIA", "DTA_PROVIDENCIA"), ElementsAre("0"));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(Visits, AQuotaOfNoneEmptiesTheDayAndACalendarThatEndsStops)
{
    Salesperson(12, 0);
    Visit(1, 12, {2024, 1, 11}, 1);
    Visit(2, 12, {2024, 1, 11}, 2);
    EXPECT_TRUE(visits.AjustaVisitas({.dLcParamDataReferencia = {2024, 1, 11}, .iLcParamUsuarioVisita = 12}));
    EXPECT_THAT(Days(), ElementsAre("1|0|12/01/2024", "2|0|12/01/2024"));

    Visit(3, 12, {2024, 1, 15}, {});
    EXPECT_FALSE(visits.AjustaVisitas({.dLcParamDataReferencia = {2024, 1, 15}, .iLcParamUsuarioVisita = 12}));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("[Erro 2442] Erro ao agendar as visitas da sistemática!\n"
                                                 "O calendário não tem dia útil depois de 15/01/2024."));

    Salesperson(13, std::nullopt);
    for (const int user : {13, 14}) {
        EXPECT_FALSE(visits.AjustaVisitas({.dLcParamDataReferencia = {2024, 1, 15}, .iLcParamUsuarioVisita = user}));
        EXPECT_THAT(prompts.TakeTexts(),
                    ElementsAre(QString("[Erro 2441] Não foi possível obter a quantidade de visitas diárias do usuário"
                                        " [%1]!")
                                    .arg(user)));
    }
}

TEST_F(Visits, LooksUpFrequencyFleetAndPropensity)
{
    db.Run(R"(
        insert into OFI_TAMANHO_FROTA (TAMANHO_FROTA, MINIMO, MAXIMO) values (1, 1, 5);
        insert into OFI_TAMANHO_FROTA (TAMANHO_FROTA, MINIMO, MAXIMO) values (2, 6, 50);
        insert into CAC_FREQUENCIA_VISITA (TAMANHO_FROTA, PROPENSAO_COMPRA, FREQUENCIA) values (2, 3, 15);
        insert into CAC_FREQUENCIA_VISITA (TAMANHO_FROTA, PROPENSAO_COMPRA, FREQUENCIA) values (-1, 5, 90);
        insert into CAC_FREQUENCIA_VISITA_REGIAO (REGIAO, TAMANHO_FROTA, PROPENSAO_COMPRA, FREQUENCIA)
            values (4, 2, 3, 10);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, TIPO_FROTA) values ('C1', 1);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, TIPO_FROTA) values ('C2', 1);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, TIPO_FROTA) values ('C3', 2);
        insert into OFI_FICHA_PROPRIETARIO (CHASSI, CLIENTE, PROPRIETARIO_ATUAL) values ('C1', 40, 'S');
        insert into OFI_FICHA_PROPRIETARIO (CHASSI, CLIENTE, PROPRIETARIO_ATUAL) values ('C2', 40, 'N');
        insert into OFI_FICHA_PROPRIETARIO (CHASSI, CLIENTE, PROPRIETARIO_ATUAL) values ('C3', 40, 'S');
        insert into CAC_CONTATO_LEAD (EMPRESA, REVENDA, CONTATO) values (1, 1, 1);
    )");
    Salesperson(10, 2);
    Visit(1, 10, {2024, 1, 8}, 2);
    db.Run("insert into CAC_INTERESSE (EMPRESA, REVENDA, CONTATO, INTERESSE, POSSIBILIDADE_FECHAR) values (1, 1, 1, 2, "
           "4)");

    EXPECT_EQ(visits.ObtemQtdDiasProximaVisita(1, 1, 8, 3, ""), 15);
    EXPECT_EQ(visits.ObtemQtdDiasProximaVisita(1, 1, -1, 5, ""), 90);
    EXPECT_EQ(visits.ObtemQtdDiasProximaVisita(1, 1, 8, 3, " = 4"), 10);
    EXPECT_EQ(visits.ObtemQtdDiasProximaVisita(1, 1, 8, 3, "in (2, 4)"), 10);
    EXPECT_EQ(visits.ObtemQtdDiasProximaVisita(1, 1, 500, 3, ""), 0);
    EXPECT_THROW(visits.ObtemQtdDiasProximaVisita(1, 1, 8, 3, "= 4 or 1 = 1"), Error);

    EXPECT_EQ(visits.ObtemTamanhoFrota(1, 1, 1, 1), 1);
    EXPECT_EQ(visits.ObtemTamanhoFrota(1, 1, 1, 2), 1);
    EXPECT_EQ(visits.ObtemTamanhoFrota(1, 1, 2, 1), 0);
    EXPECT_EQ(visits.ObtemPropensaoCompra(1, 1, 1), 4);
    EXPECT_EQ(visits.ObtemPropensaoCompra(1, 1, 2), 0);
    EXPECT_TRUE(visits.ExisteInteresse(1, 1, 1));
    EXPECT_FALSE(visits.ExisteInteresse(1, 2, 1));
    EXPECT_FALSE(visits.ExisteProvidencia(1, 1, 1));
    EXPECT_TRUE(visits.ExisteContatoLead(1, 1, 1));
    EXPECT_FALSE(visits.ExisteContatoLead(1, 1, 2));
}

TEST_F(Visits, ChecksTheMonthsClosingWindow)
{
    // January closes on Thursday 11 and the working Friday after it.
    db.Run("update GER_CALENDARIO set ULTIMO_DIA = 'S' where DTA_CALENDARIO = '2024-01-11'");
    Salesperson(10, 2);
    db.Run("update CAC_CONTATO set TIPO_SISTEMATICA = 'FROTA'");
    const auto check = [&](QDate processing) {
        aplicacao.DataProcessamento = processing;
        return visits.VerificaContatos(1, 2024, 10, "FROTA");
    };
    EXPECT_TRUE(check({2024, 1, 12}));
    EXPECT_FALSE(check({2024, 1, 13}));

    Visit(1, 10, {2024, 1, 12}, 2);
    db.Run("update CAC_CONTATO set TIPO_SISTEMATICA = 'FROTA', USUARIO_ENCAMINHADO = 10, SITUACAO = 'A'");
    EXPECT_TRUE(check({2024, 1, 13}));
    db.Run("update CAC_INTERESSE set POSSIBILIDADE_FECHAR = 3");
    EXPECT_FALSE(check({2024, 1, 13}));
    db.Run("update CAC_INTERESSE set POSSIBILIDADE_FECHAR = 1; update CAC_CONTATO set DTA_CONTATO = '2024-01-20'");
    EXPECT_FALSE(check({2024, 1, 13}));
    db->Execute("insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, DTA_PROVIDENCIA) values"
                " (1, 1, 1, 1, ?)",
                {QDateTime(QDate(2024, 1, 11), QTime(10, 0))});
    EXPECT_TRUE(check({2024, 1, 13}));

    // Without a closing day the window is the first of the month alone.
    db.Run("update GER_CALENDARIO set ULTIMO_DIA = null");
    EXPECT_FALSE(check({2024, 1, 2}));
    EXPECT_TRUE(check({2024, 1, 1}));
}

TEST_F(Visits, RecordsAnSMSAsAContact)
{
    db.Run(R"(
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, DEPARTAMENTO) values (1, 1, 3, 1, 7);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, DEPARTAMENTO, DTA_CONTATO)
            values (1, 2, 30, 40, 9, '2024-01-02 10:00:00');
    )");
    aplicacao.Usuario = 1;
    const TContatoSMS sms{.descricao = "Revisão d'agora",
                          .tipoSMS = "REV",
                          .dataContato = QDateTime(QDate(2024, 1, 8), QTime(8, 30)),
                          .tipoContato = 4,
                          .formaContato = 2,
                          .paisCelular = 55,
                          .dddCelular = 51,
                          .celular = 999887766,
                          .cliente = 40,
                          .contatoOrigemSMS = 30,
                          .tipoRevisaoServico = 2,
                          .chassi = "GOL1"};
    EXPECT_TRUE(visits.GravaContatoSMS(sms));
    // The answer to contact 30 is written in that contact's dealership, and its department stands in for the
    // salesperson's, whom dealership 2 does not have.
    EXPECT_THAT(RowTexts(db.Db(), "select EMPRESA, REVENDA, DEPARTAMENTO, DES_CONTATO, NRO_OS, SITUACAO, ORIGEM,"
                                  " ATIVO_PASSIVO, USUARIO_ENCAMINHADO, CELULAR_SMS, TIPO_SMS, TIPO_REVISAO_SERVICO,"
                                  " CHASSI, CAMPANHA_RECALL, CONTATO_ORIGEM_SMS from CAC_CONTATO where CONTATO <> 30"),
                ElementsAre("1|2|9|Revisão d'agora|null|A|A|P|1|999887766|REV|2|GOL1|null|30"));

    EXPECT_TRUE(visits.GravaContatoSMS(
        {.descricao = "Oi", .dataContato = QDateTime(QDate(2024, 1, 8), QTime(9, 0)), .cliente = 41}));
    EXPECT_THAT(RowTexts(db.Db(), "select EMPRESA, REVENDA, DEPARTAMENTO, CONTATO_ORIGEM_SMS, TIPO_REVISAO_SERVICO"
                                  " from CAC_CONTATO where CLIENTE = 41"),
                ElementsAre("1|1|7|null|null"));

    EXPECT_FALSE(visits.GravaContatoSMS({.descricao = QString(300, u'x'), .cliente = 41}));
    const QStringList texts = prompts.TakeTexts();
    ASSERT_THAT(texts, SizeIs(1));
    EXPECT_TRUE(texts[0].startsWith("Erro ao gravar o contato de SMS\r\nErro ocorrido: \r\n"))
        << texts[0].toStdString();
}

} // namespace
