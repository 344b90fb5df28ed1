#pragma once

// The departments' monthly objectives and the cost-profitability shares, by department and month and, for the lots,
// by economic lot. The windows that edit them give each dataset its query; until then it reads nothing. Each post and
// delete is written at once and audited once written; a row whose key is not whole is not posted, and says nothing.

#include "platform/data/dataset.h"

class TAuditoria;
class TdmConexao;

class TObjetivosRentabilidade
{
public:
    TObjetivosRentabilidade(TdmConexao& conexao, const TAuditoria& auditoria);

    Dataset cdsObjetivoDepartamento;
    Dataset cdscustoRentabilidade;
    Dataset cdsCustoRentabilidadeLote;
};
