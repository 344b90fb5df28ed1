#pragma once

// The half of the connection module that runs SQL. Queries are written in the Oracle dialect and translated, with the
// dealer's price tables put in; statements run as written. Values are always bound, so neither the monitor nor the
// error log sees them. Bind with "?" where prices are read: a text with a ":name" marker keeps the item's own prices.
//
// New code uses the operations that throw. The Boolean family never does: it answers false, -1 or an empty text and
// keeps the message for `GetMensagemErro` until the next failure.

#include "platform/sql/database.h"

class Dataset;
class TAplicacao;
class TSessaoUsuario;
struct Provider;

class TdmConexaoServer
{
public:
    explicit TdmConexaoServer(TAplicacao& aplicacao);
    ~TdmConexaoServer();
    TdmConexaoServer(const TdmConexaoServer&) = delete;
    TdmConexaoServer& operator=(const TdmConexaoServer&) = delete;

    TAplicacao& Contexto() const { return m_aplicacao; }
    /// Has the web host show this module; answers the host's code.
    int ShowModalZavor() const;
    bool Conectado() const { return m_banco != nullptr; }
    /// For statements and `Transaction`. Throws when not connected.
    Database& Banco() const;
    Dialect Sql() const { return Banco().Sql(); }

    /// `revendaPrecos` is the dealership whose price tables apply; by default the current one.
    QString Traduz(const QString& sql, std::optional<int> revendaPrecos = {}) const;
    /// A module's designed text as its set-up leaves it: one with ":name" markers is translated once, with the current
    /// dealership and its price tables as parameters; one without is left as it is for the translation before each
    /// open.
    QString TextoPreparado(const QString& sql) const;
    Cursor Consulta(const QString& sql, const Parameters& parametros = {}, std::optional<int> revendaPrecos = {}) const;
    /// The first column of the first row; null when there is no row.
    Value Escalar(const QString& sql, const Parameters& parametros = {}) const;
    /// The server's date and time, so many hours on.
    QDateTime Relogio(int horas = 0) const;
    /// Writes or deletes the rows of a JSON request, all or none. Values go to the columns of the same name.
    void GravaBanco(const QString& json);

    /// The user's row in `GER_SESSAO_USUARIO`: core/sessao_usuario.h.
    TSessaoUsuario& Sessao() const { return *m_sessao; }

    // The Boolean family. A failure of these four also writes a `GER_LOG_ERRO` row.

    /// On a connection of its own with `clonaConexao`, and so outside any open transaction.
    [[nodiscard]] bool ExecutaDML(const QString& comando, const Parameters& parametros = {}, bool clonaConexao = false);
    [[nodiscard]] QString ExecutaSQLString(const QString& sql, const Parameters& parametros = {});
    /// These two answer -1 also when there is no row.
    [[nodiscard]] int ExecutaSQLInteger(const QString& sql, const Parameters& parametros = {});
    [[nodiscard]] double ExecutaSQLFloat(const QString& sql, const Parameters& parametros = {});

    [[nodiscard]] bool ExecutaDMLParam(const QString& comando, const Parameters& parametros);
    [[nodiscard]] bool ExecutaDireto(const QString& comando) { return ExecutaDMLParam(comando, {}); }
    /// Writes the dataset's pending changes to `tabela`; false when more than `maxErro` are refused, or any with -1.
    /// `chave` names the key fields, separated by ";"; without it a row is found by all its old values.
    [[nodiscard]] bool ApplyUpdatesMem(Dataset& dataset, const QString& tabela, int maxErro = 0,
                                       const QString& chave = {});

    /// False when one is already open, which stays so.
    [[nodiscard]] bool IniciaTransacao();
    /// A commit that fails is rolled back.
    [[nodiscard]] bool ComitaTransacao();
    [[nodiscard]] bool RollbackTransacao();
    bool EmTransacao() const { return Conectado() && m_banco->InTransaction(); }

    const QString& GetMensagemErro() const { return m_mensagemErro; }
    void SetMensagemErro(const QString& mensagem) { m_mensagemErro = mensagem; }

protected:
    /// The database must outlive its use here; null disconnects.
    void SetaConexao(Database* banco) { m_banco = banco; }
    /// False, with the message kept, when the action throws.
    bool Tenta(const std::function<void()>& acao);
    static void Direciona(Provider& provedor, const QString& tabela, const QString& chave);

private:
    template <typename T>
    T ExecutaSQL(const char* rotina, const QString& sql, const Parameters& parametros, T (Value::*le)() const,
                 T semResposta);
    [[nodiscard]] bool ExecutaERegistra(Database& banco, const QString& comando, const Parameters& parametros);
    void RegistraErro(Database& banco, const char* rotina, const QString& sql) const;

    TAplicacao& m_aplicacao;
    Database* m_banco = nullptr;
    QString m_mensagemErro;
    std::unique_ptr<TSessaoUsuario> m_sessao;
};
