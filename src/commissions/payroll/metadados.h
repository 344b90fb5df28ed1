#pragma once

// "Metadados On Line": entries in `MET_COMISSAO`, a table of the outside payroll system. There is one entry per
// employee, payroll code and pair of days; exporting again for the same days replaces its amount.

#include "commissions/payroll/payroll_rows.h"

class Database;

struct TDatasMetadados
{
    /// Either may be invalid, and is then `processamento`. New entries carry them with the current time of day.
    QDate vencimento;
    QDate lancamento;
    /// The context's `DataProcessamento`.
    QDate processamento;
    /// The context's `DataHora`.
    QDateTime alteracao;
};

/// All or nothing. A failure's message is "Erro na Atualização Online !" and, below it, the reason.
void GravaMetadados(Database& banco, const TLinhasFolha& linhas, const TDatasMetadados& datas);
