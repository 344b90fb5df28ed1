#pragma once

// The note's additional values (freight, insurance, packaging and financial charges) spread over its item rows in
// proportion to each row's net value. Each share is rounded to cents and the rounding residue goes to one row, so the
// rows always add up to the note's values.

#include <QString>

#include <vector>

class Dataset;
class TdmConexao;

struct TDadosAdicionais
{
    double frete = 0;
    double seguro = 0;
    double embalagem = 0;
    double encargos = 0;

    bool operator==(const TDadosAdicionais&) const = default;
};

namespace Rateio {

/// The shares of `nota` for rows of net values `valores` (already in cents) out of `total`. Each residue over half a
/// cent goes to the first row whose share of that value is not zero, or to the first row when every share rounded to
/// 0.00. A total within 0.001 of zero gives no shares at all.
std::vector<TDadosAdicionais> Reparte(const std::vector<double>& valores, const TDadosAdicionais& nota, double total);

} // namespace Rateio

class TRateioNota
{
public:
    explicit TRateioNota(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Spreads the additional values of contact `PContato` in module `POrigem` over every row of `itens`, writing
    /// `VAL_FRETE`, `VAL_SEGURO`, `VAL_EMBALAGEM` and `VAL_ENCARGOS_FINANCEIROS`. A row's value is
    /// `VAL_TOTAL_NOTA_ITEM` less `VAL_DESCONTO` for an origin holding "L", else quantity times `VAL_UNITARIO` less
    /// `VAL_DESCONTO`; the quantity is `QUANTIDADE` when `QuantidadeQTde` begins with "Q", else `QTDE`. With "QL" the
    /// rows' own total is used and, when they are only part of the note (`PTotalPecas`), the note's values are
    /// scaled to them. A failure is shown; rows already written stay so.
    void RateioDadosAdicionais(Dataset& itens, int PContato, const QString& POrigem, const QString& PEmpresa,
                               const QString& PRevenda, double PTotalPecas, const QString& QuantidadeQTde) const;

private:
    TdmConexao& m_conexao;
};
