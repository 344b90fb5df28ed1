#include "platform/data/row_view.h"

#include <algorithm>

void RowView::Rebuild(const ViewSettings& settings)
{
    Order order;
    for (const IndexField& part : settings.index)
        order.push_back({&m_dataset.FieldByName(part.name), part.descending, {part.caseInsensitive}});
    RowPredicate accepts = [expression = CompileFilter(m_dataset, settings.filter, settings.filterSensitivity),
                            predicate = settings.predicate](const Row& row) {
        return expression(row) && (!predicate || predicate(row));
    };

    std::vector<RowId> ids = m_store.Order().ToVector();
    std::erase_if(ids, [&](RowId id) { return !m_store.Exists(id) || !accepts(Stored(id)); });
    m_rows.Assign(order.empty() ? ids : Sorted(ids, order));
    m_order = std::move(order);
    m_accepts = std::move(accepts);
    ++m_revision;
}

void RowView::Clear()
{
    m_rows.Assign({});
    m_order.clear();
    m_accepts = {};
    ++m_revision;
}

int RowView::PlaceFor(RowId id) const
{
    if (!m_store.Exists(id) || !m_accepts(Stored(id)))
        return -1;

    const Cells key = KeyOf(id, m_order);
    const RowSequence& natural = m_store.Order();
    const int naturalPosition = natural.PositionOf(id);
    const bool lastInNaturalOrder = naturalPosition == natural.Size() - 1;
    const auto isBefore = [&](RowId other) {
        const auto order = CompareWithKey(other, key, m_order);
        return order < 0 || (order == 0 && (lastInNaturalOrder || natural.PositionOf(other) < naturalPosition));
    };

    const int present = m_rows.PositionOf(id);
    if (present < 0) {
        const int size = m_rows.Size();
        return size == 0 || isBefore(m_rows.At(size - 1)) ? size : m_rows.PartitionPoint(isBefore);
    }
    // The record itself may now be out of order: it is searched past as if it were its predecessor.
    const RowId previous = m_rows.At(present - 1);
    const bool pastItself = previous == NoRow || isBefore(previous);
    const int place = m_rows.PartitionPoint([&](RowId other) { return other == id ? pastItself : isBefore(other); });
    return pastItself ? place - 1 : place;
}

void RowView::Insert(int position, RowId id)
{
    m_rows.Insert(position, id);
    ++m_revision;
}

void RowView::Remove(RowId id)
{
    m_rows.Remove(id);
    ++m_revision;
}

RowId RowView::Find(const std::vector<SearchTerm>& terms) const
{
    const auto [order, key] = IndexedPart(terms);
    int position = m_rows.PartitionPoint([&](RowId id) { return CompareWithKey(id, key, order) < 0; });
    for (; position < m_rows.Size(); ++position) {
        const RowId id = m_rows.At(position);
        if (CompareWithKey(id, key, order) != 0)
            break;
        if (std::ranges::all_of(terms, [&](const SearchTerm& term) { return term.Matches(Stored(id)); }))
            return id;
    }
    return NoRow;
}

Cells RowView::KeyOf(RowId id, const Order& order) const
{
    Cells key;
    key.reserve(order.size());
    for (const SortField& part : order)
        key.push_back(part.collation(Stored(id)[*part.field]));
    return key;
}

std::weak_ordering RowView::CompareWithKey(RowId id, const Cells& key, const Order& order) const
{
    const Row row = Stored(id);
    for (size_t i = 0; i < order.size(); ++i)
        if (const auto result = order[i].Compare(order[i].collation(row[*order[i].field]), key[i]); result != 0)
            return result;
    return std::weak_ordering::equivalent;
}

std::vector<RowId> RowView::Sorted(const std::vector<RowId>& ids, const Order& order) const
{
    std::vector<Cells> keys(m_store.Order().Size());
    for (RowId id : ids)
        keys[id] = KeyOf(id, order);

    std::vector<RowId> sorted = ids;
    std::ranges::stable_sort(sorted, [&](RowId left, RowId right) {
        for (size_t i = 0; i < order.size(); ++i)
            if (const auto result = order[i].Compare(keys[left][i], keys[right][i]); result != 0)
                return result < 0;
        return false;
    });
    return sorted;
}

/// The leading fields of the index that narrow a search, and the values sought in them.
std::pair<RowView::Order, Cells> RowView::IndexedPart(const std::vector<SearchTerm>& terms) const
{
    Order order;
    Cells key;
    for (SortField part : m_order) {
        const auto term = std::ranges::find(terms, part.field, &SearchTerm::field);
        if (term == terms.end() || (term->collation.caseInsensitive && !part.collation.caseInsensitive))
            break;
        part.collation.length = term->collation.length;
        order.push_back(part);
        key.push_back(part.collation(term->value));
        // Rows that merely begin alike are not in order by the next field.
        if (part.collation.length >= 0)
            break;
    }
    return {order, key};
}
