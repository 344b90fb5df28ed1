#pragma once

// The arithmetic of the financial integration, free of the database. Amounts are rounded to cents only here and by
// the named routines of utils/rounding.h, whose rounding mode is the card bank's: "A" ABNT, "P" rounding to cents,
// any other letter cutting.

#include <QString>

namespace Financeiro {

/// The tolerances of the comparisons of amounts: the status after a payment or a return, and the equality and
/// positivity tests of returns.
inline constexpr double ToleranciaStatus = 0.004;
inline constexpr double ToleranciaDevolucao = 0.001;

/// The decimal text of `numero`, with zeros in front up to `tamanho` characters; a longer text stays as it is.
QString FormataDuplicata(int numero, int tamanho = 2);

/// What the card bank says about splitting a condition.
struct TRegraCartao
{
    double valorCondicao = 0;
    /// Administration fee, percent.
    double taxa = 0;
    int parcelas = 1;
    /// The remainder goes to the first instalment, otherwise to the last.
    bool restoNaPrimeira = true;
    QString modoArredondamento = "P";
    /// The fee is taken when the card pays, not from the titles.
    bool descontaTaxaNoPagamento = false;
};

/// The card instalments of one condition. Each instalment is `valorParcela`, and the one numbered `parcelaResto`
/// takes `ajusteValorTitulo` on top; the fee shares likewise.
struct TParcelasCartao
{
    int parcelaResto = 1;
    double totalTaxaAdm = 0;
    double parcelaTaxaAdm = 0;
    double ajusteTaxaAdm = 0;
    double valorParcela = 0;
    double ajusteValorTitulo = 0;
};

TParcelasCartao CalculaParcelasCartao(const TRegraCartao& regra);

/// The title's share of the note's withholding base, rounded to cents with halves away from zero; 0 without a base
/// or without a note total.
double BasePccTitulo(double valorTitulo, double totalNota, double basePccNota);

/// What is left open of a title of `valor` once `pago` was paid and `devolvido` given back, cut to cents.
double SaldoEmAberto(double valor, double pago, double devolvido);

/// The status of a title once `saldo` is left open of its `valor`: "PT" paid in full, "PP" partly paid, "EM" open.
QString StatusPorSaldo(double valor, double saldo);

} // namespace Financeiro
