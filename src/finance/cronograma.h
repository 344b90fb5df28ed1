#pragma once

// The instalment schedule of the current payment condition: days after the base date (`QUANTIDADE_DIAS`) and share
// of the value (`PERAMORTIZA`) of each instalment, in the order in which the writers take them; the last takes the
// remainder. A client with a special payment agreement gets the agreement's instalments, `INTERV_DIAS_ESPECIAL` days
// apart and ordered by `PARCELA`; without any, one instalment of 100 % on the base date.

#include "finance/linha.h"

#include <vector>

class TExecucaoIntegracao;

/// The special schedule's rows as read, with the default row when there are none.
std::vector<TLinha> CronogramaEspecial(std::vector<TLinha> parcelas);

/// Replaces the run's schedule with the current condition's and stands on its first row.
void CarregaCondicaoDias(TExecucaoIntegracao& execucao, int empresa);
