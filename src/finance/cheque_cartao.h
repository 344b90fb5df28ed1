#pragma once

// The receivable titles of conditions paid by cheque or by card. A pre-dated cheque is one title (kind "CH")
// numbered by the cheque, with its bank details; its instalment starts at "00" and passes over those the client
// already has under that number. A card condition is one title (kind "CT") per card instalment, all under the
// client's next card number, each with its value and its share of the administration fee; a payment made through
// the QR payment service takes the bank, condition and fee of its item.

#include "finance/escrita.h"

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
