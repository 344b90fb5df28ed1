#pragma once

// This program's row in `GER_SESSAO_USUARIO`, which tells other workstations who works where. It is renewed every five
// minutes and so expires about half an hour after a program that ended abnormally. A statement that fails is logged
// and stops nothing. Renewing and removing wait while somebody's transaction is open.

#include "platform/sql/database.h"

#include <QTimer>

class TdmConexaoServer;

class TSessaoUsuario
{
public:
    explicit TSessaoUsuario(TdmConexaoServer& conexao);

    /// For the context's company and dealership, in place of an earlier session. The default name is the executable's.
    void IncluiSessaoUsuario(int usuario, const QString& aplicativo = {});
    /// The user's last module to close also takes the row of the suite's main program.
    void RemoveSessaoAtiva();
    /// -1 until a session is registered.
    qint64 RetornaIDSessaoUsuario() const { return m_id; }
    /// What the timer does. Every 20 minutes one workstation also purges the expired rows of all.
    void RenovaSessao();
    /// Whether the timer runs: only once a session is registered.
    bool RenovacaoLigada() const { return m_tmrSessoes.isActive(); }

    /// The database's own numbers for this connection; they differ only on Oracle.
    QString RetornaIDBD();
    qint64 RetornaIDGeralBD();

private:
    void AtualizaTimerSessoes();
    void RemoveSessoesExpiradas(const QDateTime& agora);
    /// Logged and passed over, as every statement of the session.
    void Grava(const QString& sql, const Parameters& parametros);
    Value RetornaValorSQL(const QString& sql, const Parameters& parametros);

    TdmConexaoServer& m_conexao;
    qint64 m_id = -1;
    QTimer m_tmrSessoes;
};
