#pragma once

// The settlement of an amount returned to a client (`valorDevolucao` of the run) against the open titles of the
// note's operation and then of the vehicle proposal behind it: each eligible title gets a return row until the
// amount is used up, and what is left becomes a new title (an advance or a payable one on an entry note, a
// receivable otherwise), of which the users named in the financial parameters are told.

#include <QDate>
#include <QString>

#include <vector>

class Database;
class TExecucaoIntegracao;
class TPassosIntegracao;
class TLinha;

class TDevolucaoTitulos
{
public:
    /// `passos` write the title of what is left to return.
    TDevolucaoTitulos(TExecucaoIntegracao& execucao, TPassosIntegracao& passos) : m_execucao(execucao), m_passos(passos)
    {}

    void LancaDevolucaoTitulos();
    /// One return row on `titulo`, of its open balance or of what is left to return when that is less.
    void GravaDevolucaoTitulo(const TLinha& titulo);
    /// Tells every user listed in `USU_ALERTA_DEVOLUCAO` of the credit.
    void AvisaCreditoDevolucao(const QString& mensagem);

private:
    void Liquida(const std::vector<TLinha>& titulos);
    void LancaRestante(QChar pagarReceber);

    TExecucaoIntegracao& m_execucao;
    TPassosIntegracao& m_passos;
};

/// One internal message to each user holding `funcao`, each on a second of its own from the processing date on.
void EnviaMensagemUsuariosFuncao(Database& banco, QDate dataAtual, int funcao, const QString& assunto,
                                 const QString& mensagem);
