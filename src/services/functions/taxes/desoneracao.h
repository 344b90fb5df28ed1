#pragma once

// The ICMS that the state gives up ("desonerado") on a line of a fiscal note sold under a tax code that exempts or
// reduces it: a part, a vehicle or a free discount. The dealership's parameters, the customer's state, the tax code
// and the CFOP decide it; the customer state's setting chooses the formula: "N" none, "D" the CST formulas, any
// other the base formula (`icms.h`). Also the two withheld-ICMS calculations with the dealership's state put in.

#include "utils/icms.h"

#include <QString>

class TdmConexao;
class TMessageCallback;

namespace Impostos {

class TTributacao;

/// The line. Company and dealership -1 are the current ones; customer 0 the one this run was started for.
struct TLinhaDesonerada
{
    int CodigoCliente = 0;
    QString CodigoTransacao;
    double ValLiquido = 0;
    int Empresa = -1;
    int Revenda = -1;
    int IndicadorPresenca = 0;
    bool ConsumidorFinal = false;
};

class TDesoneracao
{
public:
    TDesoneracao(TdmConexao& conexao, const TTributacao& tributacao) : m_conexao(conexao), m_tributacao(tributacao) {}

    /// 0 when nothing is relieved. A line without a CFOP is warned of through `callback` and gives 0.
    double CalculaICMSItem(int codigoItem, const TLinhaDesonerada& linha, const TMessageCallback& callback) const;
    /// `codigoTributacaoVeiculo` below 1 takes the vehicle's. The base formula relieves the untaxed share of a
    /// reduced base.
    double CalculaICMSDesoneradoVeiculo(const QString& veiculo, int codigoTributacaoVeiculo,
                                        const TLinhaDesonerada& linha, const TMessageCallback& callback) const;
    /// The CFOP is given; `valorPisMaisValorCofins` stands for the line's PIS and COFINS.
    double CalculaICMSDesoneradoDescLivre(int codigoTributacao, int codigoOperacao, double valorPisMaisValorCofins,
                                          const TLinhaDesonerada& linha, const TMessageCallback& callback) const;
    /// The relief formula setting of the customer's state: empty for an unknown customer, the state's code when the
    /// state has no row.
    QString RetornaICMSDESONERADO_NOVAFORMULA(int codigoCliente) const;

    /// `QELUtils::CalculaICMSRetido` for the current dealership's state.
    QELUtils::ICMSRetido CalculaValorICMSRetido(QELUtils::ItemICMSRetido item) const;
    static QELUtils::ICMSRetido CalculaValorICMSRetidoOP(const QELUtils::ItemOperacaoPropria& item);

private:
    struct Linha;
    double Calcula(const Linha& linha, const TMessageCallback& callback) const;

    TdmConexao& m_conexao;
    const TTributacao& m_tributacao;
};

} // namespace Impostos
