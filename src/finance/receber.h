#pragma once

// The receivable title (kind "CR", side "R") of one instalment of the current condition of a billed note: numbered
// by the note or by the "FATURA" counter, billed to the leasing or CDC company when the sale was financed, falling
// due by the condition's rules, worth the instalment's share of the condition less the card fee, with its share of
// the withheld taxes and, on cash basis, the workshop order's figures. It is then tied to the vehicle-proposal
// payment it stands for and to the gatehouse release.

#include "finance/execucao.h"

/// Moves the condition's counters and running totals: the instalment, the invoice number, the amount and withheld
/// taxes written so far, the withholding base.
class TTituloReceber
{
public:
    TTituloReceber(const TNotaEmEscrita& nota, Database& banco, TParametrosRevenda& parametros,
                   TContadoresCondicao& contadores, TArmazemTitulos& titulos, TErroExecucao& erro)
        : m_nota(nota),
          m_banco(banco),
          m_parametros(parametros),
          m_contadores(contadores),
          m_titulos(titulos),
          m_erro(erro)
    {}

    /// `valor` 0 takes the amount from the condition and its schedule. Failures set `Erro`.
    void Grava(double valor);

private:
    const TNotaEmEscrita m_nota;
    Database& m_banco;
    TParametrosRevenda& m_parametros;
    TContadoresCondicao& m_contadores;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
};
