#pragma once

// The payable title (kind "CP", side "P") of one instalment of the current condition of an entry note: numbered by
// the note, its instalment raised past those the supplier already has under that number, falling due from the
// condition's base date (never before the processing date, and on a working day, when the dealership asks so),
// worth the instalment's share of the condition. A forecast note may carry the dealership's fixed instalment text.
// With accounting, the cross reference is asked before the insert and the title posted after it.

#include "finance/execucao.h"

/// Moves the condition's counters and running totals: the instalment, the amount and withheld taxes written so far,
/// the withholding base and the vehicle text of the history.
class TTituloPagar
{
public:
    TTituloPagar(const TNotaEmEscrita& nota, Database& banco, TContadoresCondicao& contadores, TArmazemTitulos& titulos,
                 TErroExecucao& erro)
        : m_nota(nota), m_banco(banco), m_contadores(contadores), m_titulos(titulos), m_erro(erro)
    {}

    /// `valor` 0 takes the amount from the condition and its schedule. Failures set `Erro`.
    void Grava(double valor, bool integraContabil);

private:
    const TNotaEmEscrita m_nota;
    Database& m_banco;
    TContadoresCondicao& m_contadores;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
};
