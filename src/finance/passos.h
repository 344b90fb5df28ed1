#pragma once

// The steps that the dispatch and the paths of a run hand over to the writers of each kind of title, each writer a
// small class of its own that keeps nothing between runs. A module may be given steps of its own in a derived class.
//
// Every writer is built here. Where a step needs what this installation lacks (a vehicle module that answers the
// factory bonuses and the reference dates), it says that it is not available and fails the run, so that a note is
// never integrated without its titles.

#include <QChar>
#include <QString>

#include <memory>

class TExecucaoIntegracao;
class TVeiculoCompartilhado;
class TdmVeiculoCompartilhado;
class Database;

/// An advance written: its number and instalment.
struct TTituloGravado
{
    qint64 titulo = 0;
    QString duplicata;
};

class TPassosIntegracao
{
public:
    TPassosIntegracao();
    virtual ~TPassosIntegracao();

    // Title writers of the payment kinds, on the current note, condition and schedule row.
    virtual void GravaTituloCR(TExecucaoIntegracao& execucao, double valor);
    virtual void GravaTituloCP(TExecucaoIntegracao& execucao, double valor, bool integraContabil);
    virtual void GravaTituloCH(TExecucaoIntegracao& execucao);
    virtual void GravaTituloCT(TExecucaoIntegracao& execucao);
    virtual TTituloGravado GravaTituloAD(TExecucaoIntegracao& execucao, const QString& pagarReceber,
                                         bool integraContabil);
    /// Loads `execucao.formaPagamento`; false when the condition has no advance to use.
    virtual bool BuscaAdiantamentoPagamento(TExecucaoIntegracao& execucao, int nroDias, int condicao, int contato);
    virtual void GravaPagamentoAD(TExecucaoIntegracao& execucao, bool integraContabil, int condicao, int revendaTitulo,
                                  int operacao);
    /// `tipo` 'B' advance, 'H' cheque, 'R' card of a vehicle proposal.
    virtual void AtualizaTitulosProposta(TExecucaoIntegracao& execucao, QChar tipo);
    /// Loads `execucao.formaPagamento`; `tipo` 1 cheques, 2 cards.
    virtual bool BuscaPagamentoProposta(TExecucaoIntegracao& execucao, int tipo, int contato);
    virtual void BaixaTituloReceberUsado(TExecucaoIntegracao& execucao);

    // The return path: the titles of the returned note, then their settlement.
    virtual void CarregaTitulosDevolucao(TExecucaoIntegracao& execucao, const QString& tipo, int fatOperacaoOriginal);
    virtual void ExecutaDevolucaoAutomatica(TExecucaoIntegracao& execucao, int operacao);

    // The cancellation path.
    virtual void VerificaADCR(TExecucaoIntegracao& execucao);
    virtual void CancelaFinanceiroNota(TExecucaoIntegracao& execucao);

    // The normal path after the titles, in the order in which they run.
    virtual void AtualizaEstatisticaCliente(TExecucaoIntegracao& execucao);
    virtual void AtualizaIndiceTitulosVeiculo(TExecucaoIntegracao& execucao);
    virtual void AtualizaVencimentoTitulosVeiculo(TExecucaoIntegracao& execucao);
    virtual void AtualizaVencimentoGarantiaVeiculo(TExecucaoIntegracao& execucao);
    virtual void GeraTitulosFormulaVeiculo(TExecucaoIntegracao& execucao);
    virtual void GeraTitulosIcmsST(TExecucaoIntegracao& execucao);
    /// Of subtype "N" notes only.
    virtual void GeraTitulosDifal(TExecucaoIntegracao& execucao);
    /// Of subtype "N" notes without services only.
    virtual void GeraTitulosFcp(TExecucaoIntegracao& execucao);
    virtual void GeraTitulosIcmsAntecipado(TExecucaoIntegracao& execucao);
    virtual void GeraTitulosIcmsRetido(TExecucaoIntegracao& execucao);
    virtual void GeraTitulosFunrural(TExecucaoIntegracao& execucao);

    /// The shared vehicle module that the formula titles ask for bonuses and reference dates: the one the first
    /// "Cálculo" made, or else one made here on first use, on `banco`, and shared while these steps live.
    virtual TVeiculoCompartilhado& VeiculoCompartilhado(Database& banco);

private:
    std::unique_ptr<TdmVeiculoCompartilhado> m_veiculos;
};
