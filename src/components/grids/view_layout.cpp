#include "components/grids/view_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int Version = 1;
constexpr int WidestColumn = 4000;

/// In the order of their enumerations.
const QStringList SummaryKindNames = {"none", "sum", "count", "text", "groupValue"};
const QStringList GroupFooterNames = {"hidden", "always", "whenExpanded"};

template <typename Enumeration>
Enumeration ReadName(const QStringList& names, const QJsonValue& name)
{
    return Enumeration(std::max<qsizetype>(0, names.indexOf(name.toString())));
}

QJsonValue ToJson(const GridSummary& summary)
{
    if (summary.kind == SummaryKind::None)
        return {};
    return QJsonObject{
        {"kind", SummaryKindNames[int(summary.kind)]}, {"format", summary.format}, {"text", summary.text}};
}

QJsonArray ToJson(const std::vector<SortKey>& keys)
{
    QJsonArray array;
    for (const SortKey& key : keys)
        array.append(QJsonObject{{"field", key.field}, {"descending", key.order == Qt::DescendingOrder}});
    return array;
}

GridSummary ReadSummary(const QJsonValue& json)
{
    return {ReadName<SummaryKind>(SummaryKindNames, json["kind"]), json["format"].toString(), json["text"].toString()};
}

std::vector<SortKey> ReadKeys(const ViewDefinition& view, const QJsonArray& array)
{
    std::vector<SortKey> keys;
    for (const QJsonValue& json : array)
        if (const GridColumn* column = view.FindColumn(json["field"].toString()))
            keys.push_back({column->field, json["descending"].toBool() ? Qt::DescendingOrder : Qt::AscendingOrder});
    return keys;
}

GridColumn ReadColumn(const ViewDefinition& view, GridColumn column, const QJsonValue& json)
{
    const QString band = json["band"].toString();
    if (std::ranges::count(view.bands, band, &GridBand::caption) > 0)
        column.band = band;
    column.width = std::clamp(json["width"].toInt(), 0, WidestColumn);
    column.visible = json["visible"].toBool();
    column.footer = ReadSummary(json["footer"]);
    column.groupFooter = ReadSummary(json["groupFooter"]);
    return column;
}

} // namespace

QByteArray StoreLayout(const ViewDefinition& view)
{
    QJsonArray columns;
    for (const GridColumn& column : view.columns)
        columns.append(QJsonObject{{"field", column.field},
                                   {"band", column.band},
                                   {"width", column.width},
                                   {"visible", column.visible},
                                   {"filter", view.filters.value(column.field)},
                                   {"footer", ToJson(column.footer)},
                                   {"groupFooter", ToJson(column.groupFooter)}});
    QJsonObject bands;
    for (const GridBand& band : view.bands)
        bands[band.caption] = band.visible;
    const QJsonObject layout{{"gridLayout", Version},
                             {"bands", bands},
                             {"columns", columns},
                             {"grouping", ToJson(view.grouping)},
                             {"sorting", ToJson(view.sorting)},
                             {"groupFooters", GroupFooterNames[int(view.options.groupFooters)]}};
    return QJsonDocument(layout).toJson(QJsonDocument::Compact).replace('<', "\\u003c") + '\n';
}

bool RestoreLayout(ViewDefinition& view, const QByteArray& stored)
{
    const QJsonObject layout = QJsonDocument::fromJson(stored.split('\n').first()).object();
    if (layout["gridLayout"].toInt() != Version)
        return false;

    ViewDefinition restored = view;
    restored.columns.clear();
    restored.filters.clear();
    for (const QJsonValue json : layout["columns"].toArray()) {
        const GridColumn* designed = view.FindColumn(json["field"].toString());
        if (!designed || restored.FindColumn(designed->field))
            continue;
        restored.columns.push_back(ReadColumn(view, *designed, json));
        if (const QString filter = json["filter"].toString(); !filter.isEmpty())
            restored.filters[designed->field] = filter;
    }
    if (restored.columns.empty())
        return false;

    for (GridColumn column : view.columns) {
        column.visible = false;
        if (!restored.FindColumn(column.field))
            restored.columns.push_back(column);
    }
    for (GridBand& band : restored.bands)
        band.visible = layout["bands"][band.caption].toBool(band.visible);
    restored.grouping = ReadKeys(view, layout["grouping"].toArray());
    restored.sorting = ReadKeys(view, layout["sorting"].toArray());
    restored.options.groupFooters = ReadName<GroupFooters>(GroupFooterNames, layout["groupFooters"]);
    view = std::move(restored);
    return true;
}
