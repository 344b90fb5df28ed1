#include "finance/integracao_financeira_geral.h"

#include "finance/integracao_financeira_server.h"
#include "utils/message_callback.h"

TIntegracaoFinanceiraModulo::TIntegracaoFinanceiraModulo(TdmConexao& conexao) : m_conexao(conexao) {}

TIntegracaoFinanceiraModulo::~TIntegracaoFinanceiraModulo() = default;

bool TIntegracaoFinanceiraModulo::IntegraFinanceiro(Database& banco, const TPedidoIntegracaoFinanceira& pedido,
                                                    const TMessageCallback& mensagens)
{
    if (!m_integracao) {
        auto integracao = std::make_unique<TdmIntegracaoFinanceiraServer>(m_conexao);
        QString versaoDll;
        if (!integracao->CriadmServer(versaoDll, false)) {
            mensagens.Envia(MessageKind::Error,
                            QString("A biblioteca financeira não aceita a versão %1 do banco de dados.")
                                .arg(integracao->Contexto().versaoBD));
            return false;
        }
        m_integracao = std::move(integracao);
    }
    return m_integracao->IntegraFinanceiro(banco, pedido, mensagens);
}
