#pragma once

// The notes mode of `./dev scenario DIR`: when DIR holds notas.txt, its notes are integrated into the financial
// titles one by one, in that order, and the answers and the titles written are what is printed.

#include "platform/sql/database.h"

#include <QStringList>

/// Whether `folder` holds notes rather than a commission month.
bool HasNotes(const QString& folder);

/// Integrates each note of `folder`/notas.txt (one "EMPRESA;REVENDA;FATOPERACAO" a line, with the integration type
/// as a fourth field: "N" when absent, "D" a return, "C" a cancellation) as user 0, on the note's own date, and
/// answers, sorted bytewise:
///   N;EMPRESA;REVENDA;FATOPERACAO;S or N (the run's answer)
///   T;EMPRESA;REVENDA;FATOPERACAO;TIPO;PAGAR_RECEBER;TITULO;DUPLICATA;CLIENTE;STATUS;VAL_TITULO;DTA_VENCIMENTO
/// a T line for each FIN_TITULO row that the note's run inserted, and after the last run the end state:
///   F;EMPRESA;REVENDA;FATOPERACAO;TIPO;PAGAR_RECEBER;TITULO;DUPLICATA;CLIENTE;STATUS;VAL_TITULO;DTA_VENCIMENTO
///   V;EMPRESA;REVENDA;TIPO;TITULO;DUPLICATA;CLIENTE;NRO_DEVOLUCAO;VAL_DEVOLUCAO;DTA_DEVOLUCAO;OPERACAO
///   G;EMPRESA;REVENDA;TIPO;TITULO;DUPLICATA;CLIENTE;NRO_PAGAMENTO;VAL_PAGAMENTO;DTA_PAGAMENTO;TIPO_COBRANCA
/// for every FIN_TITULO (its FATOPERACAO as the row holds it), FIN_DEVOLUCAO and FIN_TITULO_PAGAMENTO row. Amounts
/// with "." and two decimals, dates yyyy-mm-dd, nulls empty. The runs' messages go to standard error.
QStringList IntegrateNotes(Database& database, const QString& folder);
