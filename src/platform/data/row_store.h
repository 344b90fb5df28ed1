#pragma once

// A dataset's records in their natural order, and the log of their changes. The log keeps, for each changed record,
// what it was at first; however often a record is written it is one change, and none once it is back to that.
// A deleted record keeps its id and its place, so that undoing the deletion puts it back where it was.

#include "platform/data/reconcile.h"
#include "platform/data/row_sequence.h"

#include <deque>
#include <unordered_map>

struct Change
{
    RowId row = NoRow;
    /// Nothing for an insert.
    std::optional<Cells> before;
    /// Nothing for a deletion.
    std::optional<Cells> after;

    UpdateKind Kind() const { return !before ? UpdateKind::Insert : after ? UpdateKind::Modify : UpdateKind::Delete; }
};

class RowStore
{
public:
    /// Replaces all records, and empties the log.
    void Assign(std::vector<Cells> rows);
    /// A place for a record, before another or (`NoRow`) at the end. It does not exist until it is written.
    RowId Reserve(RowId before = NoRow);

    const RowSequence& Order() const { return m_order; }
    bool Exists(RowId id) const { return id >= 0 && id < std::ssize(m_records) && m_records[id]; }
    /// Empty when the record does not exist.
    const Cells& CellsOf(RowId id) const;
    /// Empty for a record inserted since the last merge.
    const Cells& OriginalOf(RowId id) const;

    /// Sets a record (nothing deletes it) as a change still to be applied.
    void Write(RowId id, std::optional<Cells> cells);
    /// Sets a record (nothing deletes it) as the database has it.
    void Settle(RowId id, std::optional<Cells> cells);

    int ChangeCount() const { return int(m_log.size()); }
    /// The change that writing `cells` would leave pending.
    Change ChangeTo(RowId id, std::optional<Cells> cells) const;
    /// Deletions first, since they may free keys; then in the order in which the records were first changed.
    std::vector<Change> Changes() const;
    void Accept(RowId id) { m_log.erase(id); }
    void AcceptAll() { m_log.clear(); }
    void RevertAll();

private:
    struct Entry
    {
        qint64 sequence;
        std::optional<Cells> original;
    };

    const std::optional<Cells>& Original(RowId id) const;

    std::deque<std::optional<Cells>> m_records;
    RowSequence m_order;
    std::unordered_map<RowId, Entry> m_log;
    qint64 m_nextSequence = 0;
};
