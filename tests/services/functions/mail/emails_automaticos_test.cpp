#include "platform/files.h"
#include "services/functions/mail/emails_automaticos.h"
#include "services/support/contas_email.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace testing;

namespace {

struct EmailsAutomaticos : Test, TestServices
{
    explicit EmailsAutomaticos(SmtpServerOptions opcoes = {.user = "fiscal@example.com", .password = "senha"})
        : smtp(opcoes)
    {
        LogIn();
        ApontaContasEmail(db.Db(), smtp, 7);
        aplicacao.Agenda.AgendDest = "diretoria@example.com;gerencia@example.com";
        db.Run(R"(
            insert into FAT_CLIENTE (CLIENTE, NOME, E_MAIL_TRABALHO) values (10, 'Auto Peças Sul ', 'x@example.com');
            insert into FAT_CLIENTE_EMAIL (CLIENTE, E_MAIL, RECEBE_EMAIL_TITULOS_PAGAR) values (10, 'a@example.com', 'S');
            insert into FAT_CLIENTE_EMAIL (CLIENTE, E_MAIL, RECEBE_EMAIL_TITULOS_PAGAR) values (10, 'b@example.com', 'S');
            insert into FAT_CLIENTE_EMAIL (CLIENTE, E_MAIL, RECEBE_EMAIL_TITULOS_PAGAR) values (10, 'c@example.com', 'N');
        )");
    }

    ReceivedMail Ultimo() const { return smtp.Received().value(smtp.Received().size() - 1); }
    QStringList Avisos() { return db.Rows("select USUARIO_DESTINO, ASSUNTO, MENSAGEM from GER_MENSAGEM"); }

    SmtpServer smtp;
    TEmailsAutomaticos& emails = funcoes.Emails();
};

struct EmailsRecusados : EmailsAutomaticos
{
    EmailsRecusados() : EmailsAutomaticos({.refused = {"diretoria@example.com", "cliente@example.com"}}) {}
};

} // namespace

TEST_F(EmailsAutomaticos, APaymentNoticeGoesToTheSuppliersMarkedAddresses)
{
    const FixedClock relogio(QDateTime({2024, 3, 5}, {14, 30}, Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_TRUE(emails.EnviaEmailPagar(10, "1", "2", "5001", "01", 1234567.891, "05/03/2024"));

    const ReceivedMail mail = Ultimo();
    // Dated with the workstation's own time and offset, not shifted by hand.
    EXPECT_EQ(mail.Header("Date"), "Tue, 05 Mar 2024 14:30:00 -0300");
    EXPECT_EQ(mail.recipients, QStringList({"a@example.com", "b@example.com"}));
    EXPECT_EQ(mail.Header("From"), "\"fiscal@example.com\" <fiscal@example.com>");
    EXPECT_EQ(mail.Header("Reply-To"), "a@example.com, b@example.com");
    EXPECT_EQ(mail.Header("Subject"), "Pagamento de Título");
    EXPECT_EQ(mail.parts.value(0).text, "Prezado Fornecedor Auto Peças Sul, \n\rPagamento de seu Título: 5001/01\n\r"
                                        " Pago em 05/03/2024\n\r Valor de 1.234.567,89\n\r Empresa: 1, Revenda:2.");

    EXPECT_FALSE(emails.EnviaEmailPagar(11, "1", "2", "5001", "01", 10, "05/03/2024"));
    EXPECT_EQ(smtp.Received().size(), 1);
}

TEST_F(EmailsAutomaticos, TheScheduledReportTakesItsSubjectFromTheFileOrTheBody)
{
    const QString anexo = QDir(Folder()).filePath("vendas_marco.pdf");
    SaveFile(anexo, "pdf");
    aplicacao.Execucao.MenuLoginAutomatico = "55";
    aplicacao.Execucao.ProcessoLoginAutomatico = "3";
    db.Run("insert into GER_AGENDAMENTO (MENU, PROCESSO, CORPO_MENSAGEM, CORPO_NO_ASSUNTO) values (55, 3, 'Vendas"
           " do mês', 'S')");

    EXPECT_TRUE(emails.EnviaEmails(anexo, "S"));
    EXPECT_EQ(Ultimo().Header("Subject"), "vendas_marco.pdf");
    EXPECT_EQ(Ultimo().recipients, QStringList({"diretoria@example.com", "gerencia@example.com"}));
    EXPECT_EQ(Ultimo().parts.value(1).fileName, "vendas_marco.pdf");
    EXPECT_TRUE(emails.EnviaEmails(anexo, ""));
    EXPECT_EQ(Ultimo().Header("Subject"), "E-mail Automático - Vendas do mês");
    EXPECT_EQ(Ultimo().parts.value(0).text, "Vendas do mês");
    db.Run("update GER_AGENDAMENTO set CORPO_NO_ASSUNTO = 'N'");
    EXPECT_TRUE(emails.EnviaEmails("", ""));
    EXPECT_EQ(Ultimo().Header("Subject"), "E-mail Automático");
    EXPECT_EQ(Ultimo().parts.size(), 1);

    EXPECT_TRUE(emails.EnviaEmailGenerico("cliente@example.com", "Revisão", "Seu carro está pronto.", anexo));
    EXPECT_EQ(Ultimo().Header("Subject"), "E-mail Automático - Revisão");
    EXPECT_EQ(Ultimo().Header("Reply-To"), EmailRevendaTeste);
    EXPECT_EQ(Ultimo().parts.size(), 2);
    EXPECT_TRUE(emails.EnviaEmailsNFSe({"Nota 1 emitida", "Nota 2 emitida"}));
    EXPECT_EQ(Ultimo().parts.value(0).text, "Nota 1 emitida\r\nNota 2 emitida");
    EXPECT_TRUE(Avisos().isEmpty());
}

TEST_F(EmailsAutomaticos, ARentalReceiptFillsTheDealershipsTemplate)
{
    db.Run("update GER_REVENDA set NFE_ASSUNTO_EMAIL = 'Recibo de locação', NFE_MENSAGEM_EMAIL = 'Nota @numero_nota@"
           " de @DATA_EMISSAO@<@#>Cliente: @NOME_CLIENTE@ / @NOME_TRANSPORTADOR@'");
    QString retorno = "antigo";
    EXPECT_TRUE(
        emails.EnviaEmailsLocacao({.dataEmissao = "01/04/2024", .numeroNota = "77", .nomeCliente = "Ana"}, retorno));
    EXPECT_EQ(retorno, "");
    EXPECT_EQ(Ultimo().Header("From"), "\"fiscal@example.com\" <fiscal@example.com>");
    EXPECT_EQ(Ultimo().Header("Subject"), "Recibo de locação");
    EXPECT_EQ(Ultimo().parts.value(0).text, "Nota 77 de 01/04/2024\nCliente: Ana / ");

    EXPECT_FALSE(emails.EnviaEmailsLocacao({.anexo = "/nao/existe.pdf"}, retorno));
    EXPECT_THAT(retorno.toStdString(), StartsWith("Erro ao enviar e-mail do recibo de locação.\nAbaixo seguem"));
    EXPECT_EQ(smtp.Received().size(), 1);
}

TEST_F(EmailsAutomaticos, TheDateFormsWriteTheirMomentInTheProgramsFormat)
{
    db.Run("update GER_REVENDA set NFE_ASSUNTO_EMAIL = 'Recibo', NFE_MENSAGEM_EMAIL = 'Emitido em @DATA_EMISSAO@'");
    QString retorno;
    // Midnight is a date alone, any other moment the date and the time.
    EXPECT_TRUE(emails.EnviaEmailsLocacao({.numeroNota = "77"}, QDateTime({2024, 4, 1}, {9, 5, 7}), retorno));
    EXPECT_EQ(Ultimo().parts.value(0).text, "Emitido em 01/04/2024 09:05:07");
    EXPECT_TRUE(emails.EnviaEmailsLocacao({.dataEmissao = "antes"}, QDateTime({2024, 4, 2}, {}), retorno));
    EXPECT_EQ(Ultimo().parts.value(0).text, "Emitido em 02/04/2024");

    EXPECT_TRUE(emails.EnviaEmailPagar(10, "1", "2", "5001", "01", 10, QDateTime({2024, 3, 5}, {14, 30})));
    EXPECT_THAT(Ultimo().parts.value(0).text.toStdString(), HasSubstr(" Pago em 05/03/2024 14:30:00\n\r"));
}

TEST_F(EmailsAutomaticos, TitleMailsCarryTheBoletosFromMemoryUnderTheirOwnNamesOnly)
{
    EXPECT_TRUE(
        emails.EnviaEmailsTitulosReceber("Seus títulos", "Olá\r\nSegue", "cobranca@example.com", "cliente@example.com",
                                         {{"%PDF-1", "..\\..\\sistema.ini"}, {"%PDF-2", "/etc/CR-1-2.pdf"}}, true));
    const ReceivedMail mail = Ultimo();
    EXPECT_EQ(mail.recipients, QStringList({"cliente@example.com", "cobranca@example.com"}));
    EXPECT_EQ(mail.Header("From"), "\"cobranca@example.com\" <cobranca@example.com>");
    EXPECT_EQ(mail.Header("Cc"), "cobranca@example.com");
    EXPECT_EQ(mail.parts.value(0).contentType, "text/html");
    EXPECT_THAT(mail.parts.value(0).text.toStdString(),
                AllOf(StartsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""),
                      HasSubstr("<body><p>Olá<br>Segue</p><br></body></html>")));
    ASSERT_EQ(mail.parts.size(), 3);
    EXPECT_EQ(mail.parts[1].fileName, "sistema.ini");
    EXPECT_EQ(mail.parts[1].data, "%PDF-1");
    EXPECT_EQ(mail.parts[2].fileName, "CR-1-2.pdf");
    EXPECT_FALSE(QFile::exists(QDir(Folder()).filePath("sistema.ini")));

    EXPECT_TRUE(emails.EnviaEmailsarmazenagem("Armazenagem", "x", "a@example.com;b@example.com",
                                              "a@example.com;b@example.com"));
    EXPECT_EQ(Ultimo().Header("From"), "MATRIZ <revenda@example.com>");
    EXPECT_EQ(Ultimo().Header("Reply-To"), "a@example.com, b@example.com");
}

TEST_F(EmailsRecusados, AMailThatIsRefusedAnswersFalseAndTellsTheReturnUser)
{
    EXPECT_FALSE(emails.EnviaEmails("relatorio.pdf", ""));
    EXPECT_FALSE(emails.EnviaEmailGenerico("cliente@example.com", "Revisão", "texto", ""));
    EXPECT_FALSE(
        emails.EnviaEmailsTitulosReceber("Títulos", "x", "cobranca@example.com", "cliente@example.com", {}, false));
    const QStringList avisos = Avisos();
    ASSERT_EQ(avisos.size(), 3);
    EXPECT_THAT(avisos[0].toStdString(),
                StartsWith("7|Erro ao enviar e-mail de geração autom.|Ocorreu um erro ao enviar o relatório agendado "
                           "relatorio.pdf\nAbaixo seguem maiores detalhes sobre o ocorrido:\nErro ao enviar e-mail: "));
    EXPECT_THAT(avisos[1].toStdString(), HasSubstr("Ocorreu um erro ao enviar o e-mail.\nAbaixo seguem mais detalhes"));
    EXPECT_THAT(avisos[2].toStdString(), HasSubstr("relatório agendado \nAbaixo"));

    db.Run("update GER_REVENDA set USUARIO_RETORNO = null");
    EXPECT_FALSE(
        emails.EnviaEmailsTitulosReceber("Títulos", "x", "cobranca@example.com", "cliente@example.com", {}, false));
    EXPECT_FALSE(emails.EnviaEmailsarmazenagem("A", "x", "v@example.com", "cliente@example.com"));
    EXPECT_EQ(Avisos().size(), 3);
    EXPECT_TRUE(smtp.Received().isEmpty());
}

TEST_F(EmailsAutomaticos, AnAccountThatCannotBeReadIsAFalseAnswer)
{
    db.Run("alter table GER_REVENDA drop HOST_EMAIL");
    EXPECT_FALSE(emails.EnviaEmailGenerico("cliente@example.com", "Revisão", "texto", ""));
    EXPECT_FALSE(emails.EnviaEmails("", ""));
    EXPECT_FALSE(emails.EnviaEmailsNFSe({"Nota 1 emitida"}));
    EXPECT_TRUE(smtp.Received().isEmpty());
}
