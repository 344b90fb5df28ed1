#include "services/general/senhas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/general/geral_server.h"

bool TSenhas::GravaSenhaErrada(int usuario, int limiteSenhas, bool usaControleSenhas)
{
    const QString invalida = "Usuário ou senha inválida.";
    if (!usaControleSenhas || limiteSenhas < 1) {
        ShowWarning(invalida);
        return true;
    }

    const int erradas = ContaSenhaErrada(usuario, limiteSenhas);
    if (erradas < limiteSenhas) {
        ShowWarning(invalida
                    + QString("\r\nUsuário ainda possui [%1] tentativas antes do bloqueio do sistema.")
                          .arg(limiteSenhas - erradas));
        return true;
    }
    ShowWarning(invalida
                + QString("\r\nUsuário ultrapassou o limite diário de [%1] senhas erradas e será bloqueado. \r\n"
                          "Favor entrar em contato com o Administrador do Sistema para desbloqueio.")
                      .arg(limiteSenhas));
    return false;
}

int TSenhas::ContaSenhaErrada(int usuario, int limiteSenhas)
{
    const TAplicacao& aplicacao = m_geral.Conexao().Contexto();
    Database& banco = m_geral.Conexao().Banco();
    Transaction transacao(banco);
    banco.Execute("update GER_USUARIO set NRO_DIGITACAO_SENHA_ERRADA = case when DTA_DIGITACAO_SENHA_ERRADA = ?"
                  " then coalesce(NRO_DIGITACAO_SENHA_ERRADA, 0) + 1 else 1 end, DTA_DIGITACAO_SENHA_ERRADA = ?"
                  " where USUARIO = ?",
                  {aplicacao.DataProcessamento, aplicacao.DataProcessamento, usuario});
    const int erradas =
        banco.Scalar("select NRO_DIGITACAO_SENHA_ERRADA from GER_USUARIO where USUARIO = ?", {usuario}).AsInteger();
    if (erradas >= limiteSenhas) {
        banco.Execute("update GER_USUARIO set BLOQUEADO = 'S', IP_BLOQUEIO = ? where USUARIO = ?",
                      {aplicacao.Execucao.IP, usuario});
    }
    transacao.Commit();
    return erradas;
}

void TSenhas::InicializaContagemSenha(int usuario)
{
    m_geral.Conexao().Banco().Execute(
        "update GER_USUARIO set DTA_DIGITACAO_SENHA_ERRADA = null, NRO_DIGITACAO_SENHA_ERRADA = null where USUARIO = ?",
        {usuario});
}

bool TSenhas::VerificaUltimasSenhas(int usuario, int nroSenhas, const QString& novaSenha) const
{
    Cursor historico = m_geral.Conexao().Consulta(
        "select SENHA from GER_USUARIO_HISTORICO where USUARIO = ? order by DTA_SENHA desc", {usuario});
    for (int lidas = 0; lidas < nroSenhas && historico.Next(); ++lidas) {
        if (historico[0].AsString() == novaSenha)
            return false;
    }
    return true;
}

bool TSenhas::GravaHistoricoSenha(int usuario, const QString& senha)
{
    return m_geral.Conexao().ExecutaDML(
        "insert into GER_USUARIO_HISTORICO (USUARIO, DTA_SENHA, SENHA) values (?, ?, ?)",
        {usuario, m_geral.DataHoraBD(false, true), senha});
}
