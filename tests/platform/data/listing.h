#pragma once

#include "platform/data/dataset.h"

/// One field of the visible rows, as "a,b,c".
inline QString Listing(const Dataset& dataset, const QString& field)
{
    QStringList texts;
    for (const Row& row : dataset.Rows())
        texts.append(row[field].AsString());
    return texts.join(',');
}

/// Edits the current record and posts it.
inline void Alter(Dataset& dataset, const QString& field, const Value& value)
{
    dataset.Edit();
    dataset[field].Set(value);
    dataset.Post();
}
