#pragma once

// What the tests of the calculators share: a formula of three sellers, and the rows of its result.

#include "commissions/calculation/calculators.h"

#include <QDate>

#include <algorithm>
#include <ranges>

inline const TPeriodo abril{1, QDate(2026, 4, 1), QDate(2026, 4, 30)};

/// A formula of the sellers 5, 15 and 25 (or those listed), ready for the rules of one test.
class Formula
{
public:
    explicit Formula(TFormula formula = {.chave = {1, 1, 7}, .descricao = "VENDEDORES"}, TDiasUteis dias = {},
                     const QString& vendedores = "5,15,25")
        : m_apuracao(abril, formula, {{5, {"CINCO"}}, {15, {"QUINZE"}}, {25, {"VINTE E CINCO"}}}, dias)
    {
        m_apuracao.CarregaVendedoresFormula(vendedores);
    }

    TApuracaoFormula& operator*() { return m_apuracao; }

    TResultadoFormula Conclui() { return std::move(m_apuracao).Conclui(); }

private:
    TApuracaoFormula m_apuracao;
};

inline const TRegraComissao& Linha(const TResultadoFormula& resultado, int vendedor)
{
    const auto linha = std::ranges::find(resultado.regras, vendedor, &TRegraComissao::vendedor);
    if (linha == resultado.regras.end())
        throw Error(QString("No rule row of seller %1").arg(vendedor));
    return *linha;
}

inline const TResumo& Resumo(const TResultadoFormula& resultado, int vendedor)
{
    return *std::ranges::find(resultado.resumos, vendedor, &TResumo::vendedor);
}

/// Runs one calculator's rule over a formula.
template <typename Regra, typename Lidos>
TResultadoFormula Calcula(void (*calculadora)(const Regra&, Lidos, TApuracaoFormula&), const Regra& regra, Lidos lidos,
                          Formula formula = Formula())
{
    calculadora(regra, std::move(lidos), *formula);
    return formula.Conclui();
}

template <typename Analitico>
const std::vector<Analitico>& Analiticos(const TRegraComissao& linha)
{
    return std::get<std::vector<Analitico>>(linha.analiticos);
}

inline TFaixas Faixas(std::initializer_list<TFaixa> faixas)
{
    TFaixas todas{};
    std::ranges::copy(faixas, todas.begin());
    return todas;
}
