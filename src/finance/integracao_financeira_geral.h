#pragma once

// The general module's financial integration with the real financial module. Start-up puts it in place of the
// general module's interface; each call is a run of its own over the caller's connection, for the company,
// dealership and user logged in at that moment.

#include "finance/integracao_financeira_server.h"
#include "services/general/integracao_financeira.h"

class TdmConexao;

class TIntegracaoFinanceiraModulo : public TIntegracaoFinanceira
{
public:
    /// `conexao` must outlive this.
    explicit TIntegracaoFinanceiraModulo(TdmConexao& conexao) : m_conexao(conexao) {}

    bool IntegraFinanceiro(Database& banco, const TPedidoIntegracaoFinanceira& pedido,
                           const TMessageCallback& mensagens) override
    {
        TdmIntegracaoFinanceiraServer integracao(m_conexao);
        return integracao.IntegraFinanceiro(banco, pedido, mensagens);
    }

private:
    TdmConexao& m_conexao;
};
