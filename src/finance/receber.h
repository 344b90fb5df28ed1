#pragma once

// The receivable title (kind "CR", side "R") of one instalment of the current condition of a billed note: numbered
// by the note or by the "FATURA" counter, billed to the leasing or CDC company when the sale was financed, falling
// due by the condition's rules, worth the instalment's share of the condition less the card fee, with its share of
// the withheld taxes and, on cash basis, the workshop order's figures. It is then tied to the vehicle-proposal
// payment it stands for and to the gatehouse release.

#include "finance/escrita.h"

class TTituloReceber : public TTituloDaCondicao
{
public:
    using TTituloDaCondicao::TTituloDaCondicao;

    /// `valor` 0 takes the amount from the condition and its schedule. Failures set `Erro`.
    void Grava(double valor);
};
