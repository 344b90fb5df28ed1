#pragma once

// Cancelling a billed note undoes, title by title, what its integration wrote under the note's financial operation:
// a cash title gets its reversing one, a title with payments stops the cancellation, cheque and card titles move to
// an operation of their own, payable and cheque titles are deleted with what hangs on them, and the others are
// cancelled, or settled as a return for the part of them that other notes still bill. A return note's cancellation
// then gives the returned note's titles back what the return took from them.
//
// Every statement runs in its own guard: a refused one fails the run and the next statement still runs.

#include "finance/linha.h"

#include <QString>

#include <vector>

class Parameters;
class TExecucaoIntegracao;
class TPassosIntegracao;

class TCancelamentoFinanceiro
{
public:
    /// `passos` write the title that a return settlement leaves over.
    TCancelamentoFinanceiro(TExecucaoIntegracao& execucao, TPassosIntegracao& passos)
        : m_execucao(execucao), m_passos(passos)
    {}

    void CancelaFinanceiroNota();

    /// The titles of the operation (every one when `titulo` is -1, else the one keyed by `titulo`, `duplicata` and
    /// `tipo`); `modo` 'D' falls back on the operation's payments for a condition returned automatically. A fully
    /// paid advance that a receivable of its proposal stands for is loaded as that receivable. False when the
    /// query found nothing.
    bool CarregaTitulosLancados(int operacao, qint64 titulo, const QString& duplicata, const QString& tipo, QChar modo,
                                std::vector<TLinha>& titulos);
    /// Whether the dealership returns automatically: true unless set to anything but "S".
    bool BuscaDevolucaoAutomatica();
    /// Whether the title has payments, counted in cents.
    bool TituloPossuiPagamentos(const TLinha& titulo);
    /// `usuario` -1 leaves the operation's user as it is; `operacaoBasePcc` frees the titles it served as base of.
    void CancelaTitulo(const TLinha& titulo, int usuario, int operacaoBasePcc);
    void ExcluiTituloDependencias(const TLinha& titulo);

private:
    /// Runs a statement in its own guard.
    void Executa(const QString& sql, const Parameters& parametros);
    void CancelaTitulos(const std::vector<TLinha>& titulos, bool devolucao);
    void PosicionaCondicao(const TLinha& titulo);
    void RestauraNotaDevolvida();

    TExecucaoIntegracao& m_execucao;
    TPassosIntegracao& m_passos;
    bool m_pccRegimeCaixa = false;
};
