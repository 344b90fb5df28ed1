#pragma once

// The labour and the parts of the period's closed work orders, put together in memory from the one reading of the
// workshop per run. Each rule joins, filters and groups them here as a query would: a row for every credited user,
// order and kind of service (and category, and for labour with taxes each note that billed it), with the sums of its
// lines.

#include "commissions/calculation/work_order_documents.h"

/// The kinds of service in the order of `ordem`; within each, in the order of user, date, order, category and note.
std::vector<TDocumentoMaoDeObra> JuntaMaoDeObra(const TSelecao& selecao, const TRegraOficina& regra, QStringView ordem);
std::vector<TDocumentoPecasOficina> JuntaPecasOficina(const TSelecao& selecao, const TRegraOficina& regra,
                                                      QStringView ordem);

/// The parts that each requester took out of, or handed back to, the parts window for the orders: a row for every
/// user, order, kind of service and kind of requisition, each line counted once for each requisition of its item.
std::vector<TDocumentoBoqueta> JuntaBoqueta(const TSelecao& selecao, const TRegraBoqueta& regra, QStringView ordem);
