#pragma once

// The language of dataset filters:
//
//     (TOTAL <> 0 or NOME like 'A%') and not TIPO in ('V', 'P') and [DTA VENDA] >= '01/03/2024' and CPF is not null
//
// Comparisons are =, <>, !=, <, <=, > and >=; `like` knows % and _; `like` and `in` take a `not` before them. A
// boolean field is a condition by itself. Numbers have "." as decimal mark. A quoted text (quotes doubled inside)
// compared with a field of another type is read as that type, in pt-BR.
//
// Null compares as 0, false or the empty text; a null date only ever differs. `X = null` means `X is null`.

#include "platform/data/row.h"

#include <functional>

using RowPredicate = std::function<bool(const Row&)>;

/// A blank expression accepts every row. Throws for a faulty one, or one that names a field that the dataset lacks.
RowPredicate CompileFilter(const Dataset& dataset, const QString& expression,
                           Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

/// Whether the whole text fits a pattern in which % stands for any text and _ for any character.
bool MatchesLike(QStringView text, QStringView pattern);
