#pragma once

// A dealership's mail account as `GER_REVENDA` keeps it, and the rule that every automatic mail follows to go out
// through it: Office 365 through the back end's route or STARTTLS, otherwise SMTP as the account's flags say.

#include "services/functions/mail/email_zavor.h"

#include <optional>

class TdmConexao;

/// The dealership keeps two: a general one and one for fiscal documents.
enum class TUsoContaEmail { Geral, DocumentosFiscais };

struct TContaEmailRevenda
{
    /// The password deciphered.
    TContaEmail conta;
    bool utilizaSSL = false;
    bool requerTLS = false;
    bool office365 = false;
    /// `EMAIL_AGENDA` or `NFE_EMAIL_ENVIO`.
    QString emailEnvio;
    QString nomeFantasia;
    /// Who is told when an automatic mail fails.
    std::optional<int> usuarioRetorno;
};

/// A dealership without a row gives an empty account, through which nothing can be sent.
TContaEmailRevenda LeContaEmail(const TdmConexao& conexao, int empresa, int revenda, TUsoContaEmail uso);

/// Sends through the account for the current dealership. False leaves the reason in the sender.
bool EnviaPelaConta(TEmailZavorObject& email, const TContaEmailRevenda& conta, const MailMessage& mensagem,
                    const TdmConexao& conexao);

/// Tells a user about a failed automatic mail through the internal messages, from user 0.
void AvisaUsuario(TdmConexao& conexao, int usuario, const QString& assunto, const QString& texto);
