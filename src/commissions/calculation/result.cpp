#include "commissions/calculation/result.h"

#include <algorithm>
#include <tuple>

void Ordena(TResultadoFormula& resultado)
{
    const auto antes = [](const TAnalitico& a, const TAnalitico& b) {
        if (a.desTipoVenda != b.desTipoVenda)
            return a.desTipoVenda < b.desTipoVenda;
        return a.dtaVenda != b.dtaVenda ? a.dtaVenda < b.dtaVenda : a.ordem < b.ordem;
    };

    std::ranges::sort(resultado.resumos, {}, &TResumo::vendedor);
    std::ranges::sort(resultado.regras, {},
                      [](const TRegraComissao& regra) { return std::pair(regra.vendedor, regra.codRegra); });
    for (TRegraComissao& regra : resultado.regras)
        std::visit([&](auto& analiticos) { std::ranges::sort(analiticos, antes); }, regra.analiticos);
}
