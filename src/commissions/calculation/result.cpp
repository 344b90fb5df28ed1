#include "commissions/calculation/result.h"

#include "commissions/calculation/ordering.h"

namespace {

/// `antes` orders all documents apart.
template <typename Analitico, typename Antes>
void OrdenaAnaliticos(std::vector<Analitico>& analiticos, Antes antes)
{
    std::vector<size_t> origens = Lugares(analiticos.size());
    std::ranges::sort(origens, [&](size_t a, size_t b) { return antes(analiticos[a], analiticos[b]); });
    PoeNaOrdem(analiticos, std::move(origens));
}

} // namespace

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
        std::visit([&](auto& analiticos) { OrdenaAnaliticos(analiticos, antes); }, regra.analiticos);
}
