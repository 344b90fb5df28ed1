#pragma once

// The key of a fiscal note, as the billing operations address it.

#include "platform/sql/database.h"

struct TChaveNotaFaturamento
{
    int empresa = 0;
    int revenda = 0;
    qint64 numero = 0;
    QString serie;
    QString tipoTransacao;
    int contador = 0;

    /// Binds ":EMPRESA", ":REVENDA", ":NUMERO_NOTA_FISCAL", ":SERIE_NOTA_FISCAL", ":TIPO_TRANSACAO" and ":CONTADOR".
    Parameters Parametros() const
    {
        return Parameters::Named({{"EMPRESA", empresa},
                                  {"REVENDA", revenda},
                                  {"NUMERO_NOTA_FISCAL", numero},
                                  {"SERIE_NOTA_FISCAL", serie},
                                  {"TIPO_TRANSACAO", tipoTransacao},
                                  {"CONTADOR", contador}});
    }
};

/// The conditions that find the note's rows in a table of alias `tabela`.
inline QString FiltroNota(const QString& tabela)
{
    return QString(" %1.EMPRESA = :EMPRESA and %1.REVENDA = :REVENDA and %1.NUMERO_NOTA_FISCAL = :NUMERO_NOTA_FISCAL"
                   " and %1.SERIE_NOTA_FISCAL = :SERIE_NOTA_FISCAL and %1.TIPO_TRANSACAO = :TIPO_TRANSACAO"
                   " and %1.CONTADOR = :CONTADOR")
        .arg(tabela);
}

/// Joins the lines of table `linhas`, alias `alias`, to the note of alias "C".
inline QString JuntaLinhas(const QString& linhas, const QString& alias)
{
    return QString(" join %1 %2 on %2.EMPRESA = C.EMPRESA and %2.REVENDA = C.REVENDA"
                   " and %2.NUMERO_NOTA_FISCAL = C.NUMERO_NOTA_FISCAL and %2.SERIE_NOTA_FISCAL = C.SERIE_NOTA_FISCAL"
                   " and %2.TIPO_TRANSACAO = C.TIPO_TRANSACAO and %2.CONTADOR = C.CONTADOR")
        .arg(linhas, alias);
}
