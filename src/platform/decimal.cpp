#include "platform/decimal.h"

#include "platform/error.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int significantDigits = 15;

constexpr auto powersOfTen = [] {
    std::array<qint64, 19> powers{1};
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

bool HalfGoesAwayFromZero(Rounding rounding, qint64 kept, bool negative)
{
    switch (rounding) {
    case Rounding::HalfEven: return kept % 2 != 0;
    case Rounding::HalfUp: return !negative;
    default: return true;
    }
}

} // namespace

Decimal::Decimal(qint64 coefficient, int exponent) : m_coefficient(coefficient), m_exponent(coefficient ? exponent : 0)
{
    while (m_coefficient != 0 && m_coefficient % 10 == 0) {
        m_coefficient /= 10;
        ++m_exponent;
    }
}

Decimal::Decimal(double value)
{
    if (!std::isfinite(value))
        throw Error("Operação inválida de ponto flutuante.");

    // "d.dddddddddddddde+xx"
    char text[32];
    const char* end =
        std::to_chars(text, std::end(text), std::abs(value), std::chars_format::scientific, significantDigits - 1).ptr;
    const char* exponentSign = text + significantDigits + 2;
    text[1] = text[0];
    qint64 coefficient = 0;
    int exponent = 0;
    std::from_chars(text + 1, end, coefficient);
    std::from_chars(exponentSign + (*exponentSign == '+'), end, exponent);
    *this = Decimal(value < 0 ? -coefficient : coefficient, exponent - (significantDigits - 1));
}

Decimal Decimal::Rounded(int decimals, Rounding rounding) const
{
    const int dropped = -m_exponent - decimals;
    if (dropped <= 0)
        return *this;

    const qint64 unit = powersOfTen[std::min(dropped, significantDigits + 1)];
    const qint64 kept = m_coefficient / unit;
    const qint64 twiceTheRest = 2 * std::abs(m_coefficient % unit);
    const bool away =
        rounding != Rounding::Cut
        && (twiceTheRest > unit || (twiceTheRest == unit && HalfGoesAwayFromZero(rounding, kept, IsNegative())));
    return {away ? kept + (IsNegative() ? -1 : 1) : kept, -decimals};
}

double Decimal::ToDouble() const
{
    if (std::abs(m_exponent) >= std::ssize(powersOfTen))
        return QString("%1e%2").arg(m_coefficient).arg(m_exponent).toDouble();

    // Both operands are exact, so the one operation rounds correctly.
    const auto power = double(powersOfTen[std::abs(m_exponent)]);
    return m_exponent < 0 ? double(m_coefficient) / power : double(m_coefficient) * power;
}

QString Decimal::WholeDigits() const
{
    if (IsZero())
        return {};
    QString digits = QString::number(std::abs(m_coefficient));
    digits.resize(std::max<qsizetype>(0, digits.size() + m_exponent), u'0');
    return digits;
}

QString Decimal::FractionDigits() const
{
    if (m_exponent >= 0)
        return {};
    return QString::number(std::abs(m_coefficient)).rightJustified(-m_exponent, u'0').right(-m_exponent);
}

double RoundDecimal(double value, int decimals, Rounding rounding)
{
    return Decimal(value).Rounded(decimals, rounding).ToDouble();
}
