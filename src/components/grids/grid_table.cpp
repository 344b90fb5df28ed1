#include "components/grids/grid_table.h"

#include "components/grids/column_filter.h"
#include "components/grids/find_query.h"

namespace {

template <typename Key>
void SetMember(QSet<Key>& set, const Key& key, bool member)
{
    if (member)
        set.insert(key);
    else
        set.remove(key);
}

/// Those that the user sees, in the header or as groups.
std::vector<TableColumn> SearchedColumns(const GridView& view, const RowSource& source)
{
    const ViewDefinition& definition = view.Definition();
    std::vector<TableColumn> columns;
    for (const GridColumn& column : definition.columns)
        if ((column.visible && definition.HasRoomFor(column)) || definition.IsGroupedBy(column.field))
            columns.push_back(BindColumn(view, source, column));
    return columns;
}

} // namespace

GridTable::GridTable(GridView& view) : m_content{&view, view.Source()}, m_viewRevision(view.Revision()) {}

GridTable::GridTable(GridDetail detail, GridTable& master, int masterKey)
    : m_content(std::move(detail)),
      m_master(&master),
      m_masterKey(masterKey),
      m_viewRevision(View().Revision()),
      m_groupsOpen(master.m_groupsOpen)
{}

void GridTable::Refresh()
{
    // A detail is brought up to date by its master, which knows where its rows come from.
    if (m_master || m_viewRevision == View().Revision())
        return;
    if (m_content.rows != View().Source()) {
        m_content.rows = View().Source();
        m_toggledGroups.clear();
        m_openDetails.clear();
    }
    Forget();
}

void GridTable::Forget()
{
    m_viewRevision = View().Revision();
    ++m_revision;
    m_columns.reset();
    m_order.reset();
    m_sums.clear();
    std::erase_if(m_details, [this](const auto& detail) { return !m_openDetails.contains(detail.first); });
}

int GridTable::MasterRow() const
{
    return m_master ? m_master->Source().RowOf(m_masterKey) : -1;
}

int GridTable::GroupLevels() const
{
    return int(View().Definition().grouping.size());
}

const std::vector<TableColumn>& GridTable::Columns()
{
    if (!m_columns) {
        m_columns.emplace();
        for (const GridColumn* column : View().Definition().ShownColumns())
            if (!HiddenFields().contains(column->field, Qt::CaseInsensitive))
                m_columns->push_back(BindColumn(View(), Source(), *column));
    }
    return *m_columns;
}

int GridTable::ColumnOf(const QString& field)
{
    const auto& columns = Columns();
    const auto found = std::ranges::find_if(columns, [&](auto& it) { return SameField(it.definition->field, field); });
    return found == columns.end() ? -1 : int(found - columns.begin());
}

bool GridTable::HasBands() const
{
    return std::ranges::any_of(View().Definition().bands, &GridBand::visible);
}

const RowOrder& GridTable::Order()
{
    if (!m_order)
        m_order = OrderRows(View(), Source(), FilteredRows());
    return *m_order;
}

std::vector<int> GridTable::FilteredRows() const
{
    const auto& programFilter = View().RowHooks().filter;
    const std::vector<ColumnFilter> filters = ColumnFiltersOf(View(), Source());
    std::optional<FindQuery> query;
    if (!View().FindText().isEmpty())
        query.emplace(View().FindText(), SearchedColumns(View(), Source()));
    const auto passes = [&](int row) {
        return (!programFilter || programFilter(RowAt(row)))
               && std::ranges::all_of(filters, [row](const ColumnFilter& filter) { return filter.Accepts(row); })
               && (!query || query->Accepts(row));
    };

    // The record being edited stays in sight, whatever it holds so far.
    const int edited = Source().IsEditing() ? Source().Current() : -1;
    std::vector<int> rows;
    for (int row = 0, count = Source().RowCount(); row < count; ++row)
        if (row == edited || passes(row))
            rows.push_back(row);
    return rows;
}

double GridTable::Sum(const TableColumn& column, int group)
{
    if (!IsNumber(column.type))
        return 0;
    const auto [sum, missing] = m_sums.try_emplace({column.field, group});
    if (missing) {
        std::span<const int> rows = Rows();
        if (group >= 0)
            rows = rows.first(Groups()[group].end).subspan(Groups()[group].begin);
        // The extra digits keep a long column from drifting off its cents.
        long double total = 0;
        for (const int row : rows)
            total += column.ValueAt(row).AsFloat();
        sum->second = double(total);
    }
    return sum->second;
}

bool GridTable::IsGroupOpen(const RowGroup& group) const
{
    return m_groupsOpen != m_toggledGroups.contains(group.path);
}

void GridTable::OpenGroup(const RowGroup& group, bool open)
{
    SetMember(m_toggledGroups, group.path, open != m_groupsOpen);
}

void GridTable::OpenAllGroups(bool open)
{
    m_groupsOpen = open;
    m_toggledGroups.clear();
    for (const auto& [key, detail] : m_details)
        if (detail.table)
            detail.table->OpenAllGroups(open);
}

GridTable* GridTable::DetailOf(int row)
{
    if (!IsMaster())
        return nullptr;
    Detail& detail = m_details[Source().KeyOf(row)];
    if (!detail.table || detail.askedAt != m_revision
        || detail.table->m_viewRevision != detail.table->View().Revision())
        Ask(detail, row);
    return detail.table.get();
}

void GridTable::Ask(Detail& detail, int row)
{
    GridDetail content = View().RowHooks().details(RowAt(row));
    detail.askedAt = m_revision;
    if (!content.view || !content.rows || content.rows->RowCount() == 0) {
        detail.table.reset();
    } else if (detail.table && &detail.table->View() == content.view) {
        detail.table->m_content = std::move(content);
        detail.table->Forget();
    } else {
        detail.table = std::make_shared<GridTable>(std::move(content), *this, Source().KeyOf(row));
    }
}

bool GridTable::IsDetailOpen(int row) const
{
    return !m_openDetails.isEmpty() && m_openDetails.contains(Source().KeyOf(row));
}

void GridTable::OpenDetail(int row, bool open)
{
    SetMember(m_openDetails, Source().KeyOf(row), open);
}

void GridTable::OpenDetailTree(int row, bool open)
{
    OpenDetail(row, open);
    GridTable* detail = open || m_details.contains(Source().KeyOf(row)) ? DetailOf(row) : nullptr;
    if (detail && detail->IsMaster())
        for (const int inner : detail->Rows())
            detail->OpenDetailTree(inner, open);
}
