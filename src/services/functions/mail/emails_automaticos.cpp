#include "services/functions/mail/emails_automaticos.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/functions/mail/conta_email.h"
#include "utils/text.h"

#include <QFileInfo>

#include <functional>

namespace {

constexpr auto AssuntoErroAutomatico = "Erro ao enviar e-mail de geração autom.";
constexpr QStringView FormatoValor = u"###,###,###,##0.00";

/// What failed, or nothing when the server took the message.
std::optional<QString> Envia(const TContaEmailRevenda& conta, const MailMessage& mensagem, const TdmConexao& conexao)
{
    try {
        TEmailZavorObject email;
        if (EnviaPelaConta(email, conta, mensagem, conexao))
            return std::nullopt;
        return email.MensagemErro();
    } catch (const Error& erro) {
        return erro.Message();
    }
}

TContaEmailRevenda Conta(const TdmConexao& conexao, TUsoContaEmail uso)
{
    const TAplicacao& aplicacao = conexao.Contexto();
    return LeContaEmail(conexao, aplicacao.Empresa, aplicacao.Revenda, uso);
}

struct TEnvio
{
    /// `USUARIO_RETORNO` of the account, once it is read.
    std::optional<int> usuarioRetorno;
    /// What failed, reading the account and building the message included; nothing when the server took it.
    std::optional<QString> falha;
};

TEnvio EnviaComConta(const TdmConexao& conexao, TUsoContaEmail uso,
                     const std::function<MailMessage(const TContaEmailRevenda&)>& monta)
{
    TEnvio envio;
    try {
        const TContaEmailRevenda conta = Conta(conexao, uso);
        envio.usuarioRetorno = conta.usuarioRetorno;
        envio.falha = Envia(conta, monta(conta), conexao);
    } catch (const Error& erro) {
        envio.falha = erro.Message();
    }
    return envio;
}

QStringList AnexoExistente(const QString& anexo)
{
    if (anexo.trimmed().isEmpty() || !QFileInfo::exists(anexo))
        return {};
    return {anexo};
}

QString ErroRelatorioAgendado(const QString& anexo, const QString& erro)
{
    return "Ocorreu um erro ao enviar o relatório agendado " + anexo
           + "\nAbaixo seguem maiores detalhes sobre o "
             "ocorrido:\n"
           + erro;
}

/// For a single address the sender is that address; for a list, the dealership under its own name.
MailAddress Remetente(const QString& emailUsuario, const TContaEmailRevenda& conta)
{
    const MailAddresses enderecos = ParseMailAddresses(emailUsuario);
    if (enderecos.size() == 1)
        return {enderecos[0].address, enderecos[0].address};
    return {conta.nomeFantasia, conta.emailEnvio};
}

} // namespace

QString TEmailsAutomaticos::PaginaHtml(const QString& conteudo)
{
    static const QString cabeca =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"
        "<html><head><title></title>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
        "<style type=\"text/css\"><!--\n"
        "body { margin: 5px 5px 5px 5px; background-color: #ffffff; }\n"
        "hr { color: #000000; }\n"
        "body, table, span.rvts0 { font-size: 10pt; font-family: 'Arial', 'Helvetica', sans-serif; "
        "font-style: normal; font-weight: normal; color: #000000; text-decoration: none; }\n"
        "span.rvts1 { font-weight: bold; }\n"
        "p, ul, ol { text-align: left; text-indent: 0px; padding: 0px 0px 0px 0px; margin: 0px 0px 0px 0px; }\n"
        "--></style></head><body>";
    QString pagina = cabeca;
    for (const QString& linha : QString(conteudo).replace("\r\n", "<br>").split(u'\n'))
        pagina += "<p>" + linha + "</p><br>";
    return pagina + "</body></html>";
}

void TEmailsAutomaticos::AvisaErroEmail(const QString& texto, int usuarioDestino)
{
    AvisaUsuario(m_conexao, usuarioDestino, AssuntoErroAutomatico,
                 QString("Ocorreu um erro ao enviar o e-mail.\nAbaixo seguem mais detalhes sobre o ocorrido:\n" + texto)
                     .remove(u'\''));
}

void TEmailsAutomaticos::AvisaRetorno(std::optional<int> usuarioRetorno, const QString& texto)
{
    if (!usuarioRetorno)
        return;
    try {
        AvisaUsuario(m_conexao, *usuarioRetorno, AssuntoErroAutomatico, QString(texto).remove(u'\''));
    } catch (const Error&) {
        // Nobody is left to tell.
    }
}

bool TEmailsAutomaticos::EnviaEmailPagar(int cliente, const QString& empresa, const QString& revenda,
                                         const QString& nroTitulo, const QString& nroDuplicata, double valor,
                                         const QString& dataPagto)
{
    try {
        QStringList enderecos;
        QString nome;
        for (Cursor linha = m_conexao.Consulta(
                 "select E.E_MAIL, C.NOME from FAT_CLIENTE_EMAIL E join FAT_CLIENTE C on C.CLIENTE = E.CLIENTE"
                 " where E.CLIENTE = ? and E.RECEBE_EMAIL_TITULOS_PAGAR = 'S' order by E.E_MAIL",
                 {cliente});
             linha.Next();) {
            nome = linha[1].AsString().trimmed();
            if (const QString endereco = linha[0].AsString().trimmed(); !endereco.isEmpty())
                enderecos << endereco;
        }
        if (enderecos.isEmpty())
            return false;
        const TContaEmailRevenda conta = Conta(m_conexao, TUsoContaEmail::DocumentosFiscais);
        const MailAddresses destinatarios = ParseMailAddresses(enderecos.join(u';'));
        const QString corpo = "Prezado Fornecedor " + nome + ", \n\rPagamento de seu Título: " + nroTitulo + "/"
                              + nroDuplicata + "\n\r Pago em " + dataPagto + "\n\r Valor de "
                              + FormatFloat(FormatoValor, valor) + "\n\r Empresa: " + empresa + ", Revenda:" + revenda
                              + ".";
        return !Envia(conta,
                      {.from = {conta.conta.usuario, conta.conta.usuario},
                       .replyTo = destinatarios,
                       .to = destinatarios,
                       .subject = "Pagamento de Título",
                       .body = corpo},
                      m_conexao);
    } catch (const Error&) {
        return false;
    }
}

bool TEmailsAutomaticos::EnviaEmailGenerico(const QString& destinatario, const QString& assunto, const QString& corpo,
                                            const QString& anexo)
{
    const TEnvio envio = EnviaComConta(m_conexao, TUsoContaEmail::Geral, [&](const TContaEmailRevenda& conta) {
        return MailMessage{.from = {conta.emailEnvio, conta.emailEnvio},
                           .replyTo = {{{}, conta.emailEnvio}},
                           .to = ParseMailAddresses(destinatario),
                           .subject = "E-mail Automático - " + assunto,
                           .body = corpo,
                           .files = AnexoExistente(anexo)};
    });
    if (envio.falha && envio.usuarioRetorno) {
        try {
            AvisaErroEmail(*envio.falha, *envio.usuarioRetorno);
        } catch (const Error&) {
            // Nobody is left to tell.
        }
    }
    return !envio.falha;
}

bool TEmailsAutomaticos::EnviaEmails(const QString& anexo, const QString& padrao)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TEnvio envio = EnviaComConta(m_conexao, TUsoContaEmail::Geral, [&](const TContaEmailRevenda& conta) {
        QString corpo;
        bool corpoNoAssunto = false;
        if (Cursor agenda = m_conexao.Consulta(
                "select CORPO_MENSAGEM, CORPO_NO_ASSUNTO from GER_AGENDAMENTO where MENU = ? and PROCESSO = ?",
                {aplicacao.Execucao.MenuLoginAutomatico.toInt(), aplicacao.Execucao.ProcessoLoginAutomatico.toInt()});
            agenda.Next()) {
            corpo = agenda[0].AsString();
            corpoNoAssunto = agenda[1].AsBoolean();
        }
        const QString assunto = !padrao.isEmpty()                    ? QFileInfo(anexo).fileName()
                                : !corpo.isEmpty() && corpoNoAssunto ? "E-mail Automático - " + corpo
                                                                     : "E-mail Automático";
        return MailMessage{.from = {conta.emailEnvio, conta.emailEnvio},
                           .to = ParseMailAddresses(aplicacao.Agenda.AgendDest),
                           .subject = assunto,
                           .body = corpo,
                           .files = AnexoExistente(anexo)};
    });
    if (envio.falha)
        AvisaRetorno(envio.usuarioRetorno, ErroRelatorioAgendado(anexo, *envio.falha));
    return !envio.falha;
}

bool TEmailsAutomaticos::EnviaEmailPagar(int cliente, const QString& empresa, const QString& revenda,
                                         const QString& nroTitulo, const QString& nroDuplicata, double valor,
                                         const QDateTime& dataPagto)
{
    return EnviaEmailPagar(cliente, empresa, revenda, nroTitulo, nroDuplicata, valor, FormatDateTime(dataPagto));
}

bool TEmailsAutomaticos::EnviaEmailsLocacao(TReciboLocacao recibo, const QDateTime& dataEmissao, QString& retorno)
{
    recibo.dataEmissao = FormatDateTime(dataEmissao);
    return EnviaEmailsLocacao(recibo, retorno);
}

bool TEmailsAutomaticos::EnviaEmailsLocacao(const TReciboLocacao& recibo, QString& retorno)
{
    retorno.clear();
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TEnvio envio =
        EnviaComConta(m_conexao, TUsoContaEmail::DocumentosFiscais, [&](const TContaEmailRevenda& conta) {
            Cursor linha = m_conexao.Consulta(
                "select NFE_ASSUNTO_EMAIL, NFE_MENSAGEM_EMAIL from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                {aplicacao.Empresa, aplicacao.Revenda});
            linha.Next();
            // The receipt names no carrier: its placeholder stays blank.
            const QString corpo = linha[1]
                                      .AsString()
                                      .replace("<@#>", "\n")
                                      .replace("<@$>", "\r")
                                      .replace("@NUMERO_NOTA@", recibo.numeroNota, Qt::CaseInsensitive)
                                      .replace("@DATA_EMISSAO@", recibo.dataEmissao, Qt::CaseInsensitive)
                                      .replace("@NOME_CLIENTE@", recibo.nomeCliente, Qt::CaseInsensitive)
                                      .replace("@NOME_TRANSPORTADOR@", "", Qt::CaseInsensitive);
            MailMessage mensagem{.from = {conta.emailEnvio, conta.emailEnvio},
                                 .replyTo = {{conta.emailEnvio, conta.emailEnvio}},
                                 .to = ParseMailAddresses(aplicacao.Agenda.AgendDest),
                                 .subject = linha[0].AsString(),
                                 .body = corpo};
            if (!recibo.anexo.trimmed().isEmpty())
                mensagem.files << recibo.anexo;
            return mensagem;
        });
    if (envio.falha)
        retorno = "Erro ao enviar e-mail do recibo de locação.\nAbaixo seguem maiores detalhes sobre o ocorrido:\n"
                  + *envio.falha;
    return !envio.falha;
}

bool TEmailsAutomaticos::EnviaEmailsNFSe(const QStringList& mensagem)
{
    const TEnvio envio = EnviaComConta(m_conexao, TUsoContaEmail::Geral, [&](const TContaEmailRevenda& conta) {
        return MailMessage{.from = {conta.emailEnvio, conta.emailEnvio},
                           .to = ParseMailAddresses(m_conexao.Contexto().Agenda.AgendDest),
                           .subject = "E-mail Automático",
                           .body = mensagem.join("\r\n")};
    });
    if (envio.falha)
        AvisaRetorno(envio.usuarioRetorno, ErroRelatorioAgendado({}, *envio.falha));
    return !envio.falha;
}

bool TEmailsAutomaticos::EnviaEmailsarmazenagem(const QString& assunto, const QString& conteudo,
                                                const QString& emailUsuario, const QString& destinatarios)
{
    try {
        const TContaEmailRevenda conta = Conta(m_conexao, TUsoContaEmail::Geral);
        return !Envia(conta,
                      {.from = Remetente(emailUsuario, conta),
                       .replyTo = ParseMailAddresses(emailUsuario),
                       .to = ParseMailAddresses(destinatarios),
                       .subject = assunto,
                       .body = PaginaHtml(conteudo),
                       .html = true},
                      m_conexao);
    } catch (const Error&) {
        return false;
    }
}

bool TEmailsAutomaticos::EnviaEmailsTitulosReceber(const QString& assunto, const QString& conteudo,
                                                   const QString& emailUsuario, const QString& destinatarios,
                                                   const QList<TBoletoAnexo>& arquivos, bool envUsuario)
{
    const TEnvio envio = EnviaComConta(m_conexao, TUsoContaEmail::Geral, [&](const TContaEmailRevenda& conta) {
        MailMessage mensagem{.from = Remetente(emailUsuario, conta),
                             .replyTo = ParseMailAddresses(emailUsuario),
                             .to = ParseMailAddresses(destinatarios),
                             .cc = envUsuario ? ParseMailAddresses(emailUsuario) : MailAddresses(),
                             .subject = assunto,
                             .body = PaginaHtml(conteudo),
                             .html = true};
        for (const TBoletoAnexo& boleto : arquivos) {
            const QString nome = QELUtils::UltimoComponente(boleto.nome);
            mensagem.attachments.append({.fileName = nome.isEmpty() ? "boleto.pdf" : nome,
                                         .content = boleto.pdf,
                                         .contentType = "application/pdf"});
        }
        return mensagem;
    });
    if (envio.falha)
        AvisaRetorno(envio.usuarioRetorno, ErroRelatorioAgendado({}, *envio.falha));
    return !envio.falha;
}
