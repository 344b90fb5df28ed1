#include "components/edits/calculator.h"

#include "platform/formats.h"

#include <cmath>

namespace {

constexpr int LongestEntry = 16;

double Apply(double left, QChar operation, double right)
{
    switch (operation.unicode()) {
    case u'+': return left + right;
    case u'-': return left - right;
    case u'*': return left * right;
    case u'/': return left / right;
    default: return right;
    }
}

} // namespace

void Calculator::Press(QChar key)
{
    if (key == ClearKey)
        *this = Calculator();
    if (!Shown())
        return;

    if (QStringView(u"0123456789,").contains(key))
        Enter(key);
    else if (QStringView(u"+-*/=").contains(key))
        Operate(key);
    else if (key == BackspaceKey && !m_entry.isEmpty())
        SetEntry(m_entry.chopped(1));
    else if (key == SignKey)
        SetOperand(-m_shown);
    else if (key == u'%') // 200 + 10 % adds a tenth of 200; 200 * 10 % takes a tenth of it.
        SetOperand(m_shown / 100 * (m_operation == u'+' || m_operation == u'-' ? m_left : 1));
}

QString Calculator::Display() const
{
    if (!Shown())
        return "Erro";
    return m_entry.isEmpty() ? FormatNumber(m_shown) : m_entry;
}

std::optional<double> Calculator::Shown() const
{
    return std::isfinite(m_shown) ? std::optional(m_shown) : std::nullopt;
}

void Calculator::Enter(QChar key)
{
    if (m_entry.size() >= LongestEntry || (key == u',' && m_entry.contains(key)))
        return;
    if (m_entry.isEmpty() || m_entry == u"0")
        SetEntry(key == u',' ? "0," : QString(key));
    else
        SetEntry(m_entry + key);
}

void Calculator::SetEntry(const QString& entry)
{
    SetOperand(TryParseFloat(entry).value_or(0));
    m_entry = entry;
}

void Calculator::SetOperand(double value)
{
    m_shown = value;
    m_entry.clear();
    m_hasOperand = true;
}

void Calculator::Operate(QChar next)
{
    if (m_hasOperand)
        SetOperand(Apply(m_left, m_operation, m_shown));
    m_left = m_shown;
    m_operation = next;
    m_hasOperand = false;
}
