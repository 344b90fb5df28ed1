#pragma once

// The arithmetic of the instalment titles, free of the database: the amount of one receivable or payable instalment,
// its share of the note's withheld taxes, and the due dates of special agreements and card instalments. The last
// instalment of a condition takes what the earlier ones left, so that the instalments add up to the condition.
// A share of a note whose total is 0 is 0.

#include <QDate>

#include <functional>

namespace Financeiro {

/// The withheld CSLL, PIS and COFINS of a note or of one of its titles.
struct TRetencoes
{
    double csll = 0;
    double pis = 0;
    double cofins = 0;
};

/// The instalment's share of each withheld tax, rounded to cents with halves away from zero.
TRetencoes CalculaPCCProporcional(double totalNota, double valorParcela, const TRetencoes& retencoes);

/// Where one instalment stands in its condition.
struct TPosicaoParcela
{
    /// The share of the condition, percent.
    double percentual = 100;
    /// The last instalment, or the only one of a single-payment condition.
    bool ultima = true;
    /// The first of several: it bears the withheld ISS.
    bool primeiraDeVarias = false;
    /// What the earlier instalments of the condition took.
    double jaLancado = 0;
};

struct TParcelaReceber
{
    /// The amount asked for; 0 takes it from the condition and the schedule.
    double valorInformado = 0;
    double valorCondicao = 0;
    /// Administration fee, percent, deducted when `descontaTaxa`.
    double taxa = 0;
    bool descontaTaxa = false;
    /// Withheld ISS, borne by the first instalment when `descontaIss`.
    double issRetido = 0;
    bool descontaIss = false;
    TPosicaoParcela posicao;
};

/// The amount of one receivable instalment.
double ValorParcelaReceber(const TParcelaReceber& parcela);

struct TParcelaPagar
{
    double valorInformado = 0;
    double valorCondicao = 0;
    /// The note's withheld PIS, COFINS and CSLL together.
    double retidoNota = 0;
    /// What the earlier instalments took of it.
    double retidoJaLancado = 0;
    TPosicaoParcela posicao;
};

struct TValorPagar
{
    double valor = 0;
    double retido = 0;
};

/// The amount of one payable instalment and its share of the withheld taxes.
TValorPagar ValorParcelaPagar(const TParcelaPagar& parcela);

/// The day of the week counted from Sunday = 1 to Saturday = 7.
int DiaDaSemana(QDate data);

/// The due date of a special agreement's instalment from its start: `carencia` days of grace, then the next
/// `diaEspecifico` of a month (the month's last day when it has no such day), then the next `diaSemana`
/// (Sunday = 1). A value of 0 or less leaves its rule out.
QDate VencimentoEspecial(QDate inicio, int carencia, int diaEspecifico, int diaSemana);

/// The due date of card instalment `parcela` (from 1): `dias` days apart (30 when 0) from the entry date, or, with
/// `vencimentoFixo`, on the entry date's day of the following months, the next day when the month is shorter, and
/// the next working day after that.
QDate VencimentoCartao(QDate entrada, int dias, int parcela, bool vencimentoFixo,
                       const std::function<bool(QDate)>& ehDiaUtil);

} // namespace Financeiro
