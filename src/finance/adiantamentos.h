#pragma once

// Advances (kind "AD"): money a client paid before the sale, which a note's advance condition then uses up, or
// money the dealership owes the client, which a negative condition creates. The advance that pays a condition is
// looked for in the workshop order's payment forms, the workshop service's and the vehicle proposal's payments.
// An advance's open balance is its value less its payments and its returns; a payment above it fails the run, and
// the advance's row is locked before its balance is read, so that two notes cannot spend the same money.

#include "finance/execucao.h"
#include "finance/passos.h"

/// Why a payment larger than its advance's open balance is refused.
inline constexpr const char* SaldoMenorAdiantamento =
    "[Erro 2639] Adiantamento possui saldo menor que o valor do pagamento.";

/// Every operation reads the note and its current condition, and may fail the run.
class TAdiantamentos
{
public:
    TAdiantamentos(const TNotaEmEscrita& nota, Database& banco, TArmazemTitulos& titulos, TErroExecucao& erro)
        : m_nota(nota), m_banco(banco), m_titulos(titulos), m_erro(erro)
    {}

    /// Loads the advance's TITULO, DUPLICATA, REVENDA_TITULO and CLIENTE into `formaPagamento`.
    bool BuscaAdiantamentoPagamento(int nroDias, int condicao, int contato, std::vector<TLinha>& formaPagamento);
    bool BuscaAdiantamentoOS(const QString& tipoOS, int nroDias, int condicao, int contato,
                             std::vector<TLinha>& formaPagamento);
    /// The payment of the advance in `formaPagamento` by the current condition. `condicao` -1 for none.
    void GravaPagamentoAD(const std::vector<TLinha>& formaPagamento, bool integraContabil, int condicao,
                          int revendaTitulo, int operacao);
    /// A new advance of the current condition's absolute value, on side `pagarReceber`; its history's vehicle text
    /// is kept in `contadores`.
    TTituloGravado GravaTituloAD(TParametrosRevenda& parametros, TContadoresCondicao& contadores,
                                 const QString& pagarReceber, bool integraContabil);

private:
    const TNotaEmEscrita m_nota;
    Database& m_banco;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
};
