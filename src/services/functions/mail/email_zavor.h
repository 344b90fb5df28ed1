#pragma once

// Sends one prepared message in one of three ways: plain SMTP (optionally over TLS), Office 365 (SMTP with STARTTLS,
// always authenticated), or, where the dealership is set up for it, through the suite's web back end, which sends on
// the dealership's behalf with Microsoft OAuth 2. No method throws: a failure is false, with the reason in
// `MensagemErro`. Every service creates one sender per message.

#include "platform/mail.h"
#include "utils/json/serializer.h"

#include <QString>
#include <QStringList>

/// The body of the back end's requests.
struct TRevenda
{
    int Empresa = 0;
    int Revenda = 0;

    static constexpr auto JsonFields()
    {
        return std::tuple{JsonField{"Empresa", &TRevenda::Empresa}, JsonField{"Revenda", &TRevenda::Revenda}};
    }
};

struct TEmailMicrosoft2 : TRevenda
{
    /// The recipients' addresses, as one text.
    QString Destinatario;
    QString Assunto;
    /// The body's lines.
    QStringList Mensagem;
    /// Full paths of the attached files.
    QStringList Anexos;

    static constexpr auto JsonFields()
    {
        using T = TEmailMicrosoft2;
        return std::tuple_cat(std::tuple{JsonField{"Destinatario", &T::Destinatario}, JsonField{"Assunto", &T::Assunto},
                                         JsonField{"Mensagem", &T::Mensagem}, JsonField{"Anexos", &T::Anexos}},
                              TRevenda::JsonFields());
    }
};

/// The account that a message goes out through.
struct TContaEmail
{
    QString servidorSmtp;
    QString usuario;
    QString senha;
    int porta = 25;
    std::chrono::seconds timeOut = std::chrono::seconds(10);
};

class TEmailZavorObject
{
public:
    /// Authenticates only when user and password are both given. With SSL, "TLS required" means STARTTLS and
    /// otherwise TLS from the first byte.
    bool Enviar(const TContaEmail& conta, bool utilizaSSL, const MailMessage& mensagem, bool requerTLS);
    /// Through the back end when the dealership is given and uses OAuth 2 there; otherwise SMTP with STARTTLS.
    bool Enviar365(const TContaEmail& conta, const MailMessage& mensagem, int empresa, int revenda,
                   const QString& apiZavorGVX);
    /// Attachments held in memory go as files of a temporary folder, removed after the call.
    bool EnviarMicrosoftOAuth2(int empresa, int revenda, const QString& destinatario, const QString& assunto,
                               const QStringList& anexos, const QStringList& mensagem, const QString& apiZavorGVX);
    bool RevendaUsaMicrosoftOAuth2(int empresa, int revenda, const QString& apiZavorGVX);

    /// The paths of the message's file attachments, in order.
    static QStringList ObterCaminhoDosAnexosArray(const MailMessage& mensagem);

    const QString& MensagemErro() const { return m_mensagemErro; }

private:
    bool EnviaSmtp(const MailServer& servidor, const MailMessage& mensagem);

    QString m_mensagemErro;
};
