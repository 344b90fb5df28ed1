#pragma once

// The receivable titles of conditions paid by cheque or by card. A pre-dated cheque is one title (kind "CH")
// numbered by the cheque, with its bank details; its instalment starts at "00" and passes over those the client
// already has under that number. A card condition is one title (kind "CT") per card instalment, all under the
// client's next card number, each with its value and its share of the administration fee; a payment made through
// the QR payment service takes the bank, condition and fee of its item.

#include "finance/execucao.h"

/// What a cheque and a card title read and change: the note and its condition are read; the condition's counters
/// (the instalment, the withholding base, the card number and fee, the vehicle text of the history), the title store
/// and the error change.
class TTituloDaCondicao
{
public:
    TTituloDaCondicao(const TNotaEmEscrita& nota, Database& banco, TParametrosRevenda& parametros,
                      TContadoresCondicao& contadores, TArmazemTitulos& titulos, TErroExecucao& erro)
        : m_nota(nota),
          m_banco(banco),
          m_parametros(parametros),
          m_contadores(contadores),
          m_titulos(titulos),
          m_erro(erro)
    {}

protected:
    /// What a cheque and a card title share.
    TTitulo Titulo(const TChaveTitulo& chave, double valor);
    void Portaria(const TTitulo& titulo);

    const TNotaEmEscrita m_nota;
    Database& m_banco;
    TParametrosRevenda& m_parametros;
    TContadoresCondicao& m_contadores;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
};

class TTituloCheque : public TTituloDaCondicao
{
public:
    using TTituloDaCondicao::TTituloDaCondicao;

    void Grava();
};

class TTituloCartao : public TTituloDaCondicao
{
public:
    using TTituloDaCondicao::TTituloDaCondicao;

    /// The run's current card instalment (`parcelasProcessadasCartao`, from 1).
    void Grava();
};
