#pragma once

// The taxes on parts, which counter sales and the workshop both can take off a value.

#include "commissions/calculation/selection.h"

/// As the billing note has them.
struct TValoresImpostosPecas
{
    double pis = 0;
    double cofins = 0;
    double icms = 0;
    double ipi = 0;

    /// The select list that `Le` reads: their sums over the note items FMI.
    static QString Colunas();
    static TValoresImpostosPecas Le(const TRegistro& registro);

    /// Those that the rule ticks, other taxes being a percentage of the sale. Unrounded.
    double Soma(const TImpostosPecas& escolhidos, double valorVenda) const;
};
