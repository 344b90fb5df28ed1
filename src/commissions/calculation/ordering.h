#pragma once

// Sorting rows as large as documents by moving each of them once: a sort of the rows themselves moves each row many
// times. The sort is made over the rows' places, and the rows then follow.

#include <algorithm>
#include <numeric>
#include <vector>

/// The places of `quantas` rows, as they stand: what a sort of places starts from.
inline std::vector<size_t> Lugares(size_t quantas)
{
    std::vector<size_t> lugares(quantas);
    std::iota(lugares.begin(), lugares.end(), size_t(0));
    return lugares;
}

/// Takes `linhas` into the order where the row at each place comes from the place that `origens` names there.
template <typename Linha>
void PoeNaOrdem(std::vector<Linha>& linhas, std::vector<size_t> origens)
{
    // Each cycle of the permutation moves its rows along it, through one that waits aside.
    for (size_t inicio = 0; inicio < origens.size(); ++inicio) {
        if (origens[inicio] == inicio)
            continue;
        Linha aparte = std::move(linhas[inicio]);
        size_t destino = inicio;
        while (origens[destino] != inicio) {
            const size_t origem = origens[destino];
            linhas[destino] = std::move(linhas[origem]);
            origens[destino] = destino;
            destino = origem;
        }
        linhas[destino] = std::move(aparte);
        origens[destino] = destino;
    }
}

/// Puts `linhas` in the order of `antes`; rows that it leaves equal keep the order in which they stood.
template <typename Linha, typename Antes>
void OrdenaPorLugares(std::vector<Linha>& linhas, Antes antes)
{
    std::vector<size_t> origens = Lugares(linhas.size());
    std::ranges::stable_sort(origens, [&](size_t a, size_t b) { return antes(linhas[a], linhas[b]); });
    PoeNaOrdem(linhas, std::move(origens));
}
