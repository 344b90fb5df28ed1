#include "components/grids/find_query.h"

#include <QRegularExpression>

namespace {

/// Where the Latin letters end.
constexpr char16_t LatinEnd = 0x250;

std::array<QChar, LatinEnd> LatinFoldings()
{
    std::array<QChar, LatinEnd> foldings;
    for (char16_t code = 0; code < LatinEnd; ++code)
        foldings[code] = QString(QChar(code)).normalized(QString::NormalizationForm_D).front().toLower();
    return foldings;
}

} // namespace

QString Folded(QString text)
{
    static const auto foldings = LatinFoldings();
    for (QChar& character : text)
        character = character.unicode() < LatinEnd ? foldings[character.unicode()] : character.toLower();
    return text;
}

FindQuery::FindQuery(const QString& text, std::vector<TableColumn> columns) : m_columns(std::move(columns))
{
    static const QRegularExpression term(
        R"re((?=\S)(?<sign>[+-]?)(?:(?<column>"[^"]+"|[^\s:"]+):)?(?<text>"[^"]*"?|\S*))re");
    for (const QRegularExpressionMatch& match : term.globalMatch(Folded(text))) {
        const QString column = match.captured("column").remove('"');
        Term parsed{match.captured("text").remove('"'), ColumnsNamed(column), match.captured("sign") == "-"};
        // The colon of "10:30" names no column.
        if (parsed.columns.empty()) {
            parsed.needle.prepend(column + ':');
            parsed.columns = ColumnsNamed({});
        }
        if (!parsed.needle.isEmpty())
            m_terms.push_back(std::move(parsed));
    }
}

std::vector<int> FindQuery::ColumnsNamed(const QString& name) const
{
    std::vector<int> named;
    for (int at = 0; at < int(m_columns.size()); ++at) {
        const TableColumn& column = m_columns[at];
        if (!column.checkBox && (Folded(column.caption).startsWith(name) || Folded(column.definition->field) == name))
            named.push_back(at);
    }
    return named;
}

bool FindQuery::Accepts(int row) const
{
    return std::ranges::all_of(m_terms, [&](const Term& term) {
        const auto holds = [&](int column) { return Folded(m_columns[column].TextAt(row)).contains(term.needle); };
        return std::ranges::any_of(term.columns, holds) != term.excluded;
    });
}

QStringList FindQuery::Needles(int column) const
{
    QStringList needles;
    for (const Term& term : m_terms)
        if (!term.excluded && std::ranges::binary_search(term.columns, column))
            needles.append(term.needle);
    return needles;
}
