#pragma once

// Small questions about the current user and dealership. A database failure throws; a missing row reads as "no".

#include "platform/sql/database.h"

#include <map>

class TAplicacao;

class TConsultasContexto
{
public:
    explicit TConsultasContexto(TAplicacao& aplicacao) : m_aplicacao(aplicacao) {}

    /// Columns of a table keyed by company and dealership, for the current ones.
    Cursor DaRevenda(const QString& colunas, const QString& tabela) const;
    /// One such column; null without a row.
    Value ValorDaRevenda(const QString& coluna, const QString& tabela) const;

    /// These four load the context's parameters.
    void VerificaPolitica();
    void VerificaUsaPPSoJSON();
    void VerificaParametrosVeiculos();
    /// Without a row the previous values stay.
    void VerificaDataEncerramento();

    bool VerificaFordSEIS() const;
    /// Asked once per dealership.
    bool NaoUsaContabilidade();

    /// Offers to change a password that has expired or soon will, and keeps the answer in the user's data. False when
    /// there was nothing to ask.
    bool VerificaTrocaSenha();

    /// Creates the dealership's folder of web documents, and answers it relative to `DirArquivosWeb`.
    QString VerificaDiretorioWeb() const;

private:
    TAplicacao& m_aplicacao;
    std::map<std::pair<int, int>, bool> m_naoUsaContabilidade;
};
