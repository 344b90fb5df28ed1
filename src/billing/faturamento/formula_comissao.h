#pragma once

// Billing's own commission formulas. A formula is a list of lines, each an operator and an operand, folded into one
// amount from 0.0 in the order of the formula's maintenance list (`SEQUENCIA`). The operand is a value of the
// document being paid on (a field code), the line's constant, or the value of another formula. No rounding.
//
// A formula that reaches itself, directly or through others, has no value, and neither has a division by 0: both
// are errors.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct TLinhaFormula
{
    int sequencia = 0;
    /// Its first character: "+", "-", "*", "/" or "%" (times the operand over 100); any other leaves the amount.
    QString operador;
    /// "C" a field code; "F" another formula; anything else 0.
    QString referencia;
    QString campo;
    double valorPercentual = 0;
    std::optional<int> outraFormula;
};

/// The lines of a formula, in any order.
using TFonteLinhas = std::function<std::vector<TLinhaFormula>(int formula)>;
/// The value of a field code, given the line's constant.
using TFonteOperandos = std::function<double(const QString& campo, double valorPercentual)>;

double AvaliaFormula(int formula, const TFonteLinhas& linhas, const TFonteOperandos& operandos);
