#include "commissions/rules/bands.h"

#include "commissions/amounts.h"

#include <algorithm>

TFaixa BuscaFaixa(const TFaixas& faixas, double medida)
{
    const double valor = SemRuido(medida);
    const auto faixa = std::ranges::find_if(faixas, [valor](const TFaixa& candidata) {
        return SemRuido(candidata.inicio) <= valor && valor <= SemRuido(candidata.fim);
    });
    return faixa == faixas.end() ? TFaixa() : *faixa;
}
