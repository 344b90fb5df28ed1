#include "components/grids/row_order.h"

#include "components/grids/find_query.h"
#include "platform/formats.h"

#include <limits>
#include <numeric>

namespace {

constexpr double EmptyRank = std::numeric_limits<double>::lowest();
constexpr double MillisecondsPerDay = 24 * 60 * 60 * 1000;

/// One sort key, reduced to a number per row so that comparing never goes back to the source.
struct Ranking
{
    TableColumn column;
    std::vector<double> ranks;
};

double RankOf(const Value& value, bool wholeDays)
{
    switch (value.Type()) {
    case ValueType::Boolean: return value.AsBoolean();
    case ValueType::Integer:
    case ValueType::Float: return value.AsFloat();
    case ValueType::Time: return value.AsTime().msecsSinceStartOfDay();
    case ValueType::Date: return double(value.AsDate().toJulianDay()) * MillisecondsPerDay;
    case ValueType::DateTime:
        return double(value.AsDate().toJulianDay()) * MillisecondsPerDay
               + (wholeDays ? 0 : value.AsTime().msecsSinceStartOfDay());
    default: return EmptyRank;
    }
}

std::vector<double> RankTexts(const TableColumn& column, const std::vector<int>& rows)
{
    struct Distinct
    {
        QString folded;
        QString text;
        int number;

        auto Order() const { return std::tie(folded, text); }
    };
    std::vector<Distinct> distinct;
    QHash<QString, int> numbers;
    std::vector<double> ranks;
    ranks.reserve(rows.size());
    for (const int row : rows) {
        const QString text = column.TextAt(row);
        const int number = numbers.value(text, int(distinct.size()));
        if (number == int(distinct.size())) {
            numbers.insert(text, number);
            distinct.push_back({Folded(text), text, number});
        }
        ranks.push_back(number);
    }

    std::ranges::sort(distinct, {}, &Distinct::Order);
    std::vector<int> placeOf(distinct.size());
    for (size_t place = 0; place < distinct.size(); ++place)
        placeOf[distinct[place].number] = int(place);
    for (double& rank : ranks)
        rank = placeOf[size_t(rank)];
    return ranks;
}

Ranking Rank(TableColumn column, const std::vector<int>& rows, Qt::SortOrder order, bool wholeDays)
{
    std::vector<double> ranks;
    if (column.type == ValueType::Text)
        ranks = RankTexts(column, rows);
    else
        for (const int row : rows)
            ranks.push_back(RankOf(column.ValueAt(row), wholeDays));
    if (order == Qt::DescendingOrder)
        std::ranges::transform(ranks, ranks.begin(), std::negate());
    return {std::move(column), std::move(ranks)};
}

QString GroupText(const TableColumn& column, int row)
{
    const Value value = column.ValueAt(row);
    return value.Type() == ValueType::DateTime ? FormatDate(value.AsDate()) : column.Format(value);
}

/// Cuts the sorted rows into groups, level by level.
struct Grouper
{
    std::span<const Ranking> levels;
    /// For each position, where its ranks are.
    const std::vector<int>& places;
    RowOrder& order;

    void Split(int level, int begin, int end, const QString& outerPath)
    {
        if (level == int(levels.size()))
            return;
        const Ranking& ranking = levels[level];
        while (begin < end) {
            int next = begin + 1;
            while (next < end && ranking.ranks[places[next]] == ranking.ranks[places[begin]])
                ++next;
            const int row = order.rows[begin];
            const QString text = GroupText(ranking.column, row);
            // Numbers that differ may read alike.
            const QString identity = IsNumber(ranking.column.type) ? ranking.column.ValueAt(row).AsString() : text;
            const QString path = outerPath + '\n' + ranking.column.definition->field + '=' + identity;
            order.groups.push_back({level, begin, next, ranking.column.caption, text, path});
            Split(level + 1, begin, next, path);
            begin = next;
        }
    }
};

} // namespace

RowOrder OrderRows(const GridView& view, const RowSource& source, std::vector<int> rows)
{
    const ViewDefinition& definition = view.Definition();
    std::vector<Ranking> rankings;
    const auto rankBy = [&](const std::vector<SortKey>& keys, bool wholeDays) {
        for (const SortKey& key : keys)
            if (const GridColumn* column = definition.FindColumn(key.field))
                rankings.push_back(Rank(BindColumn(view, source, *column), rows, key.order, wholeDays));
    };
    rankBy(definition.grouping, true);
    const size_t groupLevels = rankings.size();
    rankBy(definition.sorting, false);
    if (rankings.empty())
        return {std::move(rows), {}};

    std::vector<int> places(rows.size());
    std::iota(places.begin(), places.end(), 0);
    std::ranges::stable_sort(places, [&](int left, int right) {
        for (const Ranking& ranking : rankings)
            if (ranking.ranks[left] != ranking.ranks[right])
                return ranking.ranks[left] < ranking.ranks[right];
        return false;
    });

    RowOrder order;
    order.rows.reserve(rows.size());
    for (const int place : places)
        order.rows.push_back(rows[place]);
    Grouper{std::span(rankings).first(groupLevels), places, order}.Split(0, 0, int(rows.size()), {});
    return order;
}
