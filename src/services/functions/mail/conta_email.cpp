#include "services/functions/mail/conta_email.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "suite/geral01.h"
#include "utils/passwords.h"

TContaEmailRevenda LeContaEmail(const TdmConexao& conexao, int empresa, int revenda, TUsoContaEmail uso)
{
    const bool fiscal = uso == TUsoContaEmail::DocumentosFiscais;
    const QString sql =
        fiscal ? "select NFE_USUARIO_EMAIL, NFE_SENHA_EMAIL, NFE_SERVIDOR_EMAIL, NFE_PORTA_EMAIL,"
                 " NFE_UTILIZA_SSL_EMAIL, NFE_REQUER_TLS_EMAIL, NFE_UTILIZA_OFFICE_365, READTIMEOUT, NFE_EMAIL_ENVIO,"
                 " NOME_FANTASIA, USUARIO_RETORNO from GER_REVENDA where EMPRESA = ? and REVENDA = ?"
               : "select USUARIO_EMAIL, SENHA_EMAIL, HOST_EMAIL, PORT_EMAIL, UTILIZA_SSL_EMAIL, REQUER_TLS_EMAIL,"
                 " UTILIZA_OFFICE_365, READTIMEOUT, EMAIL_AGENDA, NOME_FANTASIA, USUARIO_RETORNO"
                 " from GER_REVENDA where EMPRESA = ? and REVENDA = ?";
    TContaEmailRevenda conta;
    Cursor linha = conexao.Consulta(sql, {empresa, revenda});
    if (!linha.Next())
        return conta;
    const QString senha = linha[1].AsString();
    const int timeOut = linha[7].AsInteger();
    conta.conta = {.servidorSmtp = linha[2].AsString().trimmed(),
                   .usuario = linha[0].AsString(),
                   .senha = senha.isEmpty() ? QString() : QELUtils::Descriptografa(senha),
                   .porta = linha[3].AsInteger(),
                   .timeOut = std::chrono::seconds(timeOut > 0 ? timeOut : 10)};
    conta.utilizaSSL = linha[4].AsBoolean();
    conta.requerTLS = linha[5].AsString().trimmed() == "S";
    conta.office365 = linha[6].AsBoolean();
    conta.emailEnvio = linha[8].AsString().trimmed();
    conta.nomeFantasia = linha[9].AsString().trimmed();
    if (!linha[10].IsNull())
        conta.usuarioRetorno = linha[10].AsInteger();
    return conta;
}

bool EnviaPelaConta(TEmailZavorObject& email, const TContaEmailRevenda& conta, const MailMessage& mensagem,
                    const TdmConexao& conexao)
{
    const TAplicacao& aplicacao = conexao.Contexto();
    if (conta.office365)
        return email.Enviar365(conta.conta, mensagem, aplicacao.Empresa, aplicacao.Revenda, aplicacao.APIZavorGVX());
    return email.Enviar(conta.conta, conta.utilizaSSL, mensagem, conta.requerTLS);
}

void AvisaUsuario(TdmConexao& conexao, int usuario, const QString& assunto, const QString& texto)
{
    ZGGeral01& geral = ZGGeral01::Current();
    geral.DLL_AtualizaTAplicacao(conexao);
    geral.DLL_GravaMensagem(0, usuario, assunto, texto);
}
