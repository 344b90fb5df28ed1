#include "components/grids/grid_outline.h"

namespace {

/// In place of an anchor.
constexpr int Everything = -2;

int CurrentKey(const RowSource& source)
{
    const int current = source.Current();
    return current < 0 ? -1 : source.KeyOf(current);
}

bool SameKind(const GridTable& left, const GridTable& right)
{
    return &left.View() == &right.View() && left.HiddenFields() == right.HiddenFields();
}

} // namespace

void GridOutline::AddView(GridView& view)
{
    connect(&view, &GridView::Changed, this, &GridOutline::Invalidate);
    if (m_root)
        return;
    m_root = std::make_shared<GridTable>(view);
    connect(&view, &GridView::CurrentChanged, this, [this] {
        m_focus.reset();
        emit FocusChanged();
    });
    connect(&view, &GridView::SourceReplaced, this, [this] {
        m_spot = {};
        m_currentKey = -1;
    });
    for (const auto signal : {&GridView::SourceReplaced, &GridView::FilterChanged, &GridView::FindTextChanged})
        connect(&view, signal, this, [this] { m_lastFocus = 0; });
    Invalidate();
}

GridTable* GridOutline::Root()
{
    Rebuild();
    return m_root.get();
}

const std::vector<GridLine>& GridOutline::Lines()
{
    Rebuild();
    return m_lines;
}

const std::vector<GridLine>& GridOutline::Head()
{
    Rebuild();
    return m_head;
}

const std::optional<GridLine>& GridOutline::Foot()
{
    Rebuild();
    return m_foot;
}

const std::vector<GridLine>& GridOutline::TableKinds()
{
    Rebuild();
    return m_tableKinds;
}

qint64 GridOutline::Generation()
{
    Rebuild();
    return m_generation;
}

void GridOutline::Invalidate()
{
    m_stale = true;
    m_unsettled = true;
    m_focus.reset();
    m_anchor = -1;
    emit Changed();
}

void GridOutline::Rebuild()
{
    if (!m_stale || !m_root)
        return;
    // Should a hook throw, the grid stays empty until the next change, and does not throw at every paint.
    m_stale = false;
    ++m_generation;
    m_lines.clear();
    m_head.clear();
    m_foot.reset();
    m_tableKinds.clear();
    m_lines = FlattenLines(*m_root);

    for (const GridLine& line : m_lines) {
        const auto alike = [&](const GridLine& known) { return SameKind(*known.table, *line.table); };
        if (line.kind == LineKind::Header && std::ranges::none_of(m_tableKinds, alike))
            m_tableKinds.push_back(line);
    }
    if (m_root->View().Options().footer) {
        m_foot = m_lines.back();
        m_lines.pop_back();
    }
    const auto body = std::ranges::find(m_lines, LineKind::Header, &GridLine::kind) + 1;
    m_head.assign(m_lines.begin(), body);
    m_lines.erase(m_lines.begin(), body);
}

void GridOutline::Expand(int index, bool open)
{
    const GridLine line = Lines().at(index);
    if (line.kind == LineKind::Group)
        line.table->OpenGroup(line.Group(), open);
    else if (line.kind == LineKind::Row)
        line.table->OpenDetail(line.index, open);
    Invalidate();
}

int GridOutline::ParentOf(int line)
{
    const int depth = Lines().at(line).depth;
    while (line >= 0 && m_lines[line].depth >= depth)
        --line;
    return line;
}

int GridOutline::FocusableNear(int line, int direction)
{
    const int count = Count();
    const int start = std::clamp(line, 0, std::max(0, count - 1));
    for (const int step : {direction, -direction})
        for (int at = start; at >= 0 && at < count; at += step)
            if (m_lines[at].IsFocusable())
                return at;
    return -1;
}

int GridOutline::Focus()
{
    if (!Root())
        return -1;
    FollowCurrentRecord();
    if (!m_focus)
        m_focus = Locate(m_spot);
    if (*m_focus >= 0)
        m_lastFocus = *m_focus;
    return *m_focus;
}

void GridOutline::FollowCurrentRecord()
{
    const int key = CurrentKey(m_root->Source());
    if (std::exchange(m_currentKey, key) == key)
        return;
    m_spot = {m_root, key};
    m_focus.reset();
    m_anchor = -1;
}

int GridOutline::Locate(const Spot& spot) const
{
    const std::shared_ptr<GridTable> table = spot.table.lock();
    if (!table)
        return LocateRow(*m_root, m_root->Source().RowOf(spot.rootKey));

    if (!spot.groupPath.isEmpty()) {
        const auto found = std::ranges::find_if(m_lines, [&](const GridLine& line) {
            return line.table == table.get() && line.kind == LineKind::Group && line.Group().path == spot.groupPath;
        });
        if (found != m_lines.end())
            return int(found - m_lines.begin());
    }
    int line = LocateRow(*table, table->Source().RowOf(spot.key));
    for (const GridTable* detail = table.get(); line < 0 && detail->Master(); detail = detail->Master())
        line = LocateRow(*detail->Master(), detail->MasterRow());
    return line;
}

int GridOutline::LocateRow(GridTable& table, int row) const
{
    const auto holdsRow = [&](const GridLine& line) {
        if (line.table != &table)
            return false;
        if (line.kind != LineKind::Group || line.open)
            return line.kind == LineKind::Row && line.index == row;
        const auto rows = table.Rows().begin();
        return std::count(rows + line.Group().begin, rows + line.Group().end, row) > 0;
    };
    const auto found = std::ranges::find_if(m_lines, holdsRow);
    return found == m_lines.end() ? -1 : int(found - m_lines.begin());
}

GridOutline::Spot GridOutline::SpotOf(const GridLine& line)
{
    GridTable& table = *line.table;
    const bool group = line.kind == LineKind::Group;
    Spot spot{table.weak_from_this(), table.Source().KeyOf(group ? table.Rows()[line.Group().begin] : line.index)};
    if (group)
        spot.groupPath = line.Group().path;
    for (const GridTable* detail = &table; detail->Master(); detail = detail->Master())
        spot.rootKey = detail->MasterKey();
    return spot;
}

void GridOutline::MakeCurrent(const Spot& spot)
{
    // Gathered first: moving a record runs its hooks, which may change any row.
    std::vector<std::pair<std::shared_ptr<RowSource>, int>> records;
    int key = spot.key;
    for (const GridTable* table = spot.table.lock().get(); table; table = table->Master()) {
        records.emplace_back(table->SharedSource(), key);
        key = table->MasterKey();
    }
    for (const auto& [source, recordKey] : records | std::views::reverse)
        if (const int row = source->RowOf(recordKey); row >= 0)
            source->MoveTo(row);
}

void GridOutline::SetFocus(int line, bool extend)
{
    const int previous = Focus();
    const int anchor = !extend ? -1 : m_anchor >= 0 ? m_anchor : previous;
    const qint64 generation = m_generation;
    const Spot spot = SpotOf(m_lines.at(line));
    MakeCurrent(spot);

    m_spot = spot;
    m_currentKey = CurrentKey(Root()->Source());
    const bool sameLines = generation == m_generation;
    m_focus = sameLines ? std::optional(line) : std::nullopt;
    m_anchor = sameLines ? anchor : -1;
    m_lastFocus = line;
    emit FocusChanged();
}

std::pair<int, int> GridOutline::Selection()
{
    const int focus = Focus();
    if (m_anchor == Everything)
        return {0, Count() - 1};
    return std::minmax({focus, m_anchor >= 0 && focus >= 0 ? m_anchor : focus});
}

void GridOutline::SelectAll()
{
    m_anchor = Everything;
}

void GridOutline::Settle()
{
    if (!std::exchange(m_unsettled, false) || Focus() >= 0 || !m_root || m_root->Source().IsEditing())
        return;
    if (const int nearest = FocusableNear(m_lastFocus, 1); nearest >= 0)
        SetFocus(nearest);
}
