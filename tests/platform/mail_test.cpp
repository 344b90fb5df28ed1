#include "platform/files.h"
#include "platform/mail.h"
#include "support/printers.h"
#include "support/smtp_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

using testing::HasSubstr;

namespace {

MailMessage Message(const QString& attachmentPath)
{
    return {.from = {"Revenda Modelo", "revenda@example.com"},
            .replyTo = {{"", "vendas@example.com"}},
            .to = {{"José Conceição", "jose@example.com"}, {"", "ana@example.com"}},
            .cc = {{"", "gerente@example.com"}},
            .bcc = {{"", "arquivo@example.com"}},
            .subject = "Boletos de março: ação necessária",
            .body = "<p>Olá, José! Segue a relação.</p>",
            .html = true,
            .files = {attachmentPath},
            .attachments = {{.fileName = "pasta/CR-10-1.pdf",
                             .content = "%PDF-1.4 boleto\r\n.\r\nfim",
                             .contentType = "application/pdf"}}};
}

class MailTest : public testing::TestWithParam<MailSecurity>
{
protected:
    QTemporaryDir folder;
};

} // namespace

TEST_P(MailTest, AMessageArrivesWholeThroughEachTransport)
{
    SmtpServer smtp({.security = GetParam(), .user = "revenda", .password = "s3gredo"});
    const TrustedCertificate trust(smtp.certificate);
    const QString file = folder.filePath("relação.txt");
    SaveFile(file, "linha 1\nlinha 2\n");

    Mail::Current().Send(smtp.Server(), Message(file));

    const QList<ReceivedMail> received = smtp.Received();
    ASSERT_EQ(received.size(), 1);
    const ReceivedMail& mail = received[0];
    EXPECT_EQ(mail.tls, GetParam() != MailSecurity::None);
    EXPECT_EQ(mail.login, "revenda");
    EXPECT_EQ(mail.mailFrom, "revenda@example.com");
    EXPECT_EQ(mail.recipients,
              QStringList({"jose@example.com", "ana@example.com", "gerente@example.com", "arquivo@example.com"}));
    EXPECT_EQ(mail.contentType, "multipart/mixed");
    EXPECT_EQ(mail.Header("Subject"), "Boletos de março: ação necessária");
    EXPECT_EQ(mail.Header("From"), "Revenda Modelo <revenda@example.com>");
    EXPECT_EQ(mail.Header("To"), "José Conceição <jose@example.com>, ana@example.com");
    EXPECT_EQ(mail.Header("Cc"), "gerente@example.com");
    EXPECT_EQ(mail.Header("Reply-To"), "vendas@example.com");
    EXPECT_EQ(mail.Header("Bcc"), "");
    EXPECT_FALSE(mail.Header("Date").isEmpty());
    EXPECT_THAT(mail.Header("Message-ID").toStdString(), testing::MatchesRegex("<[-0-9a-f]+@example\\.com>"));

    ASSERT_EQ(mail.parts.size(), 3);
    EXPECT_EQ(mail.parts[0].contentType, "text/html");
    EXPECT_EQ(mail.parts[0].charset, "utf-8");
    EXPECT_EQ(mail.parts[0].text, "<p>Olá, José! Segue a relação.</p>");
    EXPECT_EQ(mail.parts[1].fileName, "relação.txt");
    EXPECT_EQ(mail.parts[1].data, "linha 1\nlinha 2\n");
    EXPECT_EQ(mail.parts[2].fileName, "CR-10-1.pdf");
    EXPECT_EQ(mail.parts[2].contentType, "application/pdf");
    EXPECT_EQ(mail.parts[2].data, "%PDF-1.4 boleto\r\n.\r\nfim");
}

INSTANTIATE_TEST_SUITE_P(Transports, MailTest,
                         testing::Values(MailSecurity::None, MailSecurity::StartTls, MailSecurity::ImplicitTls));

MailMessage Simple(const QString& subject = "Aviso")
{
    return {.from = {"", "revenda@example.com"}, .to = {{"", "jose@example.com"}}, .subject = subject, .body = "Olá"};
}

TEST(Mail, AServerWhoseCertificateIsNotTrustedGetsNothing)
{
    for (const MailSecurity security : {MailSecurity::StartTls, MailSecurity::ImplicitTls}) {
        SmtpServer smtp({.security = security});
        try {
            Mail::Current().Send(smtp.Server(), Simple());
            ADD_FAILURE() << "sent";
        } catch (const MailError& error) {
            EXPECT_THAT(error.Message().toStdString(), HasSubstr("certificate"));
        }
        EXPECT_TRUE(smtp.Received().isEmpty());
    }
}

TEST(Mail, ACertificateForAnotherHostIsRefused)
{
    SmtpServer smtp({.security = MailSecurity::ImplicitTls});
    const TrustedCertificate trust(smtp.certificate);
    MailServer server = smtp.Server();
    server.host = "localhost";
    try {
        Mail::Current().Send(server, Simple());
        FAIL() << "sent";
    } catch (const MailError& error) {
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("certificate"));
    }
    EXPECT_TRUE(smtp.Received().isEmpty());
}

TEST(Mail, ARefusalOrNoServerIsAnErrorThatSaysWhy)
{
    SmtpServer smtp({.user = "revenda", .password = "certa", .refused = {"jose@example.com"}});
    try {
        Mail::Current().Send(smtp.Server(), Simple());
        FAIL() << "sent";
    } catch (const MailError& error) {
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("550"));
        EXPECT_THAT(error.Message().toStdString(), HasSubstr("127.0.0.1"));
    }

    MailServer wrongPassword = smtp.Server();
    wrongPassword.password = "errada";
    MailMessage other = Simple();
    other.to = {{"", "ana@example.com"}};
    try {
        Mail::Current().Send(wrongPassword, other);
        FAIL() << "sent";
    } catch (const MailError& error) {
        EXPECT_THAT(error.Message().toStdString(), testing::Not(HasSubstr("errada")));
    }
    EXPECT_TRUE(smtp.Received().isEmpty());

    MailServer nobody = smtp.Server();
    nobody.port = 1;
    EXPECT_THROW(Mail::Current().Send(nobody, Simple()), MailError);
}

TEST(Mail, ALineBreakInAHeaderValueBecomesABlank)
{
    SmtpServer smtp;
    MailMessage message = Simple("Aviso\r\nBcc: intruso@example.com");
    message.from.name = "Loja\nX-Injetado: sim";
    Mail::Current().Send(smtp.Server(), message);

    const ReceivedMail mail = smtp.Received().value(0);
    EXPECT_EQ(mail.Header("Subject"), "Aviso  Bcc: intruso@example.com");
    EXPECT_EQ(mail.Header("From"), "\"Loja X-Injetado: sim\" <revenda@example.com>");
    EXPECT_EQ(mail.Header("X-Injetado"), "");
    EXPECT_EQ(mail.recipients, QStringList{"jose@example.com"});
}

TEST(Mail, AMessageWithoutSenderRecipientOrReadableFileIsNotSent)
{
    SmtpServer smtp;
    MailMessage noSender = Simple();
    noSender.from = {};
    MailMessage noRecipient = Simple();
    noRecipient.to.clear();
    MailMessage badAddress = Simple();
    badAddress.to = {{"", "jose@example.com>\r\nRCPT TO:<x@example.com"}};
    MailMessage missingFile = Simple();
    missingFile.files = {"/nao/existe.pdf"};
    for (const MailMessage& message : {noSender, noRecipient, badAddress, missingFile})
        EXPECT_THROW(Mail::Current().Send(smtp.Server(), message), MailError);
    EXPECT_TRUE(smtp.Received().isEmpty());
}

TEST(Mail, AddressListsAreReadAsPeopleWriteThem)
{
    const struct
    {
        QString text;
        MailAddresses addresses;
    } cases[] = {
        {"", {}},
        {" a@x.com ; b@y.com,c@z.com;", {{"", "a@x.com"}, {"", "b@y.com"}, {"", "c@z.com"}}},
        {"José <jose@x.com>; \"Ana Paula\" <ana@y.com>", {{"José", "jose@x.com"}, {"Ana Paula", "ana@y.com"}}},
    };
    for (const auto& [text, addresses] : cases)
        EXPECT_EQ(ParseMailAddresses(text), addresses) << text.toStdString();
}
