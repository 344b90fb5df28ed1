#pragma once

// The SQL that the periodic-service plan and the customer classification share: how a followed vehicle meets the
// maintenance cycle of its brand's model, and the date arithmetic that differs by database kind.
//
// A vehicle matches a cycle through its model and family, its model year and its sale date (the first sale, else the
// sale); a vehicle without a sale date matches none. Within the cycle's table, the items of the vehicle's maintenance
// group apply (group 2 when the record names none).

#include "platform/sql/database.h"

#include <QString>

namespace Ciclo {

/// The tables of a cycle match; the follow-up record is FICHA, the others MO, FAM, OCM, OCMA and ITENS.
inline constexpr auto Tabelas = " OFI_FICHA_SEGUIMENTO FICHA, VEI_MODELO MO, VEI_FAMILIA FAM, OFI_CICLO_MODELO OCM,"
                                " OFI_CICLO_MODELO_ANO OCMA, OFI_CICLO_TAB_PERIODICOS_ITENS ITENS";

/// The predicate of the model-cycle match of follow-up record `ficha`, with `sufixo` after each other alias so that
/// the match can sit inside another one. `aceitaUltimaRevisao`: a record with only a last-revision date takes part.
QString ModeloCiclo(const Dialect& sql, const QString& ficha, const QString& sufixo = {},
                    bool aceitaUltimaRevisao = false);
/// The model-cycle match of FICHA and the items of its table and maintenance group.
QString CicloItens(const Dialect& sql);

/// The first sale, else the sale, of follow-up record `ficha`.
QString DataVenda(const Dialect& sql, const QString& ficha);
/// `data` plus `meses` months; both are SQL expressions.
QString SomaMeses(const Dialect& sql, const QString& data, const QString& meses);

} // namespace Ciclo
