#pragma once

// Advances (kind "AD"): money a client paid before the sale, which a note's advance condition then uses up, or
// money the dealership owes the client, which a negative condition creates. The advance that pays a condition is
// looked for in the workshop order's payment forms, the workshop service's and the vehicle proposal's payments.
// An advance's open balance is its value less its payments and its returns; a payment above it fails the run, and
// the advance's row is locked before its balance is read, so that two notes cannot spend the same money.

#include "finance/passos.h"

class Cursor;
class TExecucaoIntegracao;

/// Why a payment larger than its advance's open balance is refused.
inline constexpr const char* SaldoMenorAdiantamento =
    "[Erro 2639] Adiantamento possui saldo menor que o valor do pagamento.";

class TAdiantamentos
{
public:
    explicit TAdiantamentos(TExecucaoIntegracao& execucao) : m_execucao(execucao) {}

    /// Loads the advance's TITULO, DUPLICATA, REVENDA_TITULO and CLIENTE into `formaPagamento`.
    bool BuscaAdiantamentoPagamento(int nroDias, int condicao, int contato);
    bool BuscaAdiantamentoOS(const QString& tipoOS, int nroDias, int condicao, int contato);
    /// The payment of the advance in `formaPagamento` by the current condition. `condicao` -1 for none.
    void GravaPagamentoAD(bool integraContabil, int condicao, int revendaTitulo, int operacao);
    /// A new advance of the current condition's absolute value, on side `pagarReceber`.
    TTituloGravado GravaTituloAD(const QString& pagarReceber, bool integraContabil);

private:
    /// Keeps the rows found; true when there are any.
    bool Encontrou(Cursor& linhas);

    TExecucaoIntegracao& m_execucao;
};
