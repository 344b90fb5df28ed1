#pragma once

// The current dealership's e-mail to a person, through its general account. It never throws: a mail that does not
// go out, for whatever reason, reaches the account's `USUARIO_RETORNO` as an internal message when one is set.

#include <QString>

class TdmConexao;

struct TEmailAvulso
{
    QString assunto;
    /// HTML.
    QString mensagem;
    /// Addresses separated by ";" or ",".
    QString destinatario;
    /// A file to attach, or blank.
    QString anexo;
    /// Blank: the dealership's own address.
    QString emailResposta;
    /// A blind copy, or blank.
    QString emailCopia;
    /// The consultant on whose behalf the dealership writes, shown as the sender's name.
    QString nomeConsultor;
};

class TEmailRevenda
{
public:
    explicit TEmailRevenda(TdmConexao& conexao) : m_conexao(conexao) {}

    /// True when the server took the message.
    bool EnviaEmail(const TEmailAvulso& email);

private:
    TdmConexao& m_conexao;
};
