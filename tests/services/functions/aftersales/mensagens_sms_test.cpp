#include "services/functions/aftersales/mensagens_sms.h"

#include "core/aplicacao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"
#include "support/test_database.h"

using namespace testing;

namespace {

/// Dealership 1.1 sends opening, conclusion, revision, appointment and delivery messages, external work orders only,
/// with letters 1 to 4 and contacts classified 5, 6, 7, 8; customer 40 accepts SMS on +55 51 99988-7766.
struct Sms : Test, TestServices
{
    Sms()
    {
        LogIn();
        db.Run(R"(
            insert into CAC_PARAMETRO (EMPRESA, REVENDA, ENVIAR_MENSAGEM_SMS, SMS_ABERTURA_OS, SMS_ABERTURA_OS_CARTA,
                SMS_CONCLUSAO_OS, SMS_CONCLUSAO_OS_CARTA, SMS_REVISAO, SMS_REVISAO_CARTA, SMS_AGENDA, SMS_AGENDA_CARTA,
                SMS_ENTREGA_VEI, SMS_ENTREGA_VEI_CARTA, SMS_OS_EXTERNA, SMS_OS_INTERNA, SMS_OS_GARANTIA,
                TIPO_CONTATO_SMS, SUB_TIPO_CONTATO_SMS, FORMA_CONTATO_SMS, ORIGEM_TRAFEGO_SMS, PAIS_CELULAR_PADRAO,
                SMS_AGENDA_TEMPO, SMS_ENTREGA_HORA)
                values (1, 1, 'S', 'S', 1, 'S', 1, 'S', 2, 'S', 3, 'S', 4, 'S', 'N', 'S', 5, 6, 7, 8, 55, 3, '09:30');
            insert into CAC_TEXTO_CARTA (EMPRESA, TEXTO_CARTA, TEXTO) values (1, 1, ' Sua O.S. <NRO OS> está pronta. ');
            insert into CAC_TEXTO_CARTA (EMPRESA, TEXTO_CARTA, TEXTO)
                values (1, 2, '<NOME CLIENTE>, seu <MODELO> precisa da <DES REVISAO>.');
            insert into CAC_TEXTO_CARTA (EMPRESA, TEXTO_CARTA, TEXTO) values (1, 3, 'Agendado: <DTA AGENDAMENTO>');
            insert into CAC_TEXTO_CARTA (EMPRESA, TEXTO_CARTA, TEXTO)
                values (1, 4, '<NOME CLIENTE>, <NOME CONSULTOR> entrega seu <MODELO> amanhã.');
            insert into FAT_CLIENTE (CLIENTE, NOME, ACEITA_SMS, PAIS_CELULAR, DDD_CELULAR, CELULAR)
                values (40, 'MARIA DA SILVA', 'S', 55, 51, 999887766);
            insert into FAT_CLIENTE (CLIENTE, NOME, ACEITA_SMS) values (41, 'JOSE', 'N');
            insert into VEI_FAMILIA (EMPRESA, FAMILIA, MARCA) values (1, 10, 'VW');
            insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'GOL', 'GOL 1.0 MPI', 10);
            insert into OFI_FICHA_SEGUIMENTO (CHASSI, EMPRESA, REVENDA, MODELO) values ('GOL1', 1, 1, 'GOL');
            insert into OFI_FICHA_PROPRIETARIO (CHASSI, CLIENTE, PROPRIETARIO_ATUAL) values ('GOL1', 40, 'S');
        )");
    }

    QStringList Contacts()
    {
        return RowTexts(db.Db(), "select TIPO_SMS, DES_CONTATO, NRO_OS, TIPO_CONTATO, SUB_TIPO_CONTATO, FORMA_CONTATO,"
                                 " ORIGEM_TRAFEGO, PAIS_CELULAR_SMS, ORIGEM from CAC_CONTATO order by CONTATO");
    }

    TGeracaoSMS ToMaria(const QString& kind, const QString& tag)
    {
        return {.cliente = 40, .ddd = 51, .celular = 999887766, .tipoSMS = kind, .textoTAG = tag};
    }

    TMensagensSMS& sms = funcoes.SMS();
    ScriptedPrompts prompts;
};

TEST_F(Sms, TellsWhichKindsTheDealershipSends)
{
    const struct
    {
        const char* kind;
        const char* orderKinds;
        bool configured;
    } cases[] = {
        {"A", "E", true},  {"A", "I", false}, {"A", "EI", true}, {"A", "ER", false},
        {"A", "IG", true}, {"A", "", false},  {"C", "R", false}, {"R", "", true},
        {"O", "", false},  {"M", "", false},  {"X", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sms.SMSConfigurado(1, 1, c.kind, c.orderKinds), c.configured) << c.kind << c.orderKinds;
    EXPECT_FALSE(sms.SMSConfigurado(1, 2, "R", ""));
    aplicacao.DadosRevenda.Marca = "SCA";
    EXPECT_TRUE(sms.SMSConfigurado(1, 1, "A", "IC"));

    int country = -1, area = -1;
    qint64 mobile = -1;
    EXPECT_FALSE(sms.SMSCliente(41, country, area, mobile));
    EXPECT_TRUE(sms.SMSCliente(40, country, area, mobile));
    EXPECT_EQ(QList({qint64(country), qint64(area), mobile}), QList<qint64>({55, 51, 999887766}));
    db.Run("update CAC_PARAMETRO set ENVIAR_MENSAGEM_SMS = 'N'");
    country = -1;
    EXPECT_FALSE(sms.SMSCliente(40, country, area, mobile));
    EXPECT_EQ(country, -1);
}

TEST_F(Sms, ComposesTheMessageFromTheDealershipsLetter)
{
    TGeracaoSMS concluded = ToMaria("C", "4711");
    concluded.tipoOS = "'E'";
    concluded.nroOS = 4711;
    EXPECT_TRUE(sms.GeraContatoSMS(concluded));
    concluded.perguntar = true;
    EXPECT_FALSE(sms.GeraContatoSMS(concluded));

    EXPECT_TRUE(sms.GeraContatoSMS(ToMaria("R", "revisão de 10.000 km")));
    EXPECT_TRUE(sms.GeraContatoSMS(ToMaria("M", "Feirão no sábado!")));
    EXPECT_THAT(Contacts(), ElementsAre("C|Sua O.S. 4711 está pronta.|4711|5|6|7|8|55|A",
                                        "R|MARIA DA SILVA, seu GOL precisa da revisão de 10.000 km.|null|5|6|7|8|55|A",
                                        "M|Feirão no sábado!|null|5|6|7|8|55|A"));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    db.Run("update CAC_TEXTO_CARTA set TEXTO = '  ' where TEXTO_CARTA = 2");
    EXPECT_FALSE(sms.GeraContatoSMS(ToMaria("R", "")));
    EXPECT_FALSE(sms.GeraContatoSMS(ToMaria("O", "")));
    db.Run("delete from CAC_PARAMETRO");
    EXPECT_FALSE(sms.GeraContatoSMS(ToMaria("M", "Oi")));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Carta não cadastrada para o tipo de mensagem SMS selecionado [Revisão].",
                            "Parâmetros não informados para o tipo de mensagem SMS selecionado [Orçamento] "
                            "(Parâmetros Relvano).",
                            "Parâmetros não informados para o tipo de mensagem SMS selecionado [Mala Direta] "
                            "(Parâmetros Relvano)."));
    EXPECT_THAT(Contacts(), SizeIs(3));
}

TEST_F(Sms, AsksBeforeRecordingWhenToldTo)
{
    TGeracaoSMS opened = ToMaria("A", "12");
    opened.tipoOS = "GE";
    opened.perguntar = true;
    prompts.answers = {Button::No, Button::Yes};
    EXPECT_FALSE(sms.GeraContatoSMS(opened));
    EXPECT_TRUE(sms.GeraContatoSMS(opened));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Enviar mensagem SMS [Abertura de O.S. - Externa] ao cliente?",
                                                 "Enviar mensagem SMS [Abertura de O.S. - Externa] ao cliente?"));
    EXPECT_THAT(Contacts(), ElementsAre("A|Sua O.S. 12 está pronta.|null|5|6|7|8|55|A"));
}

TEST_F(Sms, AnnouncesADeliveryAndRemindsOfAnAppointment)
{
    db.Run(R"(
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO) values (1, 'V9', 'GOL1', 'GOL');
        insert into VEI_AGENDA_ENTREGA (EMPRESA, REVENDA, PROPOSTA, USUARIO, EMPRESA_VEICULO, VEICULO)
            values (1, 1, 300, 1, 1, 'V9');
    )");
    TGeracaoSMS delivery = ToMaria("T", "");
    delivery.empresaProposta = 1;
    delivery.revendaProposta = 1;
    delivery.propostaProposta = 300;
    EXPECT_TRUE(sms.GeraContatoSMS(delivery));
    const QDate tomorrow = aplicacao.DataHora(true, true).date().addDays(1);
    EXPECT_THAT(RowTexts(db.Db(), "select DES_CONTATO, DTA_CONTATO from CAC_CONTATO"),
                ElementsAre("MARIA, ANA entrega seu GOL amanhã.|" + FormatDate(tomorrow) + " 09:30:00"));
    db.Run("delete from CAC_CONTATO");

    // Reminders go three hours before: not for an appointment two hours away, at 2 hours before one five hours away.
    const QDateTime now = aplicacao.DataHora(true, true);
    for (const int hours : {2, 5})
        EXPECT_TRUE(sms.GeraContatoSMS(ToMaria("G", FormatDateTime(now.addSecs(hours * 3600)))));
    const QStringList texts = RowTexts(db.Db(), "select DES_CONTATO from CAC_CONTATO order by CONTATO");
    ASSERT_THAT(texts, SizeIs(3));
    EXPECT_EQ(texts[2], "Lembrete: " + texts[1]);
    const QDateTime reminder =
        db->Scalar("select DTA_CONTATO from CAC_CONTATO where DES_CONTATO starting with 'Lembrete'").AsDateTime();
    EXPECT_NEAR(double(now.secsTo(reminder)), 2 * 3600, 5);
}

TEST_F(Sms, NamesTheScheduledSellerAndRefusesAnAppointmentThatIsNoMoment)
{
    db.Run(R"(
        update CAC_TEXTO_CARTA set TEXTO = '<NOME CONSULTOR> espera você: <DTA AGENDAMENTO>' where TEXTO_CARTA = 3;
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM) values (1, 1, 90, 40, 'V');
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, NOME) values (1, 1, 3, 'CARLOS ALBERTO');
        insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR_AGENDADO) values (1, 1, 90, 3);
    )");
    TGeracaoSMS scheduled = ToMaria("G", FormatDateTime(aplicacao.DataHora(true, true).addSecs(3600)));
    scheduled.nroContato = 90;
    EXPECT_TRUE(sms.GeraContatoSMS(scheduled));
    EXPECT_THAT(RowTexts(db.Db(), "select DES_CONTATO from CAC_CONTATO where ORIGEM = 'A'"),
                ElementsAre("CARLOS espera você: " + scheduled.textoTAG));

    // The reminder needs the appointment's moment: a text that is none is refused before anything is written.
    scheduled.textoTAG = "amanhã cedo";
    EXPECT_FALSE(sms.GeraContatoSMS(scheduled));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("O agendamento [amanhã cedo] não é uma data e hora."));
    EXPECT_THAT(RowTexts(db.Db(), "select CONTATO from CAC_CONTATO where ORIGEM = 'A'"), SizeIs(1));

    // A customer who takes no SMS leaves the phone as passed.
    int country = 1, area = 2;
    qint64 mobile = 3;
    EXPECT_FALSE(sms.SMSCliente(41, country, area, mobile));
    EXPECT_EQ(QList({qint64(country), qint64(area), mobile}), QList<qint64>({1, 2, 3}));
}

TEST_F(Sms, RecordsFollowUpsAndListsWhatWaitsForTheGateway)
{
    aplicacao.Usuario = 1;
    db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM) values (1, 1, 7, 40, 'V')");
    const QDateTime moment(QDate(2024, 1, 8), QTime(10, 15));
    EXPECT_TRUE(sms.GravaProvidenciaEmail(
        {.empresa = 1, .revenda = 1, .contato = 7, .formaContato = 3, .dtaProvidencia = moment, .texto = "d'Ávila"}));
    EXPECT_TRUE(sms.GravaProvidenciaEmail(
        {.empresa = 1, .revenda = 1, .contato = 7, .usuario = 9, .dtaProvidencia = moment, .texto = "b"}));
    EXPECT_TRUE(sms.GravaProvidenciaSMS({.empresa = 1,
                                         .revenda = 1,
                                         .contato = 7,
                                         .usuario = 9,
                                         .dtaProvidencia = moment,
                                         .texto = "c",
                                         .codPais = 55,
                                         .ddd = 51,
                                         .celular = 999887766,
                                         .tipoSMS = "R"}));
    EXPECT_THAT(RowTexts(db.Db(), "select PROVIDENCIA, USUARIO, USUARIO_ENCAMINHADO, DES_PROVIDENCIA, ATIVO_PASSIVO,"
                                  " TIPO_PROVIDENCIA, SUB_TIPO_PROVIDENCIA, POSSIBILIDADE_FECHAR, AGENDA_TIPO_PROV,"
                                  " CELULAR_SMS, TIPO_SMS, DTA_PROVIDENCIA from CAC_PROVIDENCIA order by PROVIDENCIA"),
                ElementsAre("1|1|1|d'Ávila|A|C|N|0|M|null|null|08/01/2024 10:15:00",
                            "2|9|9|b|A|C|N|0|M|null|null|08/01/2024 10:15:00",
                            "3|1|1|c|P|C|N|null|null|999887766|R|08/01/2024 10:15:00"));
    EXPECT_FALSE(sms.GravaProvidenciaSMS({.empresa = 1, .revenda = 1, .contato = 7, .texto = QString(300, u'x')}));
    const QStringList texts = prompts.TakeTexts();
    ASSERT_THAT(texts, SizeIs(1));
    EXPECT_TRUE(texts[0].startsWith("Erro ao gravar o providência de SMS\r\nErro ocorrido: \r\n"));
    EXPECT_FALSE(sms.GravaProvidenciaEmail({.empresa = 1, .revenda = 1, .contato = 7, .texto = QString(300, u'x')}));
    const QStringList emailTexts = prompts.TakeTexts();
    ASSERT_THAT(emailTexts, SizeIs(1));
    EXPECT_TRUE(emailTexts[0].startsWith("Erro ao gravar a providência de E-mail\r\nErro ocorrido: \r\n"));

    EXPECT_TRUE(sms.GeraContatoSMS(ToMaria("R", "revisão")));
    EXPECT_THAT(RowTexts(db.Db(), TMensagensSMS::SetSQLsdsEnviaSMS(), {1, 1, 1, 1}),
                UnorderedElementsAre(
                    Truly([](const QString& linha) {
                        return linha.contains("|40|null|55|51|999887766|5551999887766|null|R|"
                                              "MARIA DA SILVA|")
                               && linha.contains("|0|C|Contato");
                    }),
                    "1|1|7|40|null|55|51|999887766|5551999887766|null|R|MARIA DA SILVA|08/01/2024 10:15:00|3|P|"
                    "Providência|S"));

    // The gateway belongs to the suite's library: nothing is sent, and nothing is marked as sent.
    EXPECT_THROW(sms.BuscaFrequenciaSMS(1, 1), Error);
    EXPECT_THROW(sms.EnviaSMS(1, 1, 1, "HUMAN"), Error);
    EXPECT_THROW(sms.EnviaSMSProvidencia(1, 1, 7, 3, "HUMAN"), Error);
    EXPECT_THAT(RowTexts(db.Db(), TMensagensSMS::SetSQLsdsEnviaSMS(), {1, 1, 1, 1}), SizeIs(2));
}

TEST_F(Sms, TheWaitingListWritesBackToItsContactOnly)
{
    EXPECT_TRUE(sms.GeraContatoSMS(ToMaria("R", "revisão")));
    EXPECT_TRUE(sms.GeraContatoSMS(ToMaria("M", "Feirão")));
    const auto lista = sms.cdsEnviaSMS(1, 1);
    ASSERT_EQ(lista->RowCount(), 2);
    EXPECT_EQ(sms.cdsEnviaSMS(1, 2)->RowCount(), 0);

    lista->First();
    const QString contato = (*lista)["CONTATO"].AsString();
    lista->Edit();
    (*lista)["STATUS_SMS"].Set("ENVIADO");
    (*lista)["NOME"].Set("OUTRA");
    (*lista)["GRAVA"].Set(::Value());
    lista->Post();
    EXPECT_EQ(lista->ApplyUpdates(), 0);

    EXPECT_THAT(RowTexts(db.Db(), "select CONTATO, STATUS_SMS from CAC_CONTATO where STATUS_SMS is not null"),
                ElementsAre(contato + "|ENVIADO"));
    EXPECT_THAT(RowTexts(db.Db(), "select NOME from FAT_CLIENTE where CLIENTE = 40"), ElementsAre("MARIA DA SILVA"));
}

} // namespace
