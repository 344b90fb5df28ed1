#pragma once

// The run behind "&Calcular", for the window. It lives apart because the run's result type and the context's
// execution settings share a name, so that no file can see both.

#include "commissions/calculation/result.h"

#include <functional>

struct TProgressoCalculo
{
    QString formula;
    QString regra;
    QString fase;
    int feitos = 0;
    int total = 0;
};

struct TPedidoCalculo
{
    bool soAtivas = false;
    bool considerarOSsemFormaPagamento = false;
    std::function<void(const TProgressoCalculo&)> aoProgredir;
};

struct TCalculoFeito
{
    std::vector<TResultadoFormula> resultados;
    /// Empty when the run went to its end.
    QString erro;
};

/// The warning that forbids the run; empty when it may go.
QString ValidaCalculo(const TListaFormulas& marcadas);
TCalculoFeito ExecutaCalculo(Database& banco, const TListaFormulas& marcadas, const TPedidoCalculo& pedido);
