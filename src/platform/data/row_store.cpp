#include "platform/data/row_store.h"

#include <algorithm>
#include <numeric>

namespace {
const Cells noCells;
}

void RowStore::Assign(std::vector<Cells> rows)
{
    m_log.clear();
    m_records.assign(std::move_iterator(rows.begin()), std::move_iterator(rows.end()));
    std::vector<RowId> ids(m_records.size());
    std::iota(ids.begin(), ids.end(), 0);
    m_order.Assign(ids);
}

RowId RowStore::Reserve(RowId before)
{
    const RowId id = RowId(m_records.size());
    m_records.emplace_back();
    m_order.Insert(before == NoRow ? m_order.Size() : m_order.PositionOf(before), id);
    return id;
}

const Cells& RowStore::CellsOf(RowId id) const
{
    return Exists(id) ? *m_records[id] : noCells;
}

const Cells& RowStore::OriginalOf(RowId id) const
{
    return id != NoRow && Original(id) ? *Original(id) : noCells;
}

void RowStore::Write(RowId id, std::optional<Cells> cells)
{
    if (!m_log.contains(id))
        m_log.emplace(id, Entry{m_nextSequence++, std::move(m_records[id])});
    m_records[id] = std::move(cells);
    if (m_records[id] == Original(id))
        Accept(id);
}

void RowStore::Settle(RowId id, std::optional<Cells> cells)
{
    m_records[id] = std::move(cells);
    Accept(id);
}

Change RowStore::ChangeTo(RowId id, std::optional<Cells> cells) const
{
    return {.row = id, .before = Original(id), .after = std::move(cells)};
}

std::vector<Change> RowStore::Changes() const
{
    std::vector<std::tuple<bool, qint64, RowId>> order;
    for (const auto& [id, entry] : m_log)
        order.emplace_back(Exists(id), entry.sequence, id);
    std::ranges::sort(order);

    std::vector<Change> changes;
    for (const auto& [exists, sequence, id] : order)
        changes.push_back(ChangeTo(id, m_records[id]));
    return changes;
}

void RowStore::RevertAll()
{
    for (auto& [id, entry] : m_log)
        m_records[id] = std::move(entry.original);
    m_log.clear();
}

const std::optional<Cells>& RowStore::Original(RowId id) const
{
    const auto entry = m_log.find(id);
    return entry == m_log.end() ? m_records[id] : entry->second.original;
}
