#include "platform/formats.h"

#include <vector>

namespace {

/// One position of an edit mask: a place for a character of the text, or a literal.
struct Position
{
    bool place;
    QChar literal;
};

struct Mask
{
    std::vector<Position> positions;
    bool keepsLiterals = true;
};

Mask Read(QStringView maskText)
{
    Mask read;
    qsizetype i = 0;
    for (; i < maskText.size() && maskText[i] != u';'; ++i) {
        const QChar c = maskText[i];
        if (c == u'\\' && i + 1 < maskText.size())
            read.positions.push_back({false, maskText[++i]});
        else if (c == u'!' || c == u'>' || c == u'<')
            continue;
        else
            read.positions.push_back({QStringView(u"09#LlAaCc").contains(c), c});
    }
    read.keepsLiterals = !(i + 1 < maskText.size() && maskText[i + 1] == u'0');
    return read;
}

} // namespace

QString FormatMaskText(QStringView mask, const QString& text)
{
    const Mask parsed = Read(mask);
    if (text.isEmpty() || parsed.keepsLiterals)
        return text;
    QString shown;
    qsizetype next = 0;
    for (const Position& position : parsed.positions) {
        if (!position.place)
            shown += position.literal;
        else
            shown += next < text.size() ? text[next++] : u' ';
    }
    return shown;
}

QString UnmaskText(QStringView mask, const QString& text)
{
    const Mask parsed = Read(mask);
    if (parsed.keepsLiterals || text.size() != qsizetype(parsed.positions.size()))
        return text;
    QString kept;
    for (size_t i = 0; i < parsed.positions.size(); ++i) {
        const Position& position = parsed.positions[i];
        if (position.place)
            kept += text[qsizetype(i)];
        else if (text[qsizetype(i)] != position.literal)
            return text;
    }
    return kept.trimmed();
}
