#pragma once

// The notes mode of `./dev scenario DIR`: when DIR holds notas.txt, its notes are integrated into the financial
// titles one by one, in that order, and the answers and the titles written are what is printed.

#include "platform/sql/database.h"

#include <QStringList>

/// Whether `folder` holds notes rather than a commission month.
bool HasNotes(const QString& folder);

/// Integrates each note of `folder`/notas.txt (one "EMPRESA;REVENDA;FATOPERACAO" a line) as user 0, on the note's
/// own date, and answers, sorted bytewise:
///   N;EMPRESA;REVENDA;FATOPERACAO;S or N (the run's answer)
///   T;EMPRESA;REVENDA;FATOPERACAO;TIPO;PAGAR_RECEBER;TITULO;DUPLICATA;CLIENTE;STATUS;VAL_TITULO;DTA_VENCIMENTO
/// a T line for each FIN_TITULO row that the note's run left, amounts with "." and two decimals, dates yyyy-mm-dd,
/// nulls empty. The run's messages go to standard error.
QStringList IntegrateNotes(Database& database, const QString& folder);
