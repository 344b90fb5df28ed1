#pragma once

// The tie between a receivable title and the vehicle-proposal payment (VEI_PAGAMENTO of the final negotiation) it
// stands for, and the two offsets that a normal sale then makes: a used vehicle taken in pays its open receivable
// with the open payable of its purchase (two mirror payments, each naming the other), and an aggregated discount
// pays off its receivable. Each offset run is one new financial operation, posted to accounting.

#include "finance/titulos.h"

#include <QDate>

class Database;
class TArmazemTitulos;
class TErroExecucao;
class TLinha;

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

/// The offsets are paid and their titles changed on `dataAtual`, the processing date.
class TVinculoPagamentoVeiculo
{
public:
    TVinculoPagamentoVeiculo(Database& banco, TArmazemTitulos& titulos, TErroExecucao& erro, QDate dataAtual)
        : m_banco(banco), m_titulos(titulos), m_erro(erro), m_dataAtual(dataAtual)
    {}

    /// For the note's condition `condicao`. False when the run has failed.
    bool VinculaTituloPagamentoVeiculo(const TLinha& nota, const TLinha& condicao, const TPedidoVinculo& pedido);
    void BaixaAvaliacaoUsado(const TLinha& nota, int empresa, int revenda, int operacao);
    void BaixaDescontoAgregado(const TLinha& nota, int empresa, int revenda, int operacao);

private:
    Database& m_banco;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
    const QDate m_dataAtual;
};
