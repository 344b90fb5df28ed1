#pragma once

// A vehicle note paid partly with advances the client had made earlier ('B' conditions) recorded each use as a
// payment of the advance under the note's operation. Cancelling the note gives each advance back: its payment and
// receipt go, the advance reopens under a new financial operation with the note's reference cut out of its history,
// and the accounting entry of the use moves to that operation.

#include "finance/execucao.h"

class TRestauracaoAdiantamentos
{
public:
    TRestauracaoAdiantamentos(const TNotasEmEscrita& nota, Database& banco, TArmazemTitulos& titulos,
                              TErroExecucao& erro)
        : m_nota(nota), m_banco(banco), m_titulos(titulos), m_erro(erro)
    {}

    /// For the conditions of billing operation `fatOperacao` and the payments of financial operation `operacao`.
    /// A refused statement fails the run, and the advances that follow are no longer reopened. It answers nothing:
    /// the run's error flag is what the cancellation that follows and the caller act on.
    void VerificaADCR(int fatOperacao, int operacao);

private:
    const TNotasEmEscrita m_nota;
    Database& m_banco;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
};
