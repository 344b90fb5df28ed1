#pragma once

// The instalment schedule of the current payment condition: days after the base date (`QUANTIDADE_DIAS`) and share
// of the value (`PERAMORTIZA`) of each instalment, in the order in which the writers take them; the last takes the
// remainder. A client with a special payment agreement gets the agreement's instalments, `INTERV_DIAS_ESPECIAL` days
// apart and ordered by `PARCELA`; without any, one instalment of 100 % on the base date.

#include "finance/linha.h"

#include <vector>

class TExecucaoIntegracao;

/// One instalment of a special agreement, as stored.
struct TParcelaEspecial
{
    int parcela = 1;
    /// The condition's days between instalments.
    int intervaloDias = 0;
    double percentual = 0;
};

/// The schedule of a special agreement: PARCELA, INTERV_DIAS_ESPECIAL, QUANTIDADE_DIAS (the interval times the
/// instalments before it) and PERAMORTIZA, by instalment; one row of 100 % on the base date when there are none.
std::vector<TLinha> CronogramaEspecial(std::vector<TParcelaEspecial> parcelas);

/// Replaces the run's schedule with the current condition's and stands on its first row.
void CarregaCondicaoDias(TExecucaoIntegracao& execucao, int empresa);
