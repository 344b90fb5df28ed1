#include "platform/formats.h"
#include "utils/json/sinks.h"
#include "utils/json/walk.h"

#include <cmath>

using enum TJsonType;

namespace {

QString JsonFloatText(double value)
{
    return std::isfinite(value) ? FormatNumber(value, Notation::Invariant) : "null";
}

QString JsonCurrencyText(TJsonCurrency amount)
{
    const qint64 count = amount.tenThousandths;
    QString text = QString::number(std::abs(count / TJsonCurrency::Scale));
    if (count < 0)
        text.prepend(u'-');
    qint64 rest = std::abs(count % TJsonCurrency::Scale);
    if (rest != 0)
        text += u'.';
    for (qint64 unit = TJsonCurrency::Scale / 10; rest != 0; rest %= unit, unit /= 10)
        text += QChar(char16_t(u'0' + rest / unit));
    return text;
}

QString EscapeSequence(char16_t unit)
{
    switch (unit) {
    case u'\b': return "\\b";
    case u'\t': return "\\t";
    case u'\n': return "\\n";
    case u'\f': return "\\f";
    case u'\r': return "\\r";
    case u'"':
    case u'/':
    case u'\\': return QString(u'\\') + QChar(unit);
    default: return "\\u" + QString::number(unit, 16).rightJustified(4, u'0');
    }
}

/// Walks a value and hands its text to the sink piece by piece, so that a sink that only counts, or passes bytes on,
/// never holds the whole text. A sink that fails is given nothing more.
class TextWriter
{
public:
    TextWriter(TJsonWriter& sink, JsonStyle style) : m_sink(sink), m_style(style) {}

    bool Ok() const { return m_ok; }

    void Write(const IJsonNode& value)
    {
        switch (value.DataType()) {
        case stNull: Put(u"null"); break;
        case stBoolean: Put(value.AsBoolean() ? u"true" : u"false"); break;
        case stDouble: Put(JsonFloatText(value.AsDouble())); break;
        case stCurrency: Put(JsonCurrencyText(value.AsCurrency())); break;
        case stInt: Put(QString::number(value.AsInteger())); break;
        case stObject: m_walk.Enter(value, [&] { WriteObject(*value.AsObject()); }); break;
        case stArray: m_walk.Enter(value, [&] { WriteArray(*value.AsArray()); }); break;
        case stString: WriteText(value.AsString()); break;
        case stMethod: break;
        }
    }

private:
    void Put(QStringView text) { m_ok = m_ok && m_sink.Append(text); }

    bool IsLeftOut(const IJsonNode& value) const { return value.IsType(stMethod) || m_walk.IsInside(value); }

    void WriteObject(const TJsonNameTable& members)
    {
        Put(u"{");
        ++m_level;
        bool first = true;
        for (const auto& [name, value] : members.Members()) {
            if (!m_ok)
                return;
            if (IsLeftOut(value))
                continue;
            if (!std::exchange(first, false))
                Put(u",");
            BreakLine();
            WriteText(name);
            Put(m_style.indent ? u": " : u":");
            Write(value);
        }
        --m_level;
        if (!members.IsEmpty())
            BreakLine();
        Put(u"}");
    }

    /// The elements share one line, which the closing bracket ends.
    void WriteArray(const TJsonNodeArray& elements)
    {
        Put(u"[");
        ++m_level;
        if (elements.Length() > 0)
            BreakLine();
        bool first = true;
        for (const IJsonNode& element : elements) {
            if (!m_ok)
                return;
            if (IsLeftOut(element))
                continue;
            if (!std::exchange(first, false))
                Put(u",");
            Write(element);
        }
        --m_level;
        Put(u"]");
    }

    void BreakLine()
    {
        if (m_style.indent)
            Put(QStringLiteral("\r\n") + QString(2 * m_level, u' '));
    }

    bool NeedsEscape(char16_t unit) const
    {
        return unit == 0 || unit == u'"' || unit == u'\\'
               || (m_style.escape && (unit < 32 || unit > 127 || unit == u'/'));
    }

    void WriteText(QStringView text)
    {
        Put(u"\"");
        qsizetype written = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (!NeedsEscape(text[at].unicode()))
                continue;
            Put(text.sliced(written, at - written));
            Put(EscapeSequence(text[at].unicode()));
            written = at + 1;
        }
        Put(text.sliced(written));
        Put(u"\"");
    }

    TJsonWriter& m_sink;
    JsonStyle m_style;
    JsonWalk m_walk;
    int m_level = 0;
    bool m_ok = true;
};

} // namespace

bool TJsonWriterString::Append(QStringView text)
{
    m_data += text;
    return true;
}

bool TJsonWriterFake::Append(QStringView text)
{
    m_size += text.size();
    return true;
}

bool IJsonNode::WriteTo(TJsonWriter& writer, JsonStyle style) const
{
    TextWriter walk(writer, style);
    walk.Write(*this);
    return walk.Ok();
}

QString IJsonNode::AsJSon(JsonStyle style) const
{
    TJsonWriterString writer;
    WriteTo(writer, style);
    return writer.Take();
}
