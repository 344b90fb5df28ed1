#include "platform/files.h"
#include "services/functions/mail/conta_email.h"
#include "services/general/email_revenda.h"
#include "services/general/geral_server.h"
#include "services/support/contas_email.h"
#include "services/support/test_services.h"
#include "support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace testing;

namespace {

struct EmailRevenda : Test, TestServices
{
    EmailRevenda() { LogIn(); }

    QStringList Mensagens() { return db.Rows("select USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO from GER_MENSAGEM"); }

    TEmailRevenda& email = geral.EmailRevenda();
};

} // namespace

TEST_F(EmailRevenda, GoesOutFromTheDealershipInTheConsultantsName)
{
    SmtpServer smtp({.security = MailSecurity::StartTls, .user = "loja", .password = "senha"});
    const TrustedCertificate confia(smtp.certificate);
    ApontaContasEmail(db.Db(), smtp, 7);
    const QString anexo = QDir(Folder()).filePath("proposta.pdf");
    SaveFile(anexo, "pdf");

    EXPECT_TRUE(email.EnviaEmail({.assunto = "Proposta nº 12",
                                  .mensagem = "<b>Olá</b>",
                                  .destinatario = "cliente@example.com; outro@example.com",
                                  .anexo = anexo,
                                  .emailCopia = "gerente@example.com",
                                  .nomeConsultor = "JOAO DA SILVA"}));

    const ReceivedMail mail = smtp.Received().value(0);
    EXPECT_EQ(mail.login, "loja");
    EXPECT_EQ(mail.Header("From"), "Joao Da Silva <revenda@example.com>");
    EXPECT_EQ(mail.Header("Reply-To"), "revenda@example.com");
    EXPECT_EQ(mail.Header("To"), "cliente@example.com, outro@example.com");
    EXPECT_EQ(mail.Header("Subject"), "Proposta nº 12");
    EXPECT_EQ(mail.recipients, QStringList({"cliente@example.com", "outro@example.com", "gerente@example.com"}));
    ASSERT_EQ(mail.parts.size(), 2);
    EXPECT_EQ(mail.parts[0].contentType, "text/html");
    EXPECT_EQ(mail.parts[0].text, "<b>Olá</b>");
    EXPECT_EQ(mail.parts[1].fileName, "proposta.pdf");
    EXPECT_TRUE(Mensagens().isEmpty());

    // A new message each time: nothing of the first goes with the second.
    EXPECT_TRUE(email.EnviaEmail({.assunto = "Outra",
                                  .mensagem = "x",
                                  .destinatario = "c@example.com",
                                  .emailResposta = "vendedor@example.com"}));
    const ReceivedMail segunda = smtp.Received().value(1);
    EXPECT_EQ(segunda.recipients, QStringList{"c@example.com"});
    EXPECT_EQ(segunda.parts.size(), 1);
    EXPECT_EQ(segunda.Header("From"), "\"revenda@example.com\" <revenda@example.com>");
    EXPECT_EQ(segunda.Header("Reply-To"), "vendedor@example.com");
}

TEST_F(EmailRevenda, AMailThatDoesNotGoOutIsToldToTheReturnUser)
{
    SmtpServer smtp({.refused = {"cliente@example.com"}});
    ApontaContasEmail(db.Db(), smtp, 7);
    EXPECT_FALSE(email.EnviaEmail({.assunto = "A", .mensagem = "x", .destinatario = "cliente@example.com"}));
    EXPECT_FALSE(email.EnviaEmail(
        {.assunto = "A", .mensagem = "x", .destinatario = "c@example.com", .anexo = "/nao/existe.pdf"}));
    EXPECT_EQ(Mensagens(), QStringList({"0|7|Erro ao enviar e-mail", "0|7|Erro ao enviar e-mail"}));
    EXPECT_THAT(db.Rows("select MENSAGEM from GER_MENSAGEM").value(0).toStdString(), HasSubstr("550"));

    EXPECT_EQ(LeContaEmail(conexao, 1, 1, TUsoContaEmail::Geral).conta.timeOut, std::chrono::seconds(5));
    db->Execute("update GER_REVENDA set USUARIO_RETORNO = null, READTIMEOUT = 0");
    EXPECT_EQ(LeContaEmail(conexao, 1, 1, TUsoContaEmail::Geral).conta.timeOut, std::chrono::seconds(10));
    EXPECT_FALSE(email.EnviaEmail({.assunto = "A", .mensagem = "x", .destinatario = "cliente@example.com"}));
    EXPECT_EQ(Mensagens().size(), 2);
    EXPECT_TRUE(smtp.Received().isEmpty());
}
