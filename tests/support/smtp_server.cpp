#include "support/smtp_server.h"

#include "platform/files.h"
#include "support/paths.h"

#include <QJsonArray>
#include <QJsonDocument>

QString ReceivedMail::Header(const QString& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

SmtpServer::SmtpServer(const SmtpServerOptions& options) : m_options(options)
{
    const QString cert = m_folder.filePath("cert.pem");
    const QString key = m_folder.filePath("key.pem");
    SaveFile(cert, certificate.certificate.toPem());
    SaveFile(key, certificate.key.toPem());
    const QString out = m_folder.filePath("out");
    CreateFolder(out);

    static constexpr const char* modes[] = {"plain", "starttls", "tls"};
    QStringList arguments{SourcePath("tests/support/smtp_server.py"),
                          "--mode",
                          modes[int(options.security)],
                          "--cert",
                          cert,
                          "--key",
                          key,
                          "--out",
                          out};
    if (!options.user.isEmpty())
        arguments << "--user" << options.user << "--password" << options.password;
    for (const QString& refused : options.refused)
        arguments << "--refuse" << refused;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start("/usr/bin/python3", arguments);
    if (!m_process.waitForStarted(10'000))
        throw Error("The SMTP server did not start: " + m_process.errorString());
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(20'000))
            throw Error("The SMTP server did not tell its port.");
    m_port = m_process.readLine().trimmed().toInt();
}

SmtpServer::~SmtpServer()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10'000))
        m_process.kill();
    m_process.waitForFinished();
}

MailServer SmtpServer::Server() const
{
    return {.host = "127.0.0.1",
            .port = m_port,
            .user = m_options.user,
            .password = m_options.password,
            .security = m_options.security,
            .timeout = std::chrono::seconds(5)};
}

QList<ReceivedMail> SmtpServer::Received() const
{
    QList<ReceivedMail> mails;
    for (int number = 1;; ++number) {
        const QString path = m_folder.filePath(QString("out/%1.json").arg(number));
        if (!QFile::exists(path))
            return mails;
        const QJsonObject kept = QJsonDocument::fromJson(ReadFile(path)).object();
        ReceivedMail mail{.mailFrom = kept["mail_from"].toString(),
                          .login = kept["login"].toString(),
                          .tls = kept["tls"].toBool(),
                          .contentType = kept["content_type"].toString()};
        for (const QJsonValue recipient : kept["rcpt_tos"].toArray())
            mail.recipients << recipient.toString();
        for (const QJsonValue header : kept["headers"].toArray())
            mail.headers.append({header[0].toString(), header[1].toString()});
        for (const QJsonValue part : kept["parts"].toArray())
            mail.parts.append({.contentType = part["content_type"].toString(),
                               .charset = part["charset"].toString(),
                               .fileName = part["filename"].toString(),
                               .data = QByteArray::fromBase64(part["data"].toString().toLatin1()),
                               .text = part["text"].toString()});
        mails << mail;
    }
}
