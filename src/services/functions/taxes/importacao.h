#pragma once

// The PIS and COFINS of an import, declared per addition of the import declaration and per NCM. While an inbound
// invoice is checked, every item first adds its share of the base to its addition (`AcumulaValorPorNCM`); then each
// item receives its part of the base declared for the addition and the PIS and COFINS on it
// (`RateiaPisCofinsImportacao`). At the end the informed values of each addition are compared with the calculated
// ones, and the accepted differences go to the item of greatest value. Rates and shares are percentages.

#include <QString>

#include <map>
#include <vector>

class TMessageCallback;

namespace Impostos {

/// One addition and NCM of the invoice being checked.
struct TValorPorNCM
{
    double VAL_BASE_PIS_COFINS = 0;
    double PCT_PIS_IMPORTA = 0;
    double PCT_COFINS_IMPORTA = 0;
    double PCT_BASE_PIS_COFINS = 0;
    double BASE_PIS_COFINS_CALC = 0;
    double VAL_PIS = 0;
    double VAL_COFINS = 0;
    int ITEM_ESTOQUE_MAIOR_VLR = 0;
    double MAIOR_VALOR = 0;
};

/// An item's apportioned PIS and COFINS. In and out: a share of 0 leaves the COFINS base as passed.
struct TPisCofinsItem
{
    double BasePis = 0;
    double ValorPis = 0;
    double BaseCofins = 0;
    double ValorCofins = 0;
};

/// The values of one addition and NCM, as informed on the invoice.
struct TValorInformado
{
    int NUMERO_ADICAO = 0;
    QString POSICAO_FISCAL;
    double VAL_BASE_PIS_COFINS = 0;
    double VAL_PIS = 0;
    double VAL_COFINS = 0;
};

/// An item of the invoice, which takes on the accepted differences.
struct TItemImportado
{
    int ITEM_ESTOQUE = 0;
    double BASE_PIS = 0;
    double VAL_PIS = 0;
    double BASE_COFINS = 0;
    double VAL_COFINS = 0;
    double VAL_CUSTO_MEDIO = 0;
};

/// The calculated values of one invoice, keyed by addition and NCM (the first 8 characters of the trimmed code).
class TValoresPorNCM
{
public:
    using Chave = std::pair<int, QString>;

    /// Starts afresh for the invoice `nota`; an empty one leaves the table as it is.
    void PreparaValorPorNCM(const QString& nota);
    /// The item's base is its value times the share, rounded to cents with `QELUtils::ArredondaDecimais`; the last
    /// item's rates and share stand for the addition.
    void AcumulaValorPorNCM(int numeroAdicao, int itemEstoque, const QString& posicaoFiscal, double valorItem,
                            double pctPis, double pctCofins, double pctBase);
    /// The item's share of `baseAdicao`, rounded to the cent with halves to the even cent. An addition whose
    /// accumulated base is 0 gives a share of 0. Without a row `item` stays as it is.
    void RateiaPisCofinsImportacao(int numeroAdicao, const QString& posicaoFiscal, double valorItem, double baseAdicao,
                                   TPisCofinsItem& item);

    /// Null when there is none.
    const TValorPorNCM* Busca(int numeroAdicao, const QString& posicaoFiscal) const;
    const std::map<Chave, TValorPorNCM>& Linhas() const { return m_linhas; }

private:
    std::map<Chave, TValorPorNCM> m_linhas;
};

/// True when anything was informed beyond a thousandth.
bool InformouValoresPisCofins(const std::vector<TValorInformado>& informados);

/// Asks, through `callback`, to accept each addition whose differences go beyond `tolerancia`; a refusal stops there
/// and answers false, leaving the adjustments already made. Any difference not 0, accepted or within the tolerance,
/// goes to the item of greatest value of its addition, where that item has the value.
bool ConfereValoresPisCofinsImportacao(const TValoresPorNCM& calculados, const std::vector<TValorInformado>& informados,
                                       const TMessageCallback& callback, double tolerancia,
                                       std::vector<TItemImportado>& itens);

} // namespace Impostos
