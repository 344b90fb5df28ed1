#pragma once

// The kinds of invoice that a user may issue: codes separated by blanks. The user's own list prevails over the group's;
// user 0, and a user with neither, may issue all.

#include <QStringList>

#include <optional>

class TdmConexao;

class TTransacoesPermitidas
{
public:
    explicit TTransacoesPermitidas(TdmConexao& conexao) : m_conexao(conexao) {}

    /// A condition on that column; empty when no code restricts the user.
    QString TransacoesPermitidasGrupoUsuario(int usuario, const QString& campoTransacao, bool incluirAnd) const;
    /// Whether all those codes are permitted. The message names the first that is not.
    bool ValidaTransacaoGrupoUsuario(int usuario, const QString& transacoes, bool mostrarMensagem,
                                     const QString& complemento = {}) const;

private:
    /// Nothing for a user who is not restricted.
    std::optional<QStringList> Permitidas(int usuario) const;
    void AvisaRecusa(const QString& transacao, const QString& complemento) const;

    TdmConexao& m_conexao;
};
