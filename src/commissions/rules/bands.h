#pragma once

// A rule can pay by up to six bands of some measure. Which measure, whether the bands apply at all and what the
// result is applied to is each calculator's business.

#include <array>

/// What a business line's table has no column for stays 0, as does a band that is not configured.
struct TFaixa
{
    double inicio = 0;
    double fim = 0;
    /// In the workshop, the percentage on the total.
    double percentual = 0;
    double valor = 0;
    double perAVista = 0;
    double perAPrazo = 0;
    double perPeca = 0;
    double perServico = 0;
};

using TFaixas = std::array<TFaixa, 6>;

/// The first band that holds the measure, both limits included; one that pays nothing when there is none.
TFaixa BuscaFaixa(const TFaixas& faixas, double medida);
