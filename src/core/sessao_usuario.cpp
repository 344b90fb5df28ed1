#include "core/sessao_usuario.h"

#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "utils/process.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

using namespace std::chrono_literals;

namespace {

constexpr auto IntervaloRenovacao = 5min;
constexpr auto IntervaloLimpeza = 20min;
constexpr auto Validade = 30min;
constexpr auto ProgramaPrincipal = "ZavorGVXPrincipal";

} // namespace

TSessaoUsuario::TSessaoUsuario(TdmConexaoServer& conexao) : m_conexao(conexao)
{
    m_tmrSessoes.callOnTimeout([this] { Guarded([this] { RenovaSessao(); }); });
}

void TSessaoUsuario::IncluiSessaoUsuario(int usuario, const QString& aplicativo)
{
    // Whatever happens below, the renewal runs exactly while a session is registered.
    const auto atualiza = qScopeGuard([this] { AtualizaTimerSessoes(); });
    RemoveSessaoAtiva();
    m_id = (RetornaIDBD() + "000" + QString::number(QRandomGenerator::global()->bounded(10'000))).toLongLong();
    // Session numbers are reused, so a program that crashed may have left this very id.
    RemoveSessaoAtiva();

    const TAplicacao& aplicacao = m_conexao.Contexto();
    Grava("insert into GER_SESSAO_USUARIO (ID, USUARIO, DTA_VALIDADE, NOME_APLICATIVO, EMPRESA, REVENDA,"
          " ID_BANCO) values (?, ?, ?, ?, ?, ?, ?)",
          {m_id, usuario, m_conexao.Relogio().addDuration(Validade),
           aplicativo.isEmpty() ? QFileInfo(QELUtils::RetornaNomeModulo()).fileName() : aplicativo, aplicacao.Empresa,
           aplicacao.Revenda, RetornaIDGeralBD()});
}

void TSessaoUsuario::AtualizaTimerSessoes()
{
    if (m_id > 0)
        m_tmrSessoes.start(IntervaloRenovacao);
    else
        m_tmrSessoes.stop();
}

void TSessaoUsuario::RemoveSessaoAtiva()
{
    if (m_id < 0 || m_conexao.EmTransacao())
        return;
    const Value usuario = RetornaValorSQL("select USUARIO from GER_SESSAO_USUARIO where ID = ?", {m_id});
    if (usuario.IsNull())
        return;
    const Value modulos =
        RetornaValorSQL("select count(USUARIO) from GER_SESSAO_USUARIO where USUARIO = ? and NOME_APLICATIVO <> ?",
                        {usuario, ProgramaPrincipal});
    if (!modulos.IsNull() && modulos.AsInteger() < 2)
        Grava("delete from GER_SESSAO_USUARIO where ID = ? or (USUARIO = ? and NOME_APLICATIVO = ?)",
              {m_id, usuario, ProgramaPrincipal});
    else
        Grava("delete from GER_SESSAO_USUARIO where ID = ?", {m_id});
}

void TSessaoUsuario::RenovaSessao()
{
    if (!m_conexao.Conectado() || m_conexao.EmTransacao())
        return;
    const QDateTime agora = m_conexao.Relogio();
    // Before the purge, which would otherwise take the row of a workstation that has just woken from sleep.
    if (m_id > 0)
        Grava("update GER_SESSAO_USUARIO set DTA_VALIDADE = ? where ID = ?", {agora.addDuration(Validade), m_id});
    RemoveSessoesExpiradas(agora);
}

void TSessaoUsuario::RemoveSessoesExpiradas(const QDateTime& agora)
{
    const Value ultima = m_conexao.Escalar("select ULTIMA_ATUALIZACAO_SESSAO from GER_EMPRESA where EMPRESA = 1");
    if (!ultima.IsNull() && ultima.AsDateTime().addDuration(IntervaloLimpeza) >= agora)
        return;
    Grava("update GER_EMPRESA set ULTIMA_ATUALIZACAO_SESSAO = ? where EMPRESA = 1", {agora});
    Grava("delete from GER_SESSAO_USUARIO where DTA_VALIDADE < ?", {agora});
}

QString TSessaoUsuario::RetornaIDBD()
{
    const Dialect dialeto = m_conexao.Sql();
    return m_conexao.ExecutaSQLString(dialeto.Kind() == DatabaseKind::Oracle ? "select distinct SID from V$MYSTAT"
                                                                             : dialeto.SessionNumberQuery());
}

qint64 TSessaoUsuario::RetornaIDGeralBD()
{
    return qint64(m_conexao.ExecutaSQLFloat(m_conexao.Sql().SessionNumberQuery()));
}

void TSessaoUsuario::Grava(const QString& sql, const Parameters& parametros)
{
    // The connection has already written the error's row; the program's own log says which step it cost.
    if (!m_conexao.ExecutaDML(sql, parametros))
        qWarning("Sessão do usuário não gravada: %s", qUtf8Printable(m_conexao.GetMensagemErro()));
}

Value TSessaoUsuario::RetornaValorSQL(const QString& sql, const Parameters& parametros)
{
    try {
        return m_conexao.Escalar(sql, parametros);
    } catch (const Error& erro) {
        m_conexao.SetMensagemErro(erro.Message());
        return {};
    }
}
