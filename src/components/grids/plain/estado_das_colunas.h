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

/// One stored row.
struct ColunaGravada
{
    QString grade;
    QString campo;
    QString titulo;
    int largura = 0;
    bool fixo = false;
    int posicao = 0;
};

class EstadoDasColunas
{
public:
    /// Of every grid of the window, by grid and position.
    static QList<ColunaGravada> LeForm(Database& banco, int usuario, const QString& form);
    /// Whether the stored title replaces the grid's own: a blank one does not, nor one that the program writes.
    static bool TituloVale(const QString& grade, const ColunaGravada& linha);
    /// Applies the rows of `grade`, out of rows of any grids, in their order.
    static void Aplica(const QList<ColunaGravada>& linhas, const QString& grade, ColunasDaGrade& estado);

    EstadoDasColunas(Database& banco, int usuario, const QString& form, const QString& grade);

    /// Applies what is stored; a row for a field that the grid no longer has is passed over.
    void Le(ColunasDaGrade& estado) const;
    /// All or nothing.
    void Grava(const ColunasDaGrade& estado) const;
    void Apaga() const;
    /// The rows of `estado` over none: the second step of `Grava`, in the caller's transaction.
    void Inclui(const ColunasDaGrade& estado) const;
    /// What `Apaga` runs, its values written in, for an error report.
    QString TextoApaga() const;
    /// What `Inclui` runs for each column.
    static QString TextoInclui();

private:
    Database& m_banco;
    QString m_grade;
    Parameters m_chave;
};
