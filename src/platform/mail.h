#pragma once

// One mail message handed to an SMTP server, waited for: meanwhile windows keep painting and timers run, but no input
// is delivered. The message is multipart/mixed: the body first, then each
// attachment. Header values never carry a line break (one becomes a blank) and are encoded when they are not ASCII.
// Over TLS the server's chain and host name are verified against the system's roots and those that the process adds
// to Qt's default TLS configuration; TLS is 1.2 or later.

#include "platform/error.h"
#include "platform/seam.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

struct MailAddress
{
    QString name;
    QString address;

    bool operator==(const MailAddress&) const = default;
};

using MailAddresses = QList<MailAddress>;

/// A list as people write it: addresses separated by ";" or ",", each bare or as `Name <address>`. Blanks are skipped.
MailAddresses ParseMailAddresses(const QString& text);

struct MailAttachment
{
    /// Only its last component is used.
    QString fileName;
    QByteArray content;
    QByteArray contentType = "application/octet-stream";
};

struct MailMessage
{
    MailAddress from;
    MailAddresses replyTo;
    MailAddresses to;
    MailAddresses cc;
    /// Receive the message without appearing in it.
    MailAddresses bcc;
    QString subject;
    QString body;
    bool html = false;
    /// Of the body: "UTF-8", "ISO-8859-1" or "Windows-1252".
    QByteArray charset = "UTF-8";
    /// Read when the message is sent.
    QStringList files;
    QList<MailAttachment> attachments;
    /// Invalid: the clock's time when it is sent.
    QDateTime date;
};

enum class MailSecurity {
    None,
    /// Plain connection upgraded with STARTTLS, which the server must offer.
    StartTls,
    /// TLS from the first byte.
    ImplicitTls,
};

struct MailServer
{
    QString host;
    int port = 25;
    /// Empty: no authentication.
    QString user;
    QString password;
    MailSecurity security = MailSecurity::None;
    /// For connecting and for each answer of the server.
    std::chrono::seconds timeout = std::chrono::seconds(10);
};

/// The message was not accepted: no connection, a refused certificate, login or recipient, a time-out, a file that
/// cannot be read. The text names the server and the reason, never the password.
class MailError : public Error
{
public:
    using Error::Error;
};

class Mail : public Seam<Mail>
{
public:
    static Mail& Default();

    /// Returns once the server has accepted the message for every recipient; throws `MailError` otherwise.
    virtual void Send(const MailServer& server, const MailMessage& message) = 0;
};
