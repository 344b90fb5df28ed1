#include "commissions/calculation/result.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

/// Sorts a row's documents by moving each once: they are large, and `antes` orders them all apart.
template <typename Analitico, typename Antes>
void OrdenaAnaliticos(std::vector<Analitico>& analiticos, Antes antes)
{
    std::vector<size_t> origens(analiticos.size());
    std::iota(origens.begin(), origens.end(), size_t(0));
    std::ranges::sort(origens, [&](size_t a, size_t b) { return antes(analiticos[a], analiticos[b]); });
    // Each cycle of the permutation moves its documents along it, through one that waits aside.
    for (size_t inicio = 0; inicio < origens.size(); ++inicio) {
        if (origens[inicio] == inicio)
            continue;
        Analitico aparte = std::move(analiticos[inicio]);
        size_t destino = inicio;
        while (origens[destino] != inicio) {
            const size_t origem = origens[destino];
            analiticos[destino] = std::move(analiticos[origem]);
            origens[destino] = destino;
            destino = origem;
        }
        analiticos[destino] = std::move(aparte);
        origens[destino] = destino;
    }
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
