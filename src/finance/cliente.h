#pragma once

// What a note does to its client beside the titles: an entry note (a used vehicle bought from the client) may be
// paid by settling a receivable the client still owes, and every note moves the client's purchase statistics.

#include <QDate>

class Database;
class TExecucaoIntegracao;
class TLinha;
struct TTotaisExecucao;

/// Pays, with the current condition's value, the receivable the note names (`USADO_CR_` columns), or else the open
/// receivable of the client (the leasing company when the sale was leased) of the condition's value and origin.
/// The receivable becomes paid in full even when the condition pays less.
class TBaixaTituloReceberUsado
{
public:
    explicit TBaixaTituloReceberUsado(TExecucaoIntegracao& execucao) : m_execucao(execucao) {}

    void Baixa();

private:
    TExecucaoIntegracao& m_execucao;
};

/// A normal sale keeps the client's first, largest and last invoice and last purchase; any other note moves only the
/// date of the last movement. Statistics never fail a run: a refused update is left as it is.
class TEstatisticaCliente
{
public:
    TEstatisticaCliente(Database& banco, const TLinha& nota, const TTotaisExecucao& totais)
        : m_banco(banco), m_nota(nota), m_totais(totais)
    {}

    void Atualiza(int cliente, QDate data);

private:
    Database& m_banco;
    const TLinha& m_nota;
    const TTotaisExecucao& m_totais;
};
