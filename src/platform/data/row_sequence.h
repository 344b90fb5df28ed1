#pragma once

// A list of distinct row ids in which inserting, removing, and going from a position to an id or back all take
// logarithmic time. It is a randomised binary tree whose nodes count their descendants and are stored by id.

#include "platform/data/row.h"

#include <random>
#include <span>

class RowSequence
{
public:
    int Size() const { return SizeOf(m_root); }
    bool Contains(RowId id) const { return id >= 0 && id < std::ssize(m_nodes) && m_nodes[id].size > 0; }
    /// `NoRow` outside the list.
    RowId At(int position) const;
    /// -1 when absent.
    int PositionOf(RowId id) const;
    std::vector<RowId> ToVector() const;

    /// The position of the first id for which `isBefore` is false; it must be true of a leading part only.
    template <typename Predicate>
    int PartitionPoint(Predicate isBefore) const
    {
        int position = 0;
        for (RowId id = m_root; id != NoRow;) {
            const Node& node = m_nodes[id];
            const bool before = isBefore(id);
            if (before)
                position += SizeOf(node.left) + 1;
            id = before ? node.right : node.left;
        }
        return position;
    }

    void Assign(std::span<const RowId> ids);
    void Insert(int position, RowId id);
    void Remove(RowId id);

private:
    struct Node
    {
        RowId left = NoRow;
        RowId right = NoRow;
        RowId parent = NoRow;
        /// Of the subtree; 0 for an id that is not in the list.
        int size = 0;
    };

    int SizeOf(RowId id) const { return id == NoRow ? 0 : m_nodes[id].size; }
    void SetRoot(RowId id);
    RowId Link(RowId left, RowId id, RowId right);
    RowId Build(std::span<const RowId> ids);
    RowId Join(RowId left, RowId right);
    std::pair<RowId, RowId> Split(RowId id, int count);
    void Collect(RowId id, std::vector<RowId>& ids) const;

    std::vector<Node> m_nodes;
    RowId m_root = NoRow;
    std::minstd_rand m_random;
};
