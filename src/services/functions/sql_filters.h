#pragma once

// The filter builders of the general functions. `SQLEmpresaRevenda` is not the utility routine of that name: here an
// empty list gives an empty text, and options other than 0 list the companies as they come, repeats included.

#include "utils/sql_filters.h"

namespace FuncoesGerais {

/// For a list of "company.dealership" items. Option 0 gives "(E = 1 and R = 2) or (...)", option 1 "E in (1,1)", and
/// any other the bare list of companies. Throws `ConversionError` for an item that is not two integers.
QString SQLEmpresaRevenda(const QString& lista, const QString& campoEmpresa, const QString& campoRevenda, int opcao,
                          const QString& separador = ",");

using QELUtils::SQLChaveComposta;

} // namespace FuncoesGerais
