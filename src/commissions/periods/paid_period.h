#pragma once

// Paying freezes a formula's results in the period tables; reopening deletes them. Each is one transaction, so a
// formula is always either wholly paid or not at all. Failures are thrown with a message for the user.

#include "commissions/calculation/result.h"

class Database;

/// Gives the columns that paying stores the values that it would store.
void ArredondaComoPaga(TRegraComissao& linha);

class TPeriodoPago
{
public:
    explicit TPeriodoPago(Database& banco) : m_banco(banco) {}

    /// Stores every row, those with nothing to pay included; scheduling documents have no table. Refuses a formula
    /// that is already paid in the result's period.
    void Paga(const TResultadoFormula& resultado, QDate dataPagamento);

    /// All that was stored when the formula was paid, whatever has become of its rules since; what paying does not
    /// store is 0 or empty. Refuses a formula that is no longer paid. `TCalculoComissao` calls it for paid formulas.
    TResultadoFormula Recarrega(const TPeriodo& periodo, const TFormula& formula) const;

    /// Does nothing to a formula that is not paid.
    void ReabreComissaoPaga(int codPeriodo, const TChaveFormula& formula);

private:
    Database& m_banco;
};
