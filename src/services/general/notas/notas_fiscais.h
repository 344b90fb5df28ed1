#pragma once

// The editable datasets of one fiscal note (header, items, per-item taxes) and the routines that spread a note's
// totals over its items. A note is known by company, dealership, number, series, transaction type and counter; the
// company and the dealership are those of the application context unless the caller names them, and the items and
// taxes follow the note that the header holds. Every post and delete on the three datasets goes to the database at
// once.
//
// Apportionments round each item's share half-even to the cent and give the residue to the first eligible item;
// a zero total gives every item a share of 0. The rebate keeps its 32-bit product, as stored rebates have it.

#include <QString>

#include <memory>

class Dataset;
class TdmConexao;

class TNotasFiscais
{
public:
    explicit TNotasFiscais(TdmConexao& conexao);
    ~TNotasFiscais();

    /// `FAT_MOVIMENTO_CAPA` of one note.
    Dataset& cdsNota();
    /// `FAT_MOVIMENTO_ITEM` of one note.
    Dataset& cdsItens();
    /// `FAT_MOVIMENTO_IMPOSTOS` of one item (`ORDEM_ITEM`) of one note.
    Dataset& cdsMovtoImpostos();

    /// (Re)opens the header dataset on a note of the current company and dealership.
    void AbreNota(double numeroNota, const QString& serie, const QString& tipoTransacao, int contador);
    /// (Re)opens the header dataset on a note of the company and dealership named.
    void AbreNota(int empresa, int revenda, double numeroNota, const QString& serie, const QString& tipoTransacao,
                  int contador);
    /// (Re)opens the items of the note that `cdsNota` holds.
    void AbreItens();
    /// (Re)opens the taxes of one item of the note that `cdsNota` holds.
    void AbreMovtoImpostos(int ordemItem);

    /// Spreads the four substituted PIS/COFINS totals over the items of the note that `cdsNota` holds; the key
    /// arguments are not used.
    void RateioPisCofinsST(double PNumeroNF, const QString& PSerieNF, const QString& PTipoTransacaoNF, int PContadorNF,
                           double PTotalMercadoria, double PBasePisST, double PValorPisST, double PBaseCofinsST,
                           double PValorCofinsST);
    /// Spreads the header's retained ICMS (natural-person supplier) over the items, adding the value to each item's
    /// average cost.
    void RateioICMSRetidoPF(Dataset& nota, Dataset& itens, double totalMercadoria);
    /// The rebate of the current item of `cdsItens` from its parts group; no group, no change.
    void CalculaRebateItem();
    /// Rewrites the tax totals of one note header. Each amount is a number with "." as decimal separator, or empty
    /// for null; the contact and the note number are whole numbers and never null. Anything else is refused (throws)
    /// before the statement runs.
    void AtualizaTotalOutros(const QString& PNrContato, const QString& PNrNota, const QString& PTransacao,
                             const QString& PSerie, const QString& PBaseICMS, const QString& PValorICMS,
                             const QString& PIsento, const QString& POutros, const QString& PBaseICMSRet,
                             const QString& PValorICMSRet, const QString& PBaseICMS_Outros,
                             const QString& PValorICMS_Outros, const QString& PBasePis, const QString& PValorPis,
                             const QString& PBaseCofins, const QString& PValorCofins, const QString& PCustoComICMSRet,
                             const QString& PCustoSemICMSRet, const QString& PBaseICMSRetARecol,
                             const QString& PValorICMSRetARecol);

private:
    struct Datasets;
    Datasets& Abertos();

    TdmConexao& m_conexao;
    std::unique_ptr<Datasets> m_datasets;
};

namespace Rateios {

/// `total`'s share of `parte` out of `todo`, half-even to the cent; 0 when `todo` is 0.
double Cota(double parte, double todo, double total);
/// The same share taken through the item's percentage of the total (`parte` × 100 / `todo` / 100 × `total`), as the
/// retained ICMS and the write-back of the inbound invoice take it; 0 when `todo` is 0.
double CotaPercentual(double parte, double todo, double total);
/// The item rebate in 32-bit precision: rate × value / 100.
double Rebate(double pctRebate, double valorItem);

} // namespace Rateios
