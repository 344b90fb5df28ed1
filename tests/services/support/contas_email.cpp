#include "services/support/contas_email.h"

#include "platform/sql/database.h"
#include "utils/passwords.h"

void ApontaContasEmail(Database& banco, const SmtpServer& smtp, std::optional<int> usuarioRetorno)
{
    const MailServer servidor = smtp.Server();
    const QString ssl = servidor.security == MailSecurity::None ? "N" : "S";
    const QString tls = servidor.security == MailSecurity::StartTls ? "S" : "N";
    const QString senha = servidor.password.isEmpty() ? QString() : QELUtils::Criptografa(servidor.password);
    banco.Execute("update GER_REVENDA set HOST_EMAIL = ?, PORT_EMAIL = ?, USUARIO_EMAIL = ?, SENHA_EMAIL = ?,"
                  " UTILIZA_SSL_EMAIL = ?, REQUER_TLS_EMAIL = ?, UTILIZA_OFFICE_365 = 'N', READTIMEOUT = 5,"
                  " EMAIL_AGENDA = ?, USUARIO_RETORNO = ?, NFE_SERVIDOR_EMAIL = ?, NFE_PORTA_EMAIL = ?,"
                  " NFE_USUARIO_EMAIL = ?, NFE_SENHA_EMAIL = ?, NFE_UTILIZA_SSL_EMAIL = ?, NFE_REQUER_TLS_EMAIL = ?,"
                  " NFE_UTILIZA_OFFICE_365 = 'N', NFE_EMAIL_ENVIO = ? where EMPRESA = 1 and REVENDA = 1",
                  {servidor.host, servidor.port, servidor.user, senha, ssl, tls, EmailRevendaTeste, usuarioRetorno,
                   servidor.host, servidor.port, servidor.user, senha, ssl, tls, EmailFiscalTeste});
}
