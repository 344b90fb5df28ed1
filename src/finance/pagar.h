#pragma once

// The payable title (kind "CP", side "P") of one instalment of the current condition of an entry note: numbered by
// the note, its instalment raised past those the supplier already has under that number, falling due from the
// condition's base date (never before the processing date, and on a working day, when the dealership asks so),
// worth the instalment's share of the condition. A forecast note may carry the dealership's fixed instalment text.
// With accounting, the cross reference is asked before the insert and the title posted after it.

class TExecucaoIntegracao;

class TTituloPagar
{
public:
    explicit TTituloPagar(TExecucaoIntegracao& execucao) : m_execucao(execucao) {}

    /// `valor` 0 takes the amount from the condition and its schedule. Failures set `Erro`.
    void Grava(double valor, bool integraContabil);

private:
    TExecucaoIntegracao& m_execucao;
};
