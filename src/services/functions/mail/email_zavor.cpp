#include "services/functions/mail/email_zavor.h"

#include "platform/files.h"
#include "utils/rest/rest.h"
#include "utils/text.h"

#include <QTemporaryDir>

namespace {

constexpr auto PrefixoErroEnvio = "Erro ao enviar e-mail: ";

QString PostaJson(const QString& url, const QString& corpo)
{
    return QELUtils::RequisicaoREST({.url = url, .metodo = "POST", .corpo = corpo}).texto;
}

QString Destinatarios(const MailMessage& mensagem)
{
    QStringList enderecos;
    for (const MailAddress& endereco : mensagem.to)
        enderecos << endereco.address;
    return enderecos.join(u';');
}

} // namespace

bool TEmailZavorObject::EnviaSmtp(const MailServer& servidor, const MailMessage& mensagem)
{
    try {
        Mail::Current().Send(servidor, mensagem);
        return true;
    } catch (const Error& erro) {
        m_mensagemErro = PrefixoErroEnvio + erro.Message();
        return false;
    }
}

bool TEmailZavorObject::Enviar(const TContaEmail& conta, bool utilizaSSL, const MailMessage& mensagem, bool requerTLS)
{
    const bool autentica = !conta.usuario.trimmed().isEmpty() && !conta.senha.trimmed().isEmpty();
    return EnviaSmtp({.host = conta.servidorSmtp,
                      .port = conta.porta,
                      .user = autentica ? conta.usuario : QString(),
                      .password = autentica ? conta.senha : QString(),
                      .security = !utilizaSSL ? MailSecurity::None
                                  : requerTLS ? MailSecurity::StartTls
                                              : MailSecurity::ImplicitTls,
                      .timeout = conta.timeOut},
                     mensagem);
}

bool TEmailZavorObject::Enviar365(const TContaEmail& conta, const MailMessage& mensagem, int empresa, int revenda,
                                  const QString& apiZavorGVX)
{
    if (empresa > 0 && revenda > 0 && !apiZavorGVX.isEmpty()
        && RevendaUsaMicrosoftOAuth2(empresa, revenda, apiZavorGVX)) {
        // Held in memory, an attachment has no path for the back end to take: it gets one for the call.
        QTemporaryDir pasta;
        QStringList anexos = ObterCaminhoDosAnexosArray(mensagem);
        try {
            for (const MailAttachment& anexo : mensagem.attachments) {
                const QString caminho = pasta.filePath(QELUtils::UltimoComponente(anexo.fileName));
                SaveFile(caminho, anexo.content);
                anexos << caminho;
            }
        } catch (const Error& erro) {
            m_mensagemErro = PrefixoErroEnvio + erro.Message();
            return false;
        }
        return EnviarMicrosoftOAuth2(empresa, revenda, Destinatarios(mensagem), mensagem.subject, anexos,
                                     mensagem.body.split('\n'), apiZavorGVX);
    }
    return EnviaSmtp({.host = conta.servidorSmtp,
                      .port = conta.porta,
                      .user = conta.usuario,
                      .password = conta.senha,
                      .security = MailSecurity::StartTls,
                      .timeout = conta.timeOut},
                     mensagem);
}

bool TEmailZavorObject::EnviarMicrosoftOAuth2(int empresa, int revenda, const QString& destinatario,
                                              const QString& assunto, const QStringList& anexos,
                                              const QStringList& mensagem, const QString& apiZavorGVX)
{
    TEmailMicrosoft2 pedido;
    pedido.Empresa = empresa;
    pedido.Revenda = revenda;
    pedido.Destinatario = destinatario;
    pedido.Assunto = assunto;
    pedido.Mensagem = mensagem;
    pedido.Anexos = anexos;
    try {
        PostaJson(apiZavorGVX + "/Geral/EmailNFeOAuth2/EnviarEmail", ToJson(pedido).AsString());
        return true;
    } catch (const Error& erro) {
        m_mensagemErro = PrefixoErroEnvio + erro.Message();
        return false;
    }
}

bool TEmailZavorObject::RevendaUsaMicrosoftOAuth2(int empresa, int revenda, const QString& apiZavorGVX)
{
    try {
        return PostaJson(apiZavorGVX + "/Geral/EmailNFeOAuth2/NFeUsaMicrosoftOAuth2",
                         ToJson(TRevenda{empresa, revenda}).AsString())
            .contains("true");
    } catch (const Error& erro) {
        m_mensagemErro = "Erro ao buscar parâmetro: " + erro.Message();
        return false;
    }
}

QStringList TEmailZavorObject::ObterCaminhoDosAnexosArray(const MailMessage& mensagem)
{
    return mensagem.files;
}
