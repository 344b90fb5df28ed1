#pragma once

// SQL Server joins texts with "+", which adds when it meets a number: each operand of "||" is therefore cast to text.

#include "utils/sql/texto_sql.h"

namespace TextoSql {

/// `sql` has its literals hidden by `mascara`.
QString TrocaConcatenacoes(QString sql, const Mascara& mascara);

} // namespace TextoSql
