#pragma once

// How the payments and instalments of a layout 4.00 note meet its total, in cents.

#include <QList>

struct PagamentosNota
{
    /// `tPag` and `vPag` of each payment.
    QList<std::pair<int, qint64>> pagamentos;
    QList<qint64> parcelas;
    qint64 total = 0;
    /// Instalments are corrected and written: neither an adjustment nor a return, nor a consumer's note.
    bool admiteParcelas = true;
};

struct Reconciliacao
{
    QList<qint64> pagamentos;
    QList<qint64> parcelas;
    qint64 troco = 0;
    /// Payments by instalments (boleto, store credit); `fat` is written when there are.
    qint64 pagoEmParcelas = 0;
    /// `fat/vOrig` and `vLiq`.
    qint64 valorFatura = 0;
    bool escreveParcelas = false;
};

/// An overpayment below 1.00 is a rounding of the last payment and is taken off it while that payment stays above
/// zero; a larger one, or one the last payment cannot absorb, is change. The
/// instalments are corrected by a difference below 0.10 from the total, on the last one that is not zero.
Reconciliacao Reconcilia(const PagamentosNota& nota);

qint64 EmCentavos(double valor);
