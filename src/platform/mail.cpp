#include "platform/mail.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/windows1252.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringEncoder>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <future>
#include <memory>

namespace {

QString OneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

bool IsAscii(const QString& text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

/// RFC 2047 words of at most 75 characters, never splitting a character.
QByteArray EncodedWords(const QString& text)
{
    QByteArrayList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            character += text[++i];
        const QByteArray bytes = character.toUtf8();
        if (chunk.size() + bytes.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;
    for (QByteArray& word : words)
        word = "=?UTF-8?B?" + word.toBase64() + "?=";
    return words.join("\r\n ");
}

QByteArray HeaderText(const QString& value)
{
    const QString line = OneLine(value);
    return IsAscii(line) ? line.toLatin1() : EncodedWords(line);
}

bool IsValidAddress(const QString& address)
{
    static const QRegularExpression valid(R"(^[^\s<>()\[\],;:"@\\]+@[^\s<>()\[\],;:"@\\]+$)");
    return valid.match(address).hasMatch();
}

QByteArray CheckedAddress(const QString& address)
{
    if (!IsValidAddress(address))
        throw MailError(QString("Endereço de e-mail inválido: \"%1\".").arg(OneLine(address)));
    return address.toLatin1();
}

QByteArray FormatAddress(const MailAddress& address)
{
    const QByteArray bare = CheckedAddress(address.address);
    const QString name = OneLine(address.name).trimmed();
    if (name.isEmpty())
        return bare;
    QByteArray phrase;
    if (IsAscii(name)) {
        QString quoted = name;
        quoted.replace("\\", "\\\\").replace("\"", "\\\"");
        phrase = "\"" + quoted.toLatin1() + "\"";
    } else {
        phrase = EncodedWords(name);
    }
    return phrase + " <" + bare + ">";
}

QByteArray FormatAddresses(const MailAddresses& addresses)
{
    QByteArrayList formatted;
    for (const MailAddress& address : addresses)
        formatted << FormatAddress(address);
    return formatted.join(", ");
}

QByteArray DateHeader(const QDateTime& moment)
{
    const int offset = moment.offsetFromUtc() / 60;
    const QString zone = QString("%1%2%3")
                             .arg(QChar(offset < 0 ? u'-' : u'+'))
                             .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
                             .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
    return (QLocale::c().toString(moment, "ddd, dd MMM yyyy hh:mm:ss ") + zone).toLatin1();
}

QByteArray EncodedBody(const MailMessage& message)
{
    const QByteArray charset = message.charset.toUpper();
    if (charset == "WINDOWS-1252" || charset == "CP1252")
        return ToWindows1252(message.body);
    QStringEncoder encoder(charset.constData());
    if (!encoder.isValid())
        throw MailError(QString("Conjunto de caracteres desconhecido: \"%1\".").arg(QString::fromLatin1(charset)));
    QByteArray encoded = encoder.encode(message.body);
    if (encoder.hasError())
        throw MailError("O texto do e-mail tem caracteres que " + QString::fromLatin1(charset) + " não representa.");
    return encoded;
}

/// RFC 2231 when the name is not plain ASCII.
QByteArray DispositionHeader(const QString& fileName)
{
    const QString name = OneLine(QFileInfo(fileName).fileName());
    if (IsAscii(name) && !name.contains(u'"') && !name.contains(u'\\'))
        return "Content-Disposition: attachment; filename=\"" + name.toLatin1() + "\"";
    return "Content-Disposition: attachment; filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

/// The system's roots and those added to Qt's default configuration, so that HTTP and mail trust the same.
QByteArray TrustedRoots()
{
    QByteArray pem;
    for (const QSslCertificate& certificate : QSslConfiguration::systemCaCertificates())
        pem += certificate.toPem();
    for (const QSslCertificate& certificate : QSslConfiguration::defaultConfiguration().caCertificates())
        pem += certificate.toPem();
    return pem;
}

struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

template <typename T>
using CurlPointer = std::unique_ptr<T, CurlDeleter>;

void Append(CurlPointer<curl_slist>& list, const QByteArray& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (!grown)
        throw MailError("Memória insuficiente para montar o e-mail.");
    (void)list.release();
    list.reset(grown);
}

struct Attachment
{
    QString fileName;
    QByteArray content;
    QByteArray contentType;
};

QList<Attachment> Attachments(const MailMessage& message)
{
    QList<Attachment> attachments;
    for (const QString& path : message.files) {
        try {
            attachments.append({path, ReadFile(path), "application/octet-stream"});
        } catch (const Error& error) {
            throw MailError("Não foi possível anexar o arquivo \"" + path + "\": " + error.Message());
        }
    }
    for (const MailAttachment& attachment : message.attachments)
        attachments.append({attachment.fileName, attachment.content, attachment.contentType});
    return attachments;
}

/// Meanwhile windows keep painting and timers run, but no input is delivered.
CURLcode Perform(CURL* curl)
{
    std::future<CURLcode> result = std::async(std::launch::async, [curl] { return curl_easy_perform(curl); });
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                loop.quit();
        });
        poll.start(10);
        if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return result.get();
}

class CurlMail : public Mail
{
public:
    CurlMail() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    void Send(const MailServer& server, const MailMessage& message) override
    {
        const auto fail = [&](const QString& reason) {
            throw MailError(QString("Falha no envio do e-mail pelo servidor \"%1\": %2").arg(server.host, reason));
        };
        if (server.host.trimmed().isEmpty())
            throw MailError("O servidor de e-mail não está configurado.");
        if (message.from.address.trimmed().isEmpty())
            throw MailError("O e-mail não tem remetente.");
        if (message.to.isEmpty() && message.cc.isEmpty() && message.bcc.isEmpty())
            throw MailError("O e-mail não tem destinatário.");

        CurlPointer<CURL> curl(curl_easy_init());
        if (!curl)
            fail("a biblioteca de transferência não iniciou.");
        char reason[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, reason);
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);

        const QByteArray url = (server.security == MailSecurity::ImplicitTls ? "smtps://" : "smtp://")
                               + QUrl::toAce(server.host.trimmed()) + ":" + QByteArray::number(server.port);
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
        curl_easy_setopt(curl.get(), CURLOPT_USE_SSL,
                         server.security == MailSecurity::StartTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
        curl_easy_setopt(curl.get(), CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
        QByteArray roots;
        if (server.security != MailSecurity::None) {
            roots = TrustedRoots();
            curl_blob blob{roots.data(), size_t(roots.size()), CURL_BLOB_NOCOPY};
            curl_easy_setopt(curl.get(), CURLOPT_CAINFO_BLOB, &blob);
        }

        const QByteArray user = server.user.toUtf8();
        const QByteArray password = server.password.toUtf8();
        if (!server.user.isEmpty()) {
            curl_easy_setopt(curl.get(), CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password.constData());
        }
        const long seconds = std::max<long>(1, server.timeout.count());
        curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, seconds);
        curl_easy_setopt(curl.get(), CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, seconds);

        const QByteArray from = "<" + CheckedAddress(message.from.address.trimmed()) + ">";
        curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
        CurlPointer<curl_slist> recipients;
        for (const MailAddresses* list : {&message.to, &message.cc, &message.bcc})
            for (const MailAddress& address : *list)
                Append(recipients, "<" + CheckedAddress(address.address) + ">");
        curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());

        CurlPointer<curl_slist> headers;
        Append(headers, "Date: " + DateHeader(message.date.isValid() ? message.date : Clock::Now()));
        Append(headers, "From: " + FormatAddress({message.from.name, message.from.address.trimmed()}));
        if (!message.to.isEmpty())
            Append(headers, "To: " + FormatAddresses(message.to));
        if (!message.cc.isEmpty())
            Append(headers, "Cc: " + FormatAddresses(message.cc));
        if (!message.replyTo.isEmpty())
            Append(headers, "Reply-To: " + FormatAddresses(message.replyTo));
        Append(headers, "Subject: " + HeaderText(message.subject));
        Append(headers, "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@"
                            + message.from.address.trimmed().section(u'@', 1).toLatin1() + ">");
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());

        CurlPointer<curl_mime> mime(curl_mime_init(curl.get()));
        const QByteArray body = EncodedBody(message);
        curl_mimepart* text = curl_mime_addpart(mime.get());
        curl_mime_data(text, body.constData(), size_t(body.size()));
        const QByteArray textType =
            (message.html ? "text/html; charset=" : "text/plain; charset=") + message.charset.toUpper();
        curl_mime_type(text, textType.constData());
        curl_mime_encoder(text, "quoted-printable");
        for (const Attachment& attachment : Attachments(message)) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            curl_mime_data(part, attachment.content.constData(), size_t(attachment.content.size()));
            curl_mime_type(part, attachment.contentType.constData());
            curl_mime_encoder(part, "base64");
            CurlPointer<curl_slist> partHeaders;
            Append(partHeaders, DispositionHeader(attachment.fileName));
            curl_mime_headers(part, partHeaders.release(), 1);
        }
        curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());

        if (const CURLcode result = Perform(curl.get()); result != CURLE_OK)
            fail(QString::fromUtf8(*reason ? reason : curl_easy_strerror(result)).trimmed());
    }
};

} // namespace

MailAddresses ParseMailAddresses(const QString& text)
{
    static const QRegularExpression separators("[;,]");
    static const QRegularExpression named(R"(^(.*)<([^<>]*)>\s*$)");
    MailAddresses addresses;
    for (const QString& item : text.split(separators, Qt::SkipEmptyParts)) {
        const QString trimmed = item.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (const QRegularExpressionMatch match = named.match(trimmed); match.hasMatch()) {
            QString name = match.captured(1).trimmed();
            if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
                name = name.mid(1, name.size() - 2);
            addresses.append({name, match.captured(2).trimmed()});
        } else {
            addresses.append({{}, trimmed});
        }
    }
    return addresses;
}

Mail& Mail::Default()
{
    static CurlMail curl;
    return curl;
}
