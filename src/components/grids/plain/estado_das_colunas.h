#pragma once

// The columns of one plain grid as one user left them, in GER_USUARIO_GRID.

#include "platform/sql/database.h"

struct ColunaDaGrade
{
    QString campo;
    QString titulo;
    int largura = 0;
};

struct ColunasDaGrade
{
    /// From left to right.
    QList<ColunaDaGrade> colunas;
    /// How many of them do not scroll.
    int congeladas = 0;

    /// -1 when there is none.
    int IndexOf(const QString& campo) const;
};

class EstadoDasColunas
{
public:
    EstadoDasColunas(Database& banco, int usuario, const QString& form, const QString& grade);

    /// Applies what is stored; a row for a field that the grid no longer has is passed over.
    void Le(ColunasDaGrade& estado) const;
    /// All or nothing.
    void Grava(const ColunasDaGrade& estado) const;
    void Apaga() const;

private:
    Database& m_banco;
    QString m_grade;
    Parameters m_chave;
};
