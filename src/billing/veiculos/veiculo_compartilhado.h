#pragma once

// The shared vehicle module: what the financial integration asks of the vehicle library for a vehicle's costing
// formula, the factory bonuses of a formula line and the reference date its titles fall due on.
//
// `TVeiculoCompartilhado` is the seam: its own answers are "not available". `TdmVeiculoCompartilhadoServer` is this
// installation's module. The suite gives no rule for either answer, so it answers the processing date as the
// reference date and no bonus.

#include <QDate>
#include <QString>

#include <optional>

class Database;

struct TPedidoBonus
{
    QString veiculo;
    QString chassi;
    QString modelo;
    QString edicao;
    QString pacote;
    /// The factory billing date, as purchase date.
    QDate dataCompra;
    QString dataVenda;
    int empresa = 0;
    int anoFabricacao = 0;
    int anoModelo = 0;
    int portas = 0;
    int grupoBonus = 0;
    int tipo = 4;
};

class TVeiculoCompartilhado
{
public:
    virtual ~TVeiculoCompartilhado() = default;

    /// Loads the vehicle for the formula look-ups that follow; the answer is the library's code.
    virtual int LerVeiculo(int /*empresa*/, const QString& /*veiculo*/, bool /*usaFindKey*/) { return 0; }
    /// Records separated by "§", fields by ";": the group key second, the factory communication third, the value
    /// fourth; empty for no bonus. None when not available.
    virtual std::optional<QString> BuscaDadosBonus(const TPedidoBonus&) { return std::nullopt; }
    /// The due date of a formula line's title from the reference of the vehicle last read; none when not available.
    virtual std::optional<QDate> BuscaReferencia(const QString& /*veiculo*/, const QString& /*formula*/,
                                                 int /*empresa*/, int /*linha*/, QDate /*data*/)
    {
        return std::nullopt;
    }
};

class TdmVeiculoCompartilhadoServer : public TVeiculoCompartilhado
{
public:
    /// Works on `conexao`, whose kind it notes, from now on.
    void AtribuiConexao(Database& conexao);
    Database* Conexao() const { return m_conexao; }
    /// As the configuration spells it: "INTERBASE", "ORACLE", "SQLSERVER" or "DB2"; empty before a connection.
    const QString& BancoDados() const { return m_bancoDados; }

    /// Remembers the vehicle and answers 0.
    int LerVeiculo(int empresa, const QString& veiculo, bool usaFindKey) override;
    const QString& VeiculoLido() const { return m_veiculo; }
    /// No bonus: no rule is given for the factory bonuses.
    std::optional<QString> BuscaDadosBonus(const TPedidoBonus&) override { return QString(); }
    /// The processing date: no rule is given for the vehicle's reference dates.
    std::optional<QDate> BuscaReferencia(const QString&, const QString&, int, int, QDate data) override { return data; }

private:
    Database* m_conexao = nullptr;
    QString m_bancoDados;
    QString m_veiculo;
};

/// The client half, which the first "Cálculo" creates, or the financial integration when there is none.
class TdmVeiculoCompartilhado
{
public:
    TdmVeiculoCompartilhado() = default;
    explicit TdmVeiculoCompartilhado(Database& conexao) { AtribuiConexao(conexao); }

    void AtribuiConexao(Database& conexao) { m_server.AtribuiConexao(conexao); }
    TdmVeiculoCompartilhadoServer& Server() { return m_server; }

private:
    TdmVeiculoCompartilhadoServer m_server;
};

/// For windows: set on the first "Cálculo" of the running program.
inline TdmVeiculoCompartilhado* dmVeiculoCompartilhado = nullptr;
