#pragma once

// The reversals of a cancellation: the returns that a cancelled return note recorded, the advance payments of a
// cancelled note's advance conditions, and, when a return note is cancelled, the returned amounts and on-account
// payments of the returned note's titles, up to an amount to restore that the caller carries from title to title.
// Each recomputes the status of the title it touched; every statement runs in its own guard.

#include "finance/execucao.h"

#include <QString>

#include <vector>

/// An advance whose payment was taken away (its key bound as `ChaveTitulo` asks): partly paid while other payments
/// still hold part of it, otherwise open.
QString StatusAdiantamentoRestante(Database& banco, const class Parameters& adiantamento);

class TEstornos
{
public:
    /// `condicoes` are the run's conditions as loaded.
    TEstornos(const TNotasEmEscrita& nota, const std::vector<TLinha>& condicoes, Database& banco, TErroExecucao& erro)
        : m_nota(nota), m_condicoes(condicoes), m_banco(banco), m_erro(erro)
    {}

    void EstornaDevolucoesOperacao(int operacao);
    /// For the run's 'A' and 'B' conditions, on the note's date.
    void EstornaAdiantamentosCondicao(int operacao);
    /// Of the title `titulo` (a loaded title row); `acumulado` is raised by what was visited.
    void EstornaDevolucoesTitulo(const TLinha& titulo, double total, double& acumulado);
    void EstornaPagamentosPorConta(const TLinha& titulo, double total, double& acumulado);

private:
    void Executa(const QString& sql, const class Parameters& parametros);
    /// The title's payments, or its returns, summed and rounded to cents.
    double Soma(const TLinha& titulo, const QString& sql);
    void AtualizaStatus(const TLinha& titulo, const QString& status);

    const TNotasEmEscrita m_nota;
    const std::vector<TLinha>& m_condicoes;
    Database& m_banco;
    TErroExecucao& m_erro;
};
