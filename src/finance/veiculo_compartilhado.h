#pragma once

// What the financial integration asks of the vehicle module: the factory bonuses of a vehicle's formula line and the
// reference date a line's titles fall due on. This installation has no vehicle module: its answers are "not
// available", which fail the run that needs them.

#include <QDate>
#include <QString>

#include <optional>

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

class TdmVeiculoCompartilhado
{
public:
    virtual ~TdmVeiculoCompartilhado() = default;

    /// Records separated by "§", fields by ";": the group key second, the factory communication third, the value
    /// fourth. None when not available.
    virtual std::optional<QString> BuscaDadosBonus(const TPedidoBonus&) { return std::nullopt; }
    /// The due date of a formula line's title from the vehicle's reference; none when not available.
    virtual std::optional<QDate> BuscaReferencia(int /*empresa*/, const QString& /*veiculo*/, int /*formula*/,
                                                 int /*linha*/, QDate /*data*/)
    {
        return std::nullopt;
    }
};
