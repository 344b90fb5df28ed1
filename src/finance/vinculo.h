#pragma once

// The tie between a receivable title and the vehicle-proposal payment (VEI_PAGAMENTO of the final negotiation) it
// stands for, and the two offsets that a normal sale then makes: a used vehicle taken in pays its open receivable
// with the open payable of its purchase (two mirror payments, each naming the other), and an aggregated discount
// pays off its receivable. Each offset run is one new financial operation, posted to accounting.

#include "finance/titulos.h"

#include <QDate>

class TExecucaoIntegracao;

struct TPedidoVinculo
{
    int empresa = 0;
    int revenda = 0;
    int contato = 0;
    /// The note's operation, which finds the note of the offsets.
    int operacao = 0;
    TChaveTitulo titulo;
    int condicao = 0;
    double valor = 0;
    QDate vencimento;
    /// 'N' ties the title; any other letter clears the tie.
    QChar modo = 'N';
};

class TVinculoPagamentoVeiculo
{
public:
    explicit TVinculoPagamentoVeiculo(TExecucaoIntegracao& execucao) : m_execucao(execucao) {}

    /// For the run's current condition. False when the run has failed.
    bool VinculaTituloPagamentoVeiculo(const TPedidoVinculo& pedido);
    void BaixaAvaliacaoUsado(int empresa, int revenda, int operacao);
    void BaixaDescontoAgregado(int empresa, int revenda, int operacao);

private:
    bool VendaNormal() const;

    TExecucaoIntegracao& m_execucao;
};
