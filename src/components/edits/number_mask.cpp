#include "components/edits/number_mask.h"

#include "platform/formats.h"

#include <QRegularExpression>

namespace {

constexpr int MostDecimals = 10;

int Places(const QString& mask)
{
    return int(mask.count(u'#') + mask.count(u'0'));
}

} // namespace

NumberMask::NumberMask(const QString& mask) : m_pattern(mask == u",0.##" || mask == u"0" ? "############0" : mask)
{
    qsizetype separator = m_pattern.indexOf(u'.');
    if (separator < 1)
        separator = m_pattern.indexOf(u':');
    if (separator < 1)
        separator = m_pattern.size();
    m_wholeDigits = Places(m_pattern.left(separator));
    m_decimals = Places(m_pattern.mid(separator + 1, MostDecimals));
}

bool NumberMask::Admits(const QString& typed) const
{
    static const QRegularExpression number(R"(\A(-?[0-9]*)(?:,([0-9]*))?\z)");
    const auto parts = number.match(typed);
    if (!parts.hasMatch() || (typed.contains(u',') && !m_pattern.contains(u'.')))
        return false;
    return m_pattern.isEmpty() || (parts.capturedLength(1) <= m_wholeDigits && parts.capturedLength(2) <= m_decimals);
}

std::optional<double> NumberMask::Largest() const
{
    return TryParseFloat(QString(m_pattern).remove(u',').replace(u'.', u',').replace(u'#', u'9').replace(u'0', u'9'));
}

QString NumberMask::Format(double value) const
{
    return FormatFloat(m_pattern.contains(u':') ? QString() : m_pattern, value);
}
