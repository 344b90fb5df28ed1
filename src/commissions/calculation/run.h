#pragma once

// The run behind "Calcular": formula by formula, rule by rule. It only reads the database, and a formula's result is
// either complete or absent.

#include "commissions/calculation/result.h"

#include <functional>
#include <vector>

class Database;

struct TOpcoesCalculo
{
    bool soAtivas = false;
    bool considerarOSsemFormaPagamento = false;
};

struct TProgresso
{
    QString formula;
    QString regra;
    /// Such as "Vendas Peças ...".
    QString fase;
    /// Documents of the phase; `total` is 0 while they are still being read.
    int feitos = 0;
    int total = 0;
};

/// Called at each phase and every few hundred documents.
using TAoProgredir = std::function<void(const TProgresso&)>;

struct TExecucaoCalculo
{
    /// One for each formula that was finished, in the order of the list.
    std::vector<TResultadoFormula> resultados;
    /// The message of the failure that ended the run early; empty when it did not.
    QString erro;
};

/// The warning that forbids running these formulas; empty when they can run.
QString ValidaExecucao(const TListaFormulas& marcadas);

class TCalculoComissao
{
public:
    TCalculoComissao(Database& banco, TOpcoesCalculo opcoes, TAoProgredir aoProgredir = {});

    /// Calculates the unpaid formulas and reloads the paid ones, stopping at the first that fails.
    TExecucaoCalculo Executa(const TListaFormulas& marcadas) const;

private:
    Database& m_banco;
    TOpcoesCalculo m_opcoes;
    TAoProgredir m_aoProgredir;
};
