#include "utils/json/parser.h"

#include "platform/formats.h"
#include "utils/json/tokenizer.h"

#include <QVarLengthArray>

#include <charconv>

using enum TJsonTokenizerError;

namespace {

constexpr int deepestLevel = 31;
constexpr qsizetype currencyDecimals = 4;

/// The digits as one integer, the decimal mark skipped and `zeros` appended.
std::optional<qint64> ReadDigits(QStringView token, qsizetype mark, qsizetype zeros)
{
    QVarLengthArray<char, 32> digits;
    for (qsizetype at = 0; at < token.size(); ++at) {
        if (at != mark)
            digits.append(token[at].toLatin1());
    }
    if (digits.back() == '-')
        return {};
    digits.insert(digits.size(), zeros, '0');

    qint64 value = 0;
    const auto [stop, error] = std::from_chars(digits.begin(), digits.end(), value);
    return error == std::errc() && stop == digits.end() ? std::optional(value) : std::nullopt;
}

IJsonNode NumberValue(QStringView token)
{
    const qsizetype mark = token.indexOf(u'.');
    const qsizetype decimals = token.size() - mark - 1;
    if (mark < 0) {
        if (const auto integer = ReadDigits(token, mark, 0))
            return *integer;
    } else if (decimals <= currencyDecimals) {
        if (const auto count = ReadDigits(token, mark, currencyDecimals - decimals))
            return TJsonCurrency{*count};
    }
    if (const auto number = TryParseFloat(token, Notation::Invariant))
        return *number;
    return token.toString();
}

bool ContinuesWord(QChar unit)
{
    return unit == u'.' || unit == u'_' || unit.unicode() > 255 || (unit.unicode() < 128 && unit.isLetter());
}

} // namespace

void JsonParseResult::Count(QStringView text)
{
    for (const QChar unit : text) {
        if (unit == u'\n') {
            ++line;
            col = 0;
        } else {
            col += unit == u'\t' ? 4 : 1;
        }
    }
}

JsonParseResult TJsonTokenizer::Parse()
{
    JsonParseResult result;
    try {
        SkipBlanks();
        m_value = ReadValue(Place::Top);
        m_complete = true;
        SkipBlanks();
        result.value = m_value;
    } catch (TJsonTokenizerError error) {
        result.err = error;
    }
    result.charOffset = m_at;
    // The character the parse stopped on is counted too; a text given whole stops at its end, as at a NUL.
    result.Count(m_text.first(m_at < m_text.size() ? m_at + 1 : m_at));
    if (m_at == m_text.size())
        ++result.col;
    return result;
}

bool TJsonTokenizer::Accept(char16_t unit)
{
    if (Peek() != unit)
        return false;
    ++m_at;
    return true;
}

char16_t TJsonTokenizer::Take(TJsonTokenizerError errorAtEnd)
{
    if (Peek() == 0)
        Fail(errorAtEnd);
    return m_text[m_at++].unicode();
}

void TJsonTokenizer::SkipBlanks()
{
    for (;;) {
        if (Peek() <= u' ' && IsAt(u" \n\r\t\b\f"))
            ++m_at;
        else if (Accept(u'/'))
            SkipComment();
        else
            return;
    }
}

void TJsonTokenizer::SkipComment()
{
    m_inComment = true;
    if (Accept(u'/')) {
        while (Peek() != 0 && Peek() != u'\n')
            ++m_at;
        if (Peek() == 0 && !m_complete)
            Fail(teParseEof);
    } else if (Accept(u'*')) {
        // The character after a star is spent even when it is another star: "**/" closes nothing.
        while (Take(teParseEof) != u'*' || Take(teParseEof) != u'/') {
        }
    } else {
        Fail(teParseComment);
    }
    m_inComment = false;
}

IJsonNode TJsonTokenizer::ReadValue(Place place)
{
    while (Accept(u'(')) {
    }
    if (IsAt(u"\"'"))
        return ReadQuoted();
    if (IsAtDigit() || Peek() == u'-')
        return ReadNumber();
    if (Accept(u'['))
        return ReadArray();
    if (Accept(u'{'))
        return ReadObject();
    if (auto literal = ReadLiteral())
        return *std::move(literal);
    return ReadUnquoted(place);
}

IJsonNode TJsonTokenizer::ReadNested(Place place)
{
    if (m_depth == deepestLevel)
        Fail(teDepth);
    ++m_depth;
    SkipBlanks();
    IJsonNode value = ReadValue(place);
    SkipBlanks();
    --m_depth;
    return value;
}

QString TJsonTokenizer::ReadUntil(std::u16string_view terminators, bool escapes)
{
    QString text;
    for (;;) {
        const qsizetype start = m_at;
        while (Peek() != 0 && (!escapes || Peek() != u'\\')
               && std::ranges::find(terminators, Peek()) == terminators.end())
            ++m_at;
        const QStringView run = m_text.sliced(start, m_at - start);
        if (text.isEmpty())
            text = run.toString();
        else
            text += run;
        if (!Accept(u'\\'))
            return text;
        text += ReadEscape();
    }
}

QChar TJsonTokenizer::ReadEscape()
{
    switch (const char16_t unit = Take(teParseEof)) {
    case u'b': return u'\b';
    case u'f': return u'\f';
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u't': return u'\t';
    case u'u': return ReadHexadecimal(4);
    case u'x': return ReadHexadecimal(2);
    default: return unit;
    }
}

QChar TJsonTokenizer::ReadHexadecimal(int digits)
{
    char16_t code = 0;
    for (; digits > 0; --digits, ++m_at) {
        if (!IsAt(u"0123456789abcdefABCDEF"))
            Fail(teParseString);
        code = char16_t(code * 16 + (IsAtDigit() ? Peek() - u'0' : QChar::toLower(Peek()) - u'a' + 10));
    }
    return code;
}

QString TJsonTokenizer::ReadQuoted()
{
    const char16_t quote = Take(teParseEof);
    QString text = ReadUntil({&quote, 1});
    Take(teParseEof);
    return text;
}

IJsonNode TJsonTokenizer::ReadUnquoted(Place place)
{
    QString text = ReadUntil(place == Place::Element ? u",]" : place == Place::Member ? u",}" : u"");
    if (m_options.strict)
        Fail(teParseString);
    while (text.endsWith(u' ') || text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

std::optional<IJsonNode> TJsonTokenizer::ReadLiteral()
{
    for (const QStringView word : {u"true", u"false", u"null"}) {
        // The character after the word tells whether it goes on.
        while (m_text.size() - m_at <= word.size() && word.startsWith(m_text.sliced(m_at)) && More()) {
        }
        const QStringView rest = m_text.sliced(m_at);
        if (!rest.startsWith(word) || (rest.size() > word.size() && ContinuesWord(rest[word.size()])))
            continue;
        m_at += word.size();
        return word == u"null" ? IJsonNode(TJsonType::stNull) : IJsonNode(word == u"true");
    }
    return {};
}

IJsonNode TJsonTokenizer::ReadNumber()
{
    const qsizetype start = m_at;
    while (IsAtDigit() || IsAt(u".-+eE"))
        ++m_at;
    return NumberValue(m_text.sliced(start, m_at - start));
}

IJsonNode TJsonTokenizer::ReadArray()
{
    TJsonNodeArray elements;
    for (SkipBlanks(); !Accept(u']'); SkipBlanks()) {
        elements.Add(ReadNested(Place::Element));
        if (!Accept(u',') && Peek() != u']')
            Fail(teParseArray);
    }
    return elements;
}

QString TJsonTokenizer::ReadName()
{
    if (IsAt(u"\"'"))
        return ReadQuoted();
    if (m_options.strict || Peek() == 0 || IsAt(Punctuation))
        Fail(teParseObjectKeyName);
    return ReadUntil(u":");
}

IJsonNode TJsonTokenizer::ReadObject()
{
    TJsonNameTable members(m_options.order);
    for (SkipBlanks(); !Accept(u'}'); SkipBlanks()) {
        QString name = ReadName();
        SkipBlanks();
        if (!Accept(u':'))
            Fail(teParseObjectKeySep);
        members.PutO(std::move(name), ReadNested(Place::Member));
        if (!Accept(u',') && Peek() != u'}')
            Fail(teParseObjectValueSep);
    }
    return members;
}

JsonParseResult ParseEx(QStringView text, JsonParseOptions options)
{
    return TJsonTokenizer(text, options).Parse();
}

IJsonNode ParseString(QStringView text, JsonParseOptions options)
{
    const JsonParseResult result = ParseEx(text, options);
    return options.partial || EndsTheText(text, result.charOffset) ? result.value : IJsonNode();
}

IJsonNode JsonParse(const QString& text)
{
    return ParseString(text, {.partial = true});
}
