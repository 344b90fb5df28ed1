#pragma once

#include "components/grids/grid_view.h"

/// Finds a master row's details by key fields, through an index that is built again when the detail view changes.
class DetailLink
{
public:
    DetailLink(GridView& detail, const QString& masterFields, const QString& detailFields);

    GridDetail operator()(const GridRow& master);

private:
    using Key = QList<Value>;

    void BuildIndex();

    GridView* m_detail;
    QStringList m_masterFields;
    QStringList m_detailFields;
    qint64 m_revision = -1;
    /// Rows of the detail's source, ascending.
    QHash<Key, QList<int>> m_index;
};
