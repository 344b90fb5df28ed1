#pragma once

// Arithmetic on pay. Amounts are doubles that stand for decimal values, and a band limit or a half cent is decided on
// the decimal value: 0.1 + 0.2 lies in a band that ends at 0.3. Only `Centavos` and `Percentual` round.

/// The decimal value behind a sum or difference of amounts, without the error of its binary form.
double SemRuido(double valor);

/// Adds to a running total, which stays exact however many amounts it takes.
void Acumula(double& total, double parcela);

/// Two decimals, halves to even.
double Centavos(double valor);

/// `percentual` % of `base`, in `Centavos`.
double Percentual(double base, double percentual);

/// `parte` as a percentage of `todo`, unrounded; 0 when `todo` is 0.
double Proporcao(double parte, double todo);
