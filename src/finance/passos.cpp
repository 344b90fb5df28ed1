#include "finance/passos.h"

#include "finance/adiantamentos.h"
#include "finance/cheque_cartao.h"
#include "finance/cliente.h"
#include "finance/execucao.h"
#include "finance/pagar.h"
#include "finance/proposta.h"
#include "finance/receber.h"

void TPassosIntegracao::NaoDisponivel(TExecucaoIntegracao& execucao, const QString& passo)
{
    execucao.Falha(QString("A integração financeira não dispõe de %1 nesta instalação.").arg(passo));
}

void TPassosIntegracao::GravaTituloCR(TExecucaoIntegracao& execucao, double valor)
{
    TTituloReceber(execucao).Grava(valor);
}

void TPassosIntegracao::GravaTituloCP(TExecucaoIntegracao& execucao, double valor, bool integraContabil)
{
    TTituloPagar(execucao).Grava(valor, integraContabil);
}

void TPassosIntegracao::GravaTituloCH(TExecucaoIntegracao& execucao)
{
    TTituloCheque(execucao).Grava();
}

void TPassosIntegracao::GravaTituloCT(TExecucaoIntegracao& execucao)
{
    TTituloCartao(execucao).Grava();
}

TTituloGravado TPassosIntegracao::GravaTituloAD(TExecucaoIntegracao& execucao, const QString& pagarReceber,
                                                bool integraContabil)
{
    return TAdiantamentos(execucao).GravaTituloAD(pagarReceber, integraContabil);
}

bool TPassosIntegracao::BuscaAdiantamentoPagamento(TExecucaoIntegracao& execucao, int nroDias, int condicao,
                                                   int contato)
{
    return TAdiantamentos(execucao).BuscaAdiantamentoPagamento(nroDias, condicao, contato);
}

void TPassosIntegracao::GravaPagamentoAD(TExecucaoIntegracao& execucao, bool integraContabil, int condicao,
                                         int revendaTitulo, int operacao)
{
    TAdiantamentos(execucao).GravaPagamentoAD(integraContabil, condicao, revendaTitulo, operacao);
}

void TPassosIntegracao::AtualizaTitulosProposta(TExecucaoIntegracao& execucao, QChar tipo)
{
    const TLinha& nota = execucao.Nota();
    TTitulosProposta(execucao).AtualizaTitulosProposta(tipo, nota["NUMERO_NOTA_FISCAL"].AsInteger(),
                                                       nota["OPERACAO"].AsInteger(), nota["CONTATO"].AsInteger());
}

bool TPassosIntegracao::BuscaPagamentoProposta(TExecucaoIntegracao& execucao, int tipo, int contato)
{
    return TTitulosProposta(execucao).BuscaPagamentoProposta(tipo, contato);
}

void TPassosIntegracao::BaixaTituloReceberUsado(TExecucaoIntegracao& execucao)
{
    TBaixaTituloReceberUsado(execucao).Baixa();
}

void TPassosIntegracao::AtualizaEstatisticaCliente(TExecucaoIntegracao& execucao)
{
    TEstatisticaCliente(execucao).Atualiza(execucao.Nota()["CLIENTE"].AsInteger(), execucao.dataAtual);
}

void TPassosIntegracao::CarregaTitulosDevolucao(TExecucaoIntegracao& execucao, const QString&, int)
{
    NaoDisponivel(execucao, "devolução automática");
}

void TPassosIntegracao::ExecutaDevolucaoAutomatica(TExecucaoIntegracao& execucao, int)
{
    NaoDisponivel(execucao, "devolução automática");
}

void TPassosIntegracao::VerificaADCR(TExecucaoIntegracao& execucao)
{
    NaoDisponivel(execucao, "restauração de adiantamentos");
}

void TPassosIntegracao::CancelaFinanceiroNota(TExecucaoIntegracao& execucao)
{
    NaoDisponivel(execucao, "cancelamento financeiro");
}
