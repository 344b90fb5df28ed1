#pragma once

// A `FormatFloat` mask such as "#,##0.00", which also says how many digits may be typed on each side of the comma.

#include <QString>

#include <optional>

class NumberMask
{
public:
    /// ",0.##" and "0" stand for thirteen whole digits. An empty mask takes any whole number.
    explicit NumberMask(const QString& mask = {});

    const QString& Pattern() const { return m_pattern; }
    /// Whether the text, which has no thousands separators, is a number that fits or the beginning of one. The minus
    /// sign takes the place of a digit.
    bool Admits(const QString& typed) const;
    /// Nothing for a mask without digits.
    std::optional<double> Largest() const;
    QString Format(double value) const;

private:
    QString m_pattern;
    int m_wholeDigits = 0;
    int m_decimals = 0;
};
