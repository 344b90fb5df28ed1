#include "components/grids/view_definition.h"

#include "platform/error.h"

#include <algorithm>

namespace {

/// Columns without a band come after all bands.
auto BandOf(const std::vector<GridBand>& bands, const GridColumn& column)
{
    return std::ranges::find(bands, column.band, &GridBand::caption);
}

} // namespace

bool SameField(const QString& left, const QString& right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

const SortKey* FindKey(const std::vector<SortKey>& keys, const QString& field)
{
    const auto found = std::ranges::find_if(keys, [&](const SortKey& key) { return SameField(key.field, field); });
    return found == keys.end() ? nullptr : &*found;
}

const GridColumn* ViewDefinition::FindColumn(const QString& field) const
{
    const auto found = std::ranges::find_if(columns, [&](const GridColumn& it) { return SameField(it.field, field); });
    return found == columns.end() ? nullptr : &*found;
}

GridColumn* ViewDefinition::FindColumn(const QString& field)
{
    return const_cast<GridColumn*>(std::as_const(*this).FindColumn(field));
}

GridColumn& ViewDefinition::Column(const QString& field)
{
    if (GridColumn* column = FindColumn(field))
        return *column;
    throw Error(QString("A grade %1 não possui a coluna %2.").arg(name, field));
}

bool ViewDefinition::IsGroupedBy(const QString& field) const
{
    return FindKey(grouping, field) != nullptr;
}

bool ViewDefinition::HasRoomFor(const GridColumn& column) const
{
    const auto band = BandOf(bands, column);
    return (band == bands.end() || band->visible) && !IsGroupedBy(column.field);
}

std::vector<const GridColumn*> ViewDefinition::ShownColumns() const
{
    std::vector<const GridColumn*> shown;
    for (const GridColumn& column : columns)
        if (column.visible && HasRoomFor(column))
            shown.push_back(&column);
    std::ranges::stable_sort(shown, {}, [this](const GridColumn* column) { return BandOf(bands, *column); });
    return shown;
}

void ViewDefinition::MoveColumn(const QString& field, const QString& neighbour, bool after)
{
    if (SameField(field, neighbour))
        return;
    GridColumn moved = Column(field);
    moved.band = Column(neighbour).band;
    std::erase_if(columns, [&](const GridColumn& column) { return column.field == moved.field; });
    const auto place = &Column(neighbour) - columns.data() + (after ? 1 : 0);
    columns.insert(columns.begin() + place, std::move(moved));
}

void ViewDefinition::GroupBy(const QString& field)
{
    if (!IsGroupedBy(field) && ShownColumns().size() > 1)
        grouping.push_back({Column(field).field});
}

void ViewDefinition::Ungroup(const QString& field)
{
    std::erase_if(grouping, [&](const SortKey& key) { return SameField(key.field, field); });
    GridColumn& column = Column(field);
    column.visible = true;
    if (const auto band = std::ranges::find(bands, column.band, &GridBand::caption); band != bands.end())
        band->visible = true;
}
