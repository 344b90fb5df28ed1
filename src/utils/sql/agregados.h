#pragma once

// SQL Server refuses a sub-select inside an aggregate. A correlated one becomes a derived table T<n>, left-joined to
// the outer table by its correlation, and the aggregate reads T<n>.VALOR.

#include <QString>

namespace TextoSql {

/// `sql` has its literals hidden. A sub-select stays, for the database to refuse, when moving it could change the
/// result: it is not correlated by equalities joined with AND, or it holds a "?", whose place among the others counts.
QString TrocaSubSelectsPorJuncoes(QString sql);

} // namespace TextoSql
