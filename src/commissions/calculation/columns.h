#pragma once

// The result rows by column name, for whatever handles them as tables: the grid, the period tables and the payroll
// layout. `Linha` is `TResumo`, `TRegraComissao` or one of the five `TAnalitico` kinds.

#include "commissions/calculation/result.h"
#include "platform/value.h"

#include <variant>
#include <vector>

template <typename Linha>
struct TColuna
{
    using TMembro =
        std::variant<int Linha::*, double Linha::*, QString Linha::*, QDateTime Linha::*, std::optional<int> Linha::*,
                     std::optional<qint64> Linha::*, std::optional<double> Linha::*>;

    QString nome;
    TMembro membro;
    /// Of a text: the characters that it keeps.
    int tamanho = 0;

    ValueType Tipo() const;
    /// Texts are cut to `tamanho`; an empty text is null.
    Value Le(const Linha& linha) const;
    void Escreve(Linha& linha, const Value& valor) const;
};

/// All columns of a level, in its order.
template <typename Linha>
const std::vector<TColuna<Linha>>& Colunas();

/// The column of that name, without case; a null pointer when the level has none.
template <typename Linha>
const TColuna<Linha>* BuscaColuna(const QString& nome);
