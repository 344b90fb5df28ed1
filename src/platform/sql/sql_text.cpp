#include "platform/sql/sql_text.h"

namespace {

qsizetype PastCloser(QStringView sql, qsizetype from, QStringView closer)
{
    const qsizetype found = sql.indexOf(closer, from);
    return found < 0 ? sql.size() : found + closer.size();
}

qsizetype SkipComment(QStringView sql, qsizetype at)
{
    if (at + 1 >= sql.size())
        return at;
    if (sql[at] == u'-' && sql[at + 1] == u'-')
        return PastCloser(sql, at + 2, u"\n");
    if (sql[at] == u'/' && sql[at + 1] == u'*')
        return PastCloser(sql, at + 2, u"*/");
    return at;
}

qsizetype SkipName(QStringView sql, qsizetype at)
{
    while (at < sql.size() && IsNameCharacter(sql[at]))
        ++at;
    return at;
}

bool StartsNamedMarker(QStringView sql, qsizetype at)
{
    return sql[at] == u':' && at + 1 < sql.size() && (sql[at + 1].isLetter() || sql[at + 1] == u'_');
}

} // namespace

qsizetype SkipQuotedOrComment(QStringView sql, qsizetype at)
{
    const QChar quote = sql[at];
    if (quote != u'\'' && quote != u'"')
        return SkipComment(sql, at);
    // A doubled quote stands for itself.
    do
        at = PastCloser(sql, at + 1, QStringView(&quote, 1));
    while (at < sql.size() && sql[at] == quote);
    return at;
}

qsizetype SkipBlanks(QStringView sql, qsizetype at)
{
    while (at < sql.size()) {
        const qsizetype next = sql[at].isSpace() ? at + 1 : SkipComment(sql, at);
        if (next == at)
            break;
        at = next;
    }
    return at;
}

bool StartsWithKeyword(QStringView sql, QStringView keyword)
{
    const qsizetype start = SkipBlanks(sql, 0);
    return sql.sliced(start, SkipName(sql, start) - start).compare(keyword, Qt::CaseInsensitive) == 0;
}

bool IsDefinition(QStringView sql)
{
    static constexpr std::array<QStringView, 4> keywords{u"create", u"recreate", u"alter", u"drop"};
    return std::ranges::any_of(keywords, [&](QStringView keyword) { return StartsWithKeyword(sql, keyword); });
}

MarkedSql FindMarkers(const QString& sql)
{
    // In the body of a procedure, trigger or block, ":name" is a variable.
    static const QRegularExpression block(R"(^\s*execute\s+block\b)", QRegularExpression::CaseInsensitiveOption);
    const bool hasNames = sql.contains(u':') && !IsDefinition(sql) && !sql.contains(block);

    MarkedSql result;
    qsizetype copied = 0;
    for (qsizetype at = 0; at < sql.size();) {
        if (hasNames && StartsNamedMarker(sql, at)) {
            const qsizetype end = SkipName(sql, at + 1);
            result.markers << sql.sliced(at + 1, end - at - 1);
            result.text.append(QStringView(sql).sliced(copied, at - copied)).append(u'?');
            copied = at = end;
            continue;
        }
        if (sql[at] == u'?')
            result.markers << QString();
        at = std::max(at + 1, SkipQuotedOrComment(sql, at));
    }
    result.text += sql.sliced(copied);
    return result;
}
