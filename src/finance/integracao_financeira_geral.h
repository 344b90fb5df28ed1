#pragma once

// The general module's financial integration with the real financial module. Start-up puts it in place of the
// general module's interface, which the inbound-note recording asks as well. It keeps one financial module for the
// session, made at the first integration, which starts the financial library for the session then; each call is a
// run of its own over the caller's connection, in the session's environment as it stands at that moment.

#include "services/general/integracao_financeira.h"

#include <memory>

class TdmConexao;
class TdmIntegracaoFinanceiraServer;

class TIntegracaoFinanceiraModulo : public TIntegracaoFinanceira
{
public:
    /// `conexao` must outlive this.
    explicit TIntegracaoFinanceiraModulo(TdmConexao& conexao);
    ~TIntegracaoFinanceiraModulo() override;

    /// A financial library that refuses the database's version fails the call, and is asked again by the next.
    bool IntegraFinanceiro(Database& banco, const TPedidoIntegracaoFinanceira& pedido,
                           const TMessageCallback& mensagens) override;

private:
    TdmConexao& m_conexao;
    std::unique_ptr<TdmIntegracaoFinanceiraServer> m_integracao;
};
