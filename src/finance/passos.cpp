#include "finance/passos.h"

#include "finance/execucao.h"

void TPassosIntegracao::NaoDisponivel(TExecucaoIntegracao& execucao, const QString& passo)
{
    execucao.Falha(QString("A integração financeira não dispõe de %1 nesta instalação.").arg(passo));
}

void TPassosIntegracao::GravaTituloCR(TExecucaoIntegracao& execucao, double)
{
    NaoDisponivel(execucao, "títulos a receber");
}

void TPassosIntegracao::GravaTituloCP(TExecucaoIntegracao& execucao, double, bool)
{
    NaoDisponivel(execucao, "títulos a pagar");
}

void TPassosIntegracao::GravaTituloCH(TExecucaoIntegracao& execucao)
{
    NaoDisponivel(execucao, "títulos de cheque");
}

void TPassosIntegracao::GravaTituloCT(TExecucaoIntegracao& execucao)
{
    NaoDisponivel(execucao, "títulos de cartão");
}

TTituloGravado TPassosIntegracao::GravaTituloAD(TExecucaoIntegracao& execucao, const QString&, bool)
{
    NaoDisponivel(execucao, "títulos de adiantamento");
    return {};
}

bool TPassosIntegracao::BuscaAdiantamentoPagamento(TExecucaoIntegracao& execucao, int, int, int)
{
    NaoDisponivel(execucao, "uso de adiantamentos");
    return false;
}

void TPassosIntegracao::GravaPagamentoAD(TExecucaoIntegracao& execucao, bool, int, int, int)
{
    NaoDisponivel(execucao, "pagamentos de adiantamento");
}

void TPassosIntegracao::AtualizaTitulosProposta(TExecucaoIntegracao& execucao, QChar)
{
    NaoDisponivel(execucao, "títulos de proposta de veículo");
}

bool TPassosIntegracao::BuscaPagamentoProposta(TExecucaoIntegracao& execucao, int, int)
{
    NaoDisponivel(execucao, "pagamentos de proposta de veículo");
    return false;
}

void TPassosIntegracao::BaixaTituloReceberUsado(TExecucaoIntegracao& execucao)
{
    NaoDisponivel(execucao, "crédito de veículo usado");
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
