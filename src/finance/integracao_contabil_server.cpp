#include "finance/integracao_contabil_server.h"

#include "utils/message_callback.h"

int TdmIntegracaoContabilServer::BuscaRefCruzada(Database& conexao, const TPedidoRefCruzada& pedido,
                                                 int& revendaRefCruzada, const TMessageCallback& mensagens)
{
    const TRefCruzada referencia = ZGIntegracaoContabil01::Current().DLL_BuscaRefCruzada(conexao, pedido);
    if (!referencia.Encontrada()) {
        const auto nenhum = [](int valor) { return valor == -1 ? QString("nenhum") : QString::number(valor); };
        mensagens.Envia(MessageKind::Error,
                        QString("Não há referência cruzada contábil para o título %1 %2 (movimento %3, cobrança %4)"
                                " da empresa %5, revenda %6, caixa %7, banco %8, origem %9.")
                            .arg(pedido.tipoTitulo, pedido.pagarReceber, pedido.tipoMovimento, pedido.tipoCobranca)
                            .arg(pedido.empresa)
                            .arg(pedido.revenda)
                            .arg(nenhum(pedido.caixa), nenhum(pedido.banco), nenhum(pedido.origem)));
        return -1;
    }
    revendaRefCruzada = referencia.revenda;
    return referencia.refCruzada;
}

bool TdmIntegracaoContabilServer::LancaContabilidade(Database& conexao, TLancamentoContabil lancamento,
                                                     const TMessageCallback& mensagens)
{
    if (!lancamento.dataLancamento.isValid())
        lancamento.dataLancamento = DataZero();
    if (ZGIntegracaoContabil01::Current().DLL_LancaContabilidade(conexao, lancamento))
        return true;
    mensagens.Envia(MessageKind::Error, QString("A contabilidade recusou o lançamento %1 da operação %2.")
                                            .arg(lancamento.tipo)
                                            .arg(lancamento.operacao));
    return false;
}
