#pragma once

// The titles that a vehicle proposal's payments were launched as before the note (an advance, a cheque, a card
// payment) are not launched again when the note is billed: they move to the note's operation, and the dispatch
// uses them. Only the payments of the proposal's final negotiation count, taken in payment order.

#include "finance/linha.h"

#include <QChar>

#include <vector>

class Database;
class TErroExecucao;
struct TPedidoIntegracaoFinanceira;

class TTitulosProposta
{
public:
    TTitulosProposta(Database& banco, const TPedidoIntegracaoFinanceira& argumentos, TErroExecucao& erro)
        : m_banco(banco), m_argumentos(argumentos), m_erro(erro)
    {}

    /// Moves the titles of the payments that match the current condition (of payment type `tipo`) to the note's
    /// operation and marks their accounting entries with the note's number. An advance already paid in full fails
    /// the run, for kind 'B'.
    void AtualizaTitulosProposta(const TLinha& condicao, QChar tipo, int numeroNota, int operacao, int contato);
    /// Loads into `formaPagamento` the cheque (`tipo` 1) or card payments of the current condition's value whose
    /// title still has that value open.
    bool BuscaPagamentoProposta(const TLinha& condicao, int tipo, int contato, std::vector<TLinha>& formaPagamento);
    /// The titles of the operation that launched the proposal's advance, a fully paid advance replaced by the
    /// receivable of its number; none when the proposal's first payment is not an advance.
    std::vector<TLinha> BuscaTitulosLancadosProposta(int contato);

private:
    Database& m_banco;
    const TPedidoIntegracaoFinanceira& m_argumentos;
    TErroExecucao& m_erro;
};
