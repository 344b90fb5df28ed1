#pragma once

// A real SMTP server on a free loopback port (Python's aiosmtpd), standing in for a dealership's mail server. It keeps
// what it accepts, decoded, for the test to read back.

#include "platform/mail.h"
#include "support/test_tls.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

struct ReceivedPart
{
    QString contentType;
    QString charset;
    QString fileName;
    QByteArray data;
    /// Decoded, for text parts.
    QString text;
};

struct ReceivedMail
{
    QString mailFrom;
    QStringList recipients;
    QString login;
    bool tls = false;
    QString contentType;
    /// Decoded; empty when absent.
    QString Header(const QString& name) const;
    QList<std::pair<QString, QString>> headers;
    QList<ReceivedPart> parts;
};

struct SmtpServerOptions
{
    MailSecurity security = MailSecurity::None;
    /// Empty: no login asked.
    QString user;
    QString password;
    /// Recipients answered 550.
    QStringList refused;
};

class SmtpServer
{
public:
    explicit SmtpServer(const SmtpServerOptions& options = {});
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    int Port() const { return m_port; }
    /// Host, port, security and the login of the options. TLS needs a `TrustedCertificate` of `certificate`.
    MailServer Server() const;
    /// In the order accepted.
    QList<ReceivedMail> Received() const;

    /// The server's certificate, for a `TrustedCertificate`.
    const LoopbackCertificate certificate;

private:
    SmtpServerOptions m_options;
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};
