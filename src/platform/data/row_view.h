#pragma once

// The records of a store that pass the filter, in the order of the index. Records that the index cannot tell apart
// keep their natural order.

#include "platform/data/filter_expression.h"
#include "platform/data/row_store.h"
#include "platform/data/search.h"

struct ViewSettings
{
    std::vector<IndexField> index;
    QString filter;
    Qt::CaseSensitivity filterSensitivity = Qt::CaseSensitive;
    RowPredicate predicate;
};

class RowView
{
public:
    RowView(const Dataset& dataset, const RowStore& store) : m_dataset(dataset), m_store(store) {}

    const RowSequence& Rows() const { return m_rows; }
    qint64 Revision() const { return m_revision; }

    /// Filters and sorts the whole store. When the settings do not fit the fields it throws and changes nothing.
    void Rebuild(const ViewSettings& settings);
    void Clear();

    /// Where a stored record belongs among the other visible ones; -1 when it is filtered out or does not exist.
    int PlaceFor(RowId id) const;
    void Insert(int position, RowId id);
    void Remove(RowId id);

    /// The first match, or `NoRow`. Logarithmic when the terms cover the index's leading fields.
    RowId Find(const std::vector<SearchTerm>& terms) const;

private:
    struct SortField
    {
        const Field* field;
        bool descending;
        Collation collation;

        std::weak_ordering Compare(const Value& left, const Value& right) const
        {
            return descending ? right <=> left : left <=> right;
        }
    };
    using Order = std::vector<SortField>;

    Row Stored(RowId id) const { return Row(m_dataset, id, m_store.CellsOf(id)); }
    Cells KeyOf(RowId id, const Order& order) const;
    std::weak_ordering CompareWithKey(RowId id, const Cells& key, const Order& order) const;
    std::vector<RowId> Sorted(const std::vector<RowId>& ids, const Order& order) const;
    std::pair<Order, Cells> IndexedPart(const std::vector<SearchTerm>& terms) const;

    const Dataset& m_dataset;
    const RowStore& m_store;
    RowSequence m_rows;
    Order m_order;
    RowPredicate m_accepts;
    qint64 m_revision = 0;
};
