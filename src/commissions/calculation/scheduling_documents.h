#pragma once

// What a scheduling rule reads: the service contacts that each user opened, once for each work order that came of
// them. Their value is gross, cancelled lines included.

#include "commissions/calculation/selection.h"

struct TDocumentoAgendamento
{
    TAnaliticoAgendamento analitico;
    int contato = 0;
};

/// By user and contact.
std::vector<TDocumentoAgendamento> BuscaDocumentos(const TSelecao& selecao, const TRegraAgendamento& regra);
