#include "services/general/email_revenda.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/mail/conta_email.h"

namespace {

/// "JOAO DA SILVA" is "Joao Da Silva".
QString NomeProprio(const QString& nome)
{
    QString resultado = nome.toLower();
    for (qsizetype i = 0; i < resultado.size(); ++i)
        if (resultado[i].isLetter() && (i == 0 || resultado[i - 1].isSpace()))
            resultado[i] = resultado[i].toUpper();
    return resultado;
}

} // namespace

bool TEmailRevenda::EnviaEmail(const TEmailAvulso& email)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    std::optional<int> usuarioRetorno;
    QString falha;
    try {
        const TContaEmailRevenda conta =
            LeContaEmail(m_conexao, aplicacao.Empresa, aplicacao.Revenda, TUsoContaEmail::Geral);
        usuarioRetorno = conta.usuarioRetorno;
        const QString consultor = email.nomeConsultor.trimmed();
        MailMessage mensagem{
            .from = {consultor.isEmpty() ? conta.emailEnvio : NomeProprio(consultor), conta.emailEnvio},
            .replyTo =
                ParseMailAddresses(email.emailResposta.trimmed().isEmpty() ? conta.emailEnvio : email.emailResposta),
            .to = ParseMailAddresses(email.destinatario),
            .bcc = ParseMailAddresses(email.emailCopia),
            .subject = email.assunto,
            .body = email.mensagem,
            .html = true};
        if (!email.anexo.trimmed().isEmpty())
            mensagem.files << email.anexo;
        TEmailZavorObject sender;
        if (EnviaPelaConta(sender, conta, mensagem, m_conexao))
            return true;
        falha = sender.MensagemErro();
    } catch (const Error& erro) {
        falha = erro.Message();
    }
    if (usuarioRetorno) {
        try {
            AvisaUsuario(m_conexao, *usuarioRetorno, "Erro ao enviar e-mail", falha);
        } catch (const Error&) {
            // Nobody is left to tell.
        }
    }
    return false;
}
