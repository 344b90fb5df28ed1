#include "platform/formats.h"
#include "utils/json/json.h"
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

class TJsonWriter
{
public:
    explicit TJsonWriter(JsonStyle style) : m_style(style) {}

    QString Take() { return std::move(m_text); }

    void Write(const IJsonNode& value)
    {
        switch (value.DataType()) {
        case stNull: m_text += QLatin1String("null"); break;
        case stBoolean: m_text += QLatin1String(value.AsBoolean() ? "true" : "false"); break;
        case stDouble: m_text += JsonFloatText(value.AsDouble()); break;
        case stCurrency: m_text += JsonCurrencyText(value.AsCurrency()); break;
        case stInt: m_text += QString::number(value.AsInteger()); break;
        case stObject: m_walk.Enter(value, [&] { WriteObject(*value.AsObject()); }); break;
        case stArray: m_walk.Enter(value, [&] { WriteArray(*value.AsArray()); }); break;
        case stString: WriteText(value.AsString()); break;
        case stMethod: break;
        }
    }

private:
    bool IsLeftOut(const IJsonNode& value) const { return value.IsType(stMethod) || m_walk.IsInside(value); }

    void WriteObject(const TJsonNameTable& members)
    {
        m_text += u'{';
        ++m_level;
        bool first = true;
        for (const auto& [name, value] : members.Members()) {
            if (IsLeftOut(value))
                continue;
            if (!std::exchange(first, false))
                m_text += u',';
            BreakLine();
            WriteText(name);
            m_text += QLatin1String(m_style.indent ? ": " : ":");
            Write(value);
        }
        --m_level;
        if (!members.IsEmpty())
            BreakLine();
        m_text += u'}';
    }

    /// The elements share one line, which the closing bracket ends.
    void WriteArray(const TJsonNodeArray& elements)
    {
        m_text += u'[';
        ++m_level;
        if (elements.Length() > 0)
            BreakLine();
        bool first = true;
        for (const IJsonNode& element : elements) {
            if (IsLeftOut(element))
                continue;
            if (!std::exchange(first, false))
                m_text += u',';
            Write(element);
        }
        --m_level;
        m_text += u']';
    }

    void BreakLine()
    {
        if (m_style.indent)
            m_text += "\r\n" + QString(2 * m_level, u' ');
    }

    bool NeedsEscape(char16_t unit) const
    {
        return unit == 0 || unit == u'"' || unit == u'\\'
               || (m_style.escape && (unit < 32 || unit > 127 || unit == u'/'));
    }

    void WriteText(QStringView text)
    {
        m_text += u'"';
        qsizetype written = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (!NeedsEscape(text[at].unicode()))
                continue;
            m_text += text.sliced(written, at - written);
            m_text += EscapeSequence(text[at].unicode());
            written = at + 1;
        }
        m_text += text.sliced(written);
        m_text += u'"';
    }

    JsonStyle m_style;
    JsonWalk m_walk;
    QString m_text;
    int m_level = 0;
};

} // namespace

QString IJsonNode::AsJSon(JsonStyle style) const
{
    TJsonWriter writer(style);
    writer.Write(*this);
    return writer.Take();
}
