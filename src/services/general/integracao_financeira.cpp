#include "services/general/integracao_financeira.h"

#include "utils/message_callback.h"

TIntegracaoFinanceira& TIntegracaoFinanceira::Default()
{
    static TIntegracaoFinanceira integracao;
    return integracao;
}

bool TIntegracaoFinanceira::IntegraFinanceiro(Database&, const TPedidoIntegracaoFinanceira&,
                                              const TMessageCallback& mensagens)
{
    mensagens.Envia(MessageKind::Error, "A integração financeira não está disponível nesta instalação.");
    return false;
}
