#include "platform/data/row_sequence.h"

#include <algorithm>

RowId RowSequence::At(int position) const
{
    RowId id = m_root;
    while (id != NoRow) {
        const Node& node = m_nodes[id];
        const int before = SizeOf(node.left);
        if (position == before)
            break;
        id = position < before ? node.left : node.right;
        if (position > before)
            position -= before + 1;
    }
    return id;
}

int RowSequence::PositionOf(RowId id) const
{
    if (!Contains(id))
        return -1;
    int position = SizeOf(m_nodes[id].left);
    for (; id != m_root; id = m_nodes[id].parent) {
        const Node& parent = m_nodes[m_nodes[id].parent];
        if (parent.right == id)
            position += SizeOf(parent.left) + 1;
    }
    return position;
}

std::vector<RowId> RowSequence::ToVector() const
{
    std::vector<RowId> ids;
    ids.reserve(Size());
    Collect(m_root, ids);
    return ids;
}

void RowSequence::Assign(std::span<const RowId> ids)
{
    m_nodes.assign(ids.empty() ? 0 : std::ranges::max(ids) + 1, {});
    SetRoot(Build(ids));
}

void RowSequence::Insert(int position, RowId id)
{
    if (id >= std::ssize(m_nodes))
        m_nodes.resize(id + 1);
    const auto [before, after] = Split(m_root, position);
    SetRoot(Join(Join(before, Link(NoRow, id, NoRow)), after));
}

void RowSequence::Remove(RowId id)
{
    const auto [before, rest] = Split(m_root, PositionOf(id));
    SetRoot(Join(before, Split(rest, 1).second));
    m_nodes[id] = {};
}

void RowSequence::SetRoot(RowId id)
{
    m_root = id;
    if (id != NoRow)
        m_nodes[id].parent = NoRow;
}

RowId RowSequence::Link(RowId left, RowId id, RowId right)
{
    m_nodes[id] = {.left = left, .right = right, .size = SizeOf(left) + 1 + SizeOf(right)};
    if (left != NoRow)
        m_nodes[left].parent = id;
    if (right != NoRow)
        m_nodes[right].parent = id;
    return id;
}

RowId RowSequence::Build(std::span<const RowId> ids)
{
    if (ids.empty())
        return NoRow;
    const size_t middle = ids.size() / 2;
    return Link(Build(ids.first(middle)), ids[middle], Build(ids.subspan(middle + 1)));
}

RowId RowSequence::Join(RowId left, RowId right)
{
    if (left == NoRow || right == NoRow)
        return left == NoRow ? right : left;
    // Choosing the root in proportion to the sizes is what keeps the tree shallow.
    if (int(m_random() % (SizeOf(left) + SizeOf(right))) < SizeOf(left))
        return Link(m_nodes[left].left, left, Join(m_nodes[left].right, right));
    return Link(Join(left, m_nodes[right].left), right, m_nodes[right].right);
}

/// The first `count` ids of the subtree, and the others.
std::pair<RowId, RowId> RowSequence::Split(RowId id, int count)
{
    if (count == 0)
        return {NoRow, id};
    if (count == SizeOf(id))
        return {id, NoRow};
    const Node node = m_nodes[id];
    if (count <= SizeOf(node.left)) {
        const auto [first, rest] = Split(node.left, count);
        return {first, Link(rest, id, node.right)};
    }
    const auto [first, rest] = Split(node.right, count - SizeOf(node.left) - 1);
    return {Link(node.left, id, first), rest};
}

void RowSequence::Collect(RowId id, std::vector<RowId>& ids) const
{
    for (; id != NoRow; id = m_nodes[id].right) {
        Collect(m_nodes[id].left, ids);
        ids.push_back(id);
    }
}
