#pragma once

// A pocket calculator: four operations, worked from left to right.

#include <QString>

#include <optional>

class Calculator
{
public:
    static constexpr QChar ClearKey = u'C';
    static constexpr QChar BackspaceKey = u'\b';
    static constexpr QChar SignKey = u'±';

    explicit Calculator(double initial = 0) : m_shown(initial) {}

    /// A digit, the comma, one of "+-*/%=" or one of the keys above. Others are ignored.
    void Press(QChar key);
    QString Display() const;
    /// The number on display. Nothing after a division by zero or an overflow, until the calculator is cleared.
    std::optional<double> Shown() const;

private:
    void Enter(QChar key);
    void SetEntry(const QString& entry);
    void SetOperand(double value);
    void Operate(QChar next);

    double m_shown;
    /// The number being keyed in, as typed.
    QString m_entry;
    double m_left = 0;
    QChar m_operation = u'=';
    /// False right after an operation's key, which another one then replaces.
    bool m_hasOperand = true;
};
