#include "platform/files.h"
#include "services/functions/mail/email_zavor.h"
#include "support/http_server.h"
#include "support/printers.h"
#include "support/smtp_server.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace testing;

namespace {

MailMessage Mensagem()
{
    return {.from = {"Revenda", "revenda@example.com"},
            .to = {{"", "jose@example.com"}, {"", "ana@example.com"}},
            .subject = "Títulos em aberto",
            .body = "linha 1\nlinha 2",
            .attachments = {{.fileName = "CR-1-1.pdf", .content = "pdf"}}};
}

TContaEmail Conta(const SmtpServer& smtp, const QString& usuario, const QString& senha)
{
    return {.servidorSmtp = "127.0.0.1",
            .usuario = usuario,
            .senha = senha,
            .porta = smtp.Port(),
            .timeOut = std::chrono::seconds(5)};
}

} // namespace

TEST(EmailZavor, EnviarPicksTheTransportFromItsTwoFlags)
{
    const struct
    {
        bool ssl;
        bool requerTls;
        MailSecurity servidor;
    } casos[] = {
        {false, false, MailSecurity::None},
        {false, true, MailSecurity::None},
        {true, true, MailSecurity::StartTls},
        {true, false, MailSecurity::ImplicitTls},
    };
    for (const auto& [ssl, requerTls, servidor] : casos) {
        SmtpServer smtp({.security = servidor, .user = "loja", .password = "senha"});
        const TrustedCertificate confia(smtp.certificate);
        TEmailZavorObject email;
        EXPECT_TRUE(email.Enviar(Conta(smtp, "loja", "senha"), ssl, Mensagem(), requerTls))
            << email.MensagemErro().toStdString();
        ASSERT_EQ(smtp.Received().size(), 1);
        EXPECT_EQ(smtp.Received()[0].tls, servidor != MailSecurity::None);
        EXPECT_EQ(smtp.Received()[0].login, "loja");
    }
}

TEST(EmailZavor, ABlankPasswordSendsWithoutLoginAndAFailureIsFalseWithItsReason)
{
    SmtpServer aberto;
    TEmailZavorObject email;
    EXPECT_TRUE(email.Enviar(Conta(aberto, "loja", " "), false, Mensagem(), false));
    EXPECT_EQ(aberto.Received().value(0).login, "");

    SmtpServer fechado({.user = "loja", .password = "senha"});
    EXPECT_FALSE(email.Enviar(Conta(fechado, "loja", " "), false, Mensagem(), false));
    EXPECT_THAT(email.MensagemErro().toStdString(), StartsWith("Erro ao enviar e-mail: "));

    SmtpServer naoConfiavel({.security = MailSecurity::ImplicitTls});
    TEmailZavorObject outro;
    EXPECT_FALSE(outro.Enviar(Conta(naoConfiavel, "", ""), true, Mensagem(), false));
    EXPECT_THAT(outro.MensagemErro().toStdString(), HasSubstr("certificate"));
    EXPECT_TRUE(naoConfiavel.Received().isEmpty());
}

TEST(EmailZavor, Enviar365UsesStartTlsWhenTheBackEndDoesNotSendForTheDealership)
{
    SmtpServer smtp({.security = MailSecurity::StartTls, .user = "loja", .password = "senha"});
    const TrustedCertificate confia(smtp.certificate);
    HttpServer api;
    api.Answer("/Geral/EmailNFeOAuth2/NFeUsaMicrosoftOAuth2", "false");

    TEmailZavorObject email;
    EXPECT_TRUE(email.Enviar365(Conta(smtp, "loja", "senha"), Mensagem(), 0, 1, api.Url()));
    EXPECT_TRUE(api.requests.isEmpty());
    EXPECT_TRUE(email.Enviar365(Conta(smtp, "loja", "senha"), Mensagem(), 1, 1, api.Url()));
    ASSERT_EQ(api.requests.size(), 1);
    EXPECT_EQ(api.requests[0].body, R"({"Revenda":1,"Empresa":1})");
    EXPECT_EQ(smtp.Received().size(), 2);
    EXPECT_TRUE(smtp.Received()[1].tls);
}

TEST(EmailZavor, Enviar365GoesThroughTheBackEndWhenItSaysTrue)
{
    HttpServer api;
    api.Answer("/Geral/EmailNFeOAuth2/NFeUsaMicrosoftOAuth2", "true");
    QByteArray anexoRecebido;
    api.Handle("/Geral/EmailNFeOAuth2/EnviarEmail", [&](const ReceivedRequest& pedido) {
        const IJsonNode corpo = JsonParse(QString::fromUtf8(pedido.body));
        anexoRecebido = ReadFile(corpo.GetS("Anexos[1]"));
        return HttpResponse{.body = "{}"};
    });
    const QTemporaryDir pasta;
    MailMessage mensagem = Mensagem();
    mensagem.files = {pasta.filePath("nota.xml")};
    SaveFile(mensagem.files[0], "<xml/>");

    TEmailZavorObject email;
    EXPECT_TRUE(email.Enviar365({}, mensagem, 1, 2, api.Url()));
    ASSERT_EQ(api.requests.size(), 2);
    const IJsonNode corpo = JsonParse(QString::fromUtf8(api.requests[1].body));
    EXPECT_EQ(corpo.GetS("Destinatario"), "jose@example.com;ana@example.com");
    EXPECT_EQ(corpo.GetS("Assunto"), "Títulos em aberto");
    EXPECT_EQ(corpo.GetS("Mensagem"), R"(["linha 1","linha 2"])");
    EXPECT_EQ(corpo.GetS("Anexos[0]"), mensagem.files[0]);
    EXPECT_EQ(anexoRecebido, "pdf");

    api.Answer("/Geral/EmailNFeOAuth2/EnviarEmail", "erro", 500);
    EXPECT_FALSE(email.Enviar365({}, mensagem, 1, 2, api.Url()));
    EXPECT_THAT(email.MensagemErro().toStdString(), StartsWith("Erro ao enviar e-mail: "));
}
