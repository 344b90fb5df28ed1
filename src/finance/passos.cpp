#include "finance/passos.h"

#include "billing/veiculos/veiculo_compartilhado.h"
#include "finance/adiantamentos.h"
#include "finance/cancelamento.h"
#include "finance/cheque_cartao.h"
#include "finance/cliente.h"
#include "finance/devolucao_automatica.h"
#include "finance/execucao.h"
#include "finance/formula.h"
#include "finance/pagar.h"
#include "finance/proposta.h"
#include "finance/receber.h"
#include "finance/restauracao.h"
#include "finance/tributos.h"
#include "finance/veiculos.h"
#include "platform/sql/database.h"

namespace {

TTitulosVeiculo TitulosVeiculo(TExecucaoIntegracao& execucao)
{
    return {execucao.banco,      execucao.nota,    execucao.dataAtual, execucao.parametros,
            execucao.contadores, execucao.titulos, execucao.erro};
}

TTitulosTributo TitulosTributo(TExecucaoIntegracao& execucao)
{
    return {execucao.NotasEmEscrita(), execucao.banco,   execucao.parametros,
            execucao.contadores,       execucao.titulos, execucao.erro};
}

} // namespace

void TPassosIntegracao::GravaTituloCR(TExecucaoIntegracao& execucao, double valor)
{
    TTituloReceber(execucao.NotaEmEscrita(), execucao.banco, execucao.parametros, execucao.contadores, execucao.titulos,
                   execucao.erro)
        .Grava(valor);
}

void TPassosIntegracao::GravaTituloCP(TExecucaoIntegracao& execucao, double valor, bool integraContabil)
{
    TTituloPagar(execucao.NotaEmEscrita(), execucao.banco, execucao.contadores, execucao.titulos, execucao.erro)
        .Grava(valor, integraContabil);
}

void TPassosIntegracao::GravaTituloCH(TExecucaoIntegracao& execucao)
{
    TTituloCheque(execucao.NotaEmEscrita(), execucao.banco, execucao.parametros, execucao.contadores, execucao.titulos,
                  execucao.erro)
        .Grava();
}

void TPassosIntegracao::GravaTituloCT(TExecucaoIntegracao& execucao)
{
    TTituloCartao(execucao.NotaEmEscrita(), execucao.banco, execucao.parametros, execucao.contadores, execucao.titulos,
                  execucao.erro)
        .Grava();
}

TTituloGravado TPassosIntegracao::GravaTituloAD(TExecucaoIntegracao& execucao, const QString& pagarReceber,
                                                bool integraContabil)
{
    return TAdiantamentos(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.erro)
        .GravaTituloAD(execucao.parametros, execucao.contadores, pagarReceber, integraContabil);
}

bool TPassosIntegracao::BuscaAdiantamentoPagamento(TExecucaoIntegracao& execucao, int nroDias, int condicao,
                                                   int contato)
{
    return TAdiantamentos(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.erro)
        .BuscaAdiantamentoPagamento(nroDias, condicao, contato, execucao.formaPagamento);
}

void TPassosIntegracao::GravaPagamentoAD(TExecucaoIntegracao& execucao, bool integraContabil, int condicao,
                                         int revendaTitulo, int operacao)
{
    TAdiantamentos(execucao.NotaEmEscrita(), execucao.banco, execucao.titulos, execucao.erro)
        .GravaPagamentoAD(execucao.formaPagamento, integraContabil, condicao, revendaTitulo, operacao);
}

void TPassosIntegracao::AtualizaTitulosProposta(TExecucaoIntegracao& execucao, QChar tipo)
{
    const TLinha& nota = execucao.Nota();
    const TLinha& condicao = execucao.Condicao();
    TTitulosProposta(execucao.banco, execucao.argumentos, execucao.erro)
        .AtualizaTitulosProposta(condicao, tipo, nota["NUMERO_NOTA_FISCAL"].AsInteger(), nota["OPERACAO"].AsInteger(),
                                 nota["CONTATO"].AsInteger());
}

bool TPassosIntegracao::BuscaPagamentoProposta(TExecucaoIntegracao& execucao, int tipo, int contato)
{
    return TTitulosProposta(execucao.banco, execucao.argumentos, execucao.erro)
        .BuscaPagamentoProposta(execucao.Condicao(), tipo, contato, execucao.formaPagamento);
}

void TPassosIntegracao::BaixaTituloReceberUsado(TExecucaoIntegracao& execucao)
{
    TBaixaTituloReceberUsado(execucao.NotaEmEscrita(), execucao.banco, execucao.parametros, execucao.titulos,
                             execucao.erro)
        .Baixa();
}

void TPassosIntegracao::AtualizaEstatisticaCliente(TExecucaoIntegracao& execucao)
{
    const TLinha& nota = execucao.Nota();
    TEstatisticaCliente(execucao.banco, nota, execucao.totais)
        .Atualiza(nota["CLIENTE"].AsInteger(), execucao.dataAtual);
}

void TPassosIntegracao::CarregaTitulosDevolucao(TExecucaoIntegracao& execucao, const QString& tipo,
                                                int fatOperacaoOriginal)
{
    if (!execucao.devolucaoAutomatica)
        execucao.devolucaoAutomatica = std::make_shared<TNotaFiscalDevolucao>(execucao);
    try {
        execucao.devolucaoAutomatica->CarregaTitulos(tipo, fatOperacaoOriginal);
    } catch (const std::exception& erro) {
        execucao.Falha(erro);
    }
}

void TPassosIntegracao::ExecutaDevolucaoAutomatica(TExecucaoIntegracao& execucao, int operacao)
{
    if (execucao.devolucaoAutomatica)
        execucao.devolucaoAutomatica->ExecutaDevolucaoAutomatica(operacao);
    execucao.devolucaoAutomatica.reset();
}

void TPassosIntegracao::VerificaADCR(TExecucaoIntegracao& execucao)
{
    const TLinha& nota = execucao.Nota();
    TRestauracaoAdiantamentos(execucao.NotasEmEscrita(), execucao.banco, execucao.titulos, execucao.erro)
        .VerificaADCR(execucao.argumentos.fatOperacao, nota["OPERACAO"].AsInteger());
}

void TPassosIntegracao::CancelaFinanceiroNota(TExecucaoIntegracao& execucao)
{
    TCancelamentoFinanceiro(execucao, *this).CancelaFinanceiroNota();
}

void TPassosIntegracao::AtualizaIndiceTitulosVeiculo(TExecucaoIntegracao& execucao)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    TitulosVeiculo(execucao).AtualizaIndiceTitulosVeiculo(argumentos.empresa, argumentos.revenda,
                                                          argumentos.fatOperacao);
}

void TPassosIntegracao::AtualizaVencimentoTitulosVeiculo(TExecucaoIntegracao& execucao)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    TitulosVeiculo(execucao).AtualizaVencimentoTitulosVeiculo(argumentos.empresa, argumentos.revenda,
                                                              argumentos.fatOperacao);
}

void TPassosIntegracao::AtualizaVencimentoGarantiaVeiculo(TExecucaoIntegracao& execucao)
{
    const TArgumentosIntegracao& argumentos = execucao.argumentos;
    TitulosVeiculo(execucao).AtualizaVencimentoGarantiaVeiculo(argumentos.empresa, argumentos.revenda,
                                                               execucao.Nota()["CONTATO"].AsInteger());
}

TPassosIntegracao::TPassosIntegracao() = default;

TPassosIntegracao::~TPassosIntegracao()
{
    if (m_veiculos && dmVeiculoCompartilhado == m_veiculos.get())
        dmVeiculoCompartilhado = nullptr;
}

TVeiculoCompartilhado& TPassosIntegracao::VeiculoCompartilhado(Database& banco)
{
    if (!dmVeiculoCompartilhado) {
        m_veiculos = std::make_unique<TdmVeiculoCompartilhado>(banco);
        dmVeiculoCompartilhado = m_veiculos.get();
    }
    return dmVeiculoCompartilhado->Server();
}

void TPassosIntegracao::GeraTitulosFormulaVeiculo(TExecucaoIntegracao& execucao)
{
    TTitulosFormula(execucao.NotasEmEscrita(), execucao.banco, execucao.contadores, execucao.titulos, execucao.erro,
                    VeiculoCompartilhado(execucao.banco))
        .GeraTitulosFormulaVeiculo();
}

void TPassosIntegracao::GeraTitulosIcmsST(TExecucaoIntegracao& execucao)
{
    TitulosTributo(execucao).Gera(TTributo::IcmsST);
}

void TPassosIntegracao::GeraTitulosDifal(TExecucaoIntegracao& execucao)
{
    TitulosTributo(execucao).Gera(TTributo::Difal);
}

void TPassosIntegracao::GeraTitulosFcp(TExecucaoIntegracao& execucao)
{
    TitulosTributo(execucao).Gera(TTributo::Fcp);
}

void TPassosIntegracao::GeraTitulosIcmsAntecipado(TExecucaoIntegracao& execucao)
{
    TitulosTributo(execucao).Gera(TTributo::IcmsAntecipado);
}

void TPassosIntegracao::GeraTitulosIcmsRetido(TExecucaoIntegracao& execucao)
{
    TitulosTributo(execucao).Gera(TTributo::IcmsRetido);
}

void TPassosIntegracao::GeraTitulosFunrural(TExecucaoIntegracao& execucao)
{
    TitulosTributo(execucao).Gera(TTributo::Funrural);
}
