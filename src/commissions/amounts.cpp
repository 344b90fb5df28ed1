#include "commissions/amounts.h"

#include "platform/decimal.h"

#include <cmath>

double SemRuido(double valor)
{
    // Eight decimals hold any product of a price and a quantity; a large total keeps the 15 digits that a double has.
    double escala = 1e8;
    while (escala > 1 && std::abs(valor) * escala >= 1e15)
        escala /= 10;
    const double unidades = std::round(valor * escala);
    return unidades == 0 ? 0 : unidades / escala;
}

void Acumula(double& total, double parcela)
{
    total = SemRuido(total + parcela);
}

double Centavos(double valor)
{
    return RoundDecimal(valor, 2, Rounding::HalfEven);
}

double Percentual(double base, double percentual)
{
    return Centavos(SemRuido(base) * percentual / 100);
}

double Proporcao(double parte, double todo)
{
    const double divisor = SemRuido(todo);
    return divisor == 0 ? 0 : SemRuido(parte) / divisor * 100;
}
