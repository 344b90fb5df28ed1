#pragma once

// What a note does to its client beside the titles: an entry note (a used vehicle bought from the client) may be
// paid by settling a receivable the client still owes, and every note moves the client's purchase statistics.

#include "finance/execucao.h"

#include <QDate>

/// Pays, with the current condition's value, the receivable the note names (`USADO_CR_` columns), or else the open
/// receivable of the client (the leasing company when the sale was leased) of the condition's value and origin.
/// The receivable becomes paid in full even when the condition pays less.
class TBaixaTituloReceberUsado
{
public:
    TBaixaTituloReceberUsado(const TNotaEmEscrita& nota, Database& banco, TParametrosRevenda& parametros,
                             TArmazemTitulos& titulos, TErroExecucao& erro)
        : m_nota(nota), m_banco(banco), m_parametros(parametros), m_titulos(titulos), m_erro(erro)
    {}

    void Baixa();

private:
    const TNotaEmEscrita m_nota;
    Database& m_banco;
    TParametrosRevenda& m_parametros;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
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
