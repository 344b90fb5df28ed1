#include "components/grids/column_filter.h"

#include "platform/data/filter_expression.h"
#include "platform/formats.h"

struct FilterComparison
{
    QString symbol;
    QString words;
    bool less;
    bool equal;
    bool greater;
    /// For moments, where a day is the span from its start (%2) to that of the next (%3).
    QString daySpan;
};

namespace {

/// Each symbol before those that it begins with.
const std::array<FilterComparison, 6> Comparisons = {{
    {"=", "igual a", false, true, false, "(%1 >= %2 and %1 < %3)"},
    {"<>", "diferente de", true, false, true, "not (%1 >= %2 and %1 < %3)"},
    {"<=", "menor ou igual a", true, true, false, "%1 < %3"},
    {">=", "maior ou igual a", false, true, true, "%1 >= %2"},
    {"<", "menor que", true, false, false, "%1 < %2"},
    {">", "maior que", false, false, true, "%1 >= %3"},
}};

/// Null when the text is not, or not yet, a value of that type.
Value ParseOperand(const QString& text, ValueType type)
{
    static const QRegularExpression wholeDate(R"(^\d+/\d+/\d{4}$)");
    if (IsNumber(type))
        return TryParseFloat(QString(text).remove('.'));
    if (IsMoment(type))
        return wholeDate.match(text).hasMatch() ? TryParseDate(text) : std::nullopt;
    return text.toUpper();
}

/// A filter reads a quoted text as its field's type.
QString FilterLiteral(const Value& value)
{
    return '\'' + value.AsString().replace('\'', "''") + '\'';
}

} // namespace

ColumnFilter::ColumnFilter(TableColumn column, const QString& typed)
    : m_column(std::move(column)), m_text(typed.trimmed())
{
    const auto written =
        std::ranges::find_if(Comparisons, [&](const auto& it) { return m_text.startsWith(it.symbol); });
    if (written != Comparisons.end())
        m_text = m_text.mid(written->symbol.size()).trimmed();
    m_operand = ParseOperand(m_text, m_column.type);
    if (m_operand.IsNull())
        return;
    if (written != Comparisons.end())
        m_comparison = &*written;
    else if (m_operand.Type() != ValueType::Text)
        m_comparison = &Comparisons.front();
}

std::optional<std::weak_ordering> ColumnFilter::Compare(const Value& cell) const
{
    if (IsMoment(m_column.type))
        return cell.IsNull() ? std::nullopt : std::optional(Value(cell.AsDate()) <=> m_operand);
    if (!IsNumber(m_column.type))
        return Value(m_column.Format(cell).toUpper()) <=> m_operand;
    // A number is equal to what its cell shows of it.
    if (m_column.type == ValueType::Float && ParseOperand(m_column.Format(cell), ValueType::Float) == m_operand)
        return std::weak_ordering::equivalent;
    return Value(cell.AsFloat()) <=> m_operand;
}

bool ColumnFilter::Accepts(int row) const
{
    if (!m_comparison)
        return MatchesLike(m_column.TextAt(row).toUpper(), Pattern());
    const auto order = Compare(m_column.ValueAt(row));
    if (!order)
        return m_comparison->less && m_comparison->greater;
    return *order < 0 ? m_comparison->less : *order > 0 ? m_comparison->greater : m_comparison->equal;
}

QString ColumnFilter::Expression() const
{
    if (!m_column.stored || (m_column.type != ValueType::Text && m_operand.Type() == ValueType::Text)
        || m_operand.IsNull())
        return {};
    const QString field = '[' + m_column.definition->field + ']';
    if (!m_comparison)
        return field + " like " + FilterLiteral(Pattern());
    if (!IsMoment(m_column.type))
        return field + ' ' + m_comparison->symbol + ' ' + FilterLiteral(m_operand);
    return QString(m_comparison->daySpan)
        .replace("%2", FilterLiteral(m_operand))
        .replace("%3", FilterLiteral(m_operand.AsDate().addDays(1)))
        .replace("%1", field);
}

QString ColumnFilter::Description() const
{
    return QString("(%1 %2 %3)").arg(m_column.caption, m_comparison ? m_comparison->words : "contém", m_text);
}

std::vector<ColumnFilter> ColumnFiltersOf(const GridView& view, const RowSource& source)
{
    std::vector<ColumnFilter> filters;
    for (const GridColumn& column : view.Definition().columns)
        if (const QString typed = view.Definition().filters.value(column.field); !typed.isEmpty())
            filters.emplace_back(BindColumn(view, source, column), typed);
    std::erase_if(filters, [](const ColumnFilter& filter) { return filter.IsEmpty(); });
    return filters;
}
