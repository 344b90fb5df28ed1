#pragma once

// A double holds 15 significant decimal digits faithfully; whatever follows them is noise of the binary form (2.135 is
// stored as 2.13499999...). All rounding and formatting therefore works on the value's 15-digit decimal form.

#include <QString>

enum class Rounding {
    HalfEven,
    HalfAwayFromZero,
    /// Halves go towards plus infinity.
    HalfUp,
    /// Towards zero.
    Cut,
};

/// `coefficient` x 10^`exponent`, with at most 15 digits and no trailing zeros. Zero has no sign.
class Decimal
{
public:
    /// Throws for NaN and infinity.
    explicit Decimal(double value);

    /// Negative `decimals` round to tens, hundreds and so on.
    Decimal Rounded(int decimals, Rounding rounding) const;
    /// The nearest double, so that a rounded 2.13 equals the literal 2.13.
    double ToDouble() const;

    bool IsZero() const { return m_coefficient == 0; }
    bool IsNegative() const { return m_coefficient < 0; }
    /// The digits before the decimal mark; none for a value below 1.
    QString WholeDigits() const;
    /// The digits after the decimal mark, without trailing zeros.
    QString FractionDigits() const;

private:
    Decimal(qint64 coefficient, int exponent);

    qint64 m_coefficient = 0;
    int m_exponent = 0;
};

double RoundDecimal(double value, int decimals, Rounding rounding = Rounding::HalfAwayFromZero);
