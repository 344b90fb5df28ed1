#include "components/grids/grid_view.h"

#include "components/grids/column_filter.h"
#include "components/grids/dataset_source.h"
#include "components/grids/detail_link.h"

#include <unordered_map>

namespace {

std::shared_ptr<RowSource> NoRows()
{
    return std::make_shared<ListSource<Value>>(QList<SourceField>(), std::vector<const Value*>(), nullptr);
}

QString JoinConditions(const GridView& view, QString (ColumnFilter::*condition)() const, const QString& separator)
{
    QStringList conditions;
    for (const ColumnFilter& filter : ColumnFiltersOf(view, *view.Source()))
        conditions.append((filter.*condition)());
    conditions.removeAll(QString());
    return conditions.join(separator);
}

} // namespace

GridView::GridView(ViewDefinition definition, QObject* parent)
    : QObject(parent), m_definition(std::move(definition)), m_source(NoRows())
{
    setObjectName(m_definition.name);
}

void GridView::SetDefinition(ViewDefinition definition)
{
    if (definition == m_definition)
        return;
    const bool sorted = definition.sorting != m_definition.sorting;
    const bool filtered = definition.filters != m_definition.filters;
    m_definition = std::move(definition);
    Reload();
    if (sorted)
        emit SortingChanged();
    if (filtered)
        emit FilterChanged();
}

void GridView::Change(const std::function<void(ViewDefinition&)>& change)
{
    ViewDefinition changed = m_definition;
    change(changed);
    SetDefinition(std::move(changed));
}

void GridView::AddColumn(const GridColumn& column)
{
    Change([&](ViewDefinition& view) { view.columns.push_back(column); });
}

void GridView::SetColumnVisible(const QString& field, bool visible)
{
    Change([&](ViewDefinition& view) { view.Column(field).visible = visible; });
}

void GridView::SetColumnWidth(const QString& field, int width)
{
    m_definition.Column(field).width = width;
    emit LookChanged();
}

void GridView::SetSorting(std::vector<SortKey> keys)
{
    Change([&](ViewDefinition& view) { view.sorting = std::move(keys); });
}

void GridView::SetGrouping(std::vector<SortKey> keys)
{
    Change([&](ViewDefinition& view) { view.grouping = std::move(keys); });
}

QString GridView::CaptionOf(const GridColumn& column) const
{
    return BindColumn(*this, *m_source, column).caption;
}

void GridView::SetDataset(Dataset* dataset)
{
    if (!dataset)
        return SetSource(nullptr);
    SetSource(std::make_shared<DatasetSource>(*dataset));
    m_dataset = dataset;
    for (const auto signal : {&Dataset::RowInserted, &Dataset::RowRemoved, &Dataset::RowChanged})
        connect(dataset, signal, this, &GridView::Reload);
    connect(dataset, &Dataset::Reset, this, &GridView::Reload);
    connect(dataset, &QObject::destroyed, this, &GridView::Reload);
    connect(dataset, &Dataset::CurrentChanged, this, &GridView::CurrentChanged);
    connect(dataset, &Dataset::FieldChanged, this, &GridView::LookChanged);
    connect(dataset, &Dataset::StateChanged, this, &GridView::LookChanged);
}

Dataset* GridView::BoundDataset() const
{
    return static_cast<Dataset*>(m_dataset.data());
}

void GridView::SetSource(std::shared_ptr<RowSource> source)
{
    if (m_dataset)
        m_dataset->disconnect(this);
    m_dataset = nullptr;
    m_source = source ? std::move(source) : NoRows();
    Reload();
    emit SourceReplaced();
}

void GridView::Reload()
{
    ++m_revision;
    emit Changed();
}

void GridView::SetColumnFilter(const QString& field, const QString& text)
{
    Change([&](ViewDefinition& view) {
        const QString name = view.Column(field).field;
        if (text.isEmpty())
            view.filters.remove(name);
        else
            view.filters[name] = text;
    });
}

void GridView::SetFindText(const QString& text)
{
    if (std::exchange(m_findText, text) == text)
        return;
    Reload();
    emit FindTextChanged();
}

void GridView::SetRowFilter(RowHook<bool> filter)
{
    m_hooks.filter = std::move(filter);
    Reload();
}

QString GridView::FilterExpression() const
{
    return JoinConditions(*this, &ColumnFilter::Expression, " and ");
}

QString GridView::FilterDescription() const
{
    return JoinConditions(*this, &ColumnFilter::Description, " e ");
}

void GridView::SetDisplayText(const QString& field, RowHook<QString> text)
{
    m_hooks.texts[field.toUpper()] = std::move(text);
    Reload();
}

void GridView::SetCellIcon(const QString& field, RowHook<QIcon> icon)
{
    m_hooks.icons[field.toUpper()] = std::move(icon);
    Reload();
}

void GridView::SetRowTextColor(RowHook<QColor> color)
{
    m_hooks.textColor = std::move(color);
    emit LookChanged();
}

void GridView::SetDetails(RowHook<GridDetail> details)
{
    m_hooks.details = std::move(details);
    Reload();
}

void GridView::LinkDetail(GridView& detail, const QString& masterFields, const QString& detailFields)
{
    SetDetails(DetailLink(detail, masterFields, detailFields));
}

void GridView::LinkDetails(RowHook<GridView*> choose, const QString& masterFields, const QString& detailFields)
{
    // Shared, since hooks are copied: each view's index is built once.
    const auto links = std::make_shared<std::unordered_map<GridView*, DetailLink>>();
    SetDetails([=](const GridRow& master) {
        GridView* detail = choose(master);
        if (!detail)
            return GridDetail();
        return links->try_emplace(detail, *detail, masterFields, detailFields).first->second(master);
    });
}
