#pragma once

// The parts services of one connection, as the general module hands them out. Each is stateless.

#include "services/functions/parts/bitributacao.h"
#include "services/functions/parts/linha_pecas.h"
#include "services/functions/parts/pecas_os.h"
#include "services/functions/parts/precos_pecas.h"
#include "services/functions/parts/selecao_pecas.h"

class TPecas
{
public:
    /// Without `politicaOrigem`, which the stock module provides, no dealership prices by the part's origin.
    explicit TPecas(TdmGeralServer& geral, const TPoliticaOrigem* politicaOrigem = nullptr)
        : m_precos(geral),
          m_os(geral),
          m_selecao(geral, m_precos, m_os, politicaOrigem),
          m_linha(geral, m_os),
          m_duasTributacoes(geral, m_os)
    {}
    TPecas(const TPecas&) = delete;
    TPecas& operator=(const TPecas&) = delete;

    /// Costs, prices, discounts and promotions.
    TPrecosPecas& Precos() { return m_precos; }
    /// Work-order parts, their stock and the two-taxation balances.
    TPecasOS& OS() { return m_os; }
    /// The parts look-up.
    TSelecaoPecas& Selecao() { return m_selecao; }
    /// The priced lines of a selection.
    TLinhaPecas& Linha() { return m_linha; }
    /// Entry references and workshop postings of parts under two taxations.
    TDuasTributacoes& DuasTributacoes() { return m_duasTributacoes; }

private:
    TPrecosPecas m_precos;
    TPecasOS m_os;
    TSelecaoPecas m_selecao;
    TLinhaPecas m_linha;
    TDuasTributacoes m_duasTributacoes;
};
