#include "commissions/calculation/result.h"

#include "commissions/calculation/ordering.h"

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
        std::visit([&](auto& analiticos) { OrdenaPorLugares(analiticos, antes); }, regra.analiticos);
}
