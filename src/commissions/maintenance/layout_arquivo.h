#pragma once

// Which columns the payroll file carries, and how. The rows of `MCC_LAYOUT_ARQUIVO` are a fixed catalogue: they are
// never added or deleted, only chosen, ordered and sized. Two copies of the catalogue stand behind the two lists, the
// fields still available and those chosen; what is saved comes from the chosen copy, all rows or none.

#include "platform/data/dataset.h"

class Database;

/// A payroll field wider than this, or with more decimals, is a typing mistake that would write huge lines.
inline constexpr int MaiorTamanhoLayout = 255;
inline constexpr int MaisDecimaisLayout = 9;

/// Why a field of the layout cannot be written with that width and decimals; empty when it can.
QString AvisoDeCampoLayout(const QString& campo, int tamanho, int decimais);

class TLayoutArquivo
{
public:
    explicit TLayoutArquivo(Database& banco);

    /// Reads the catalogue into both copies.
    void Abre();
    /// Between the copies, by `COD_CAMPO`; an unknown code does nothing.
    void Seleciona(int campo);
    void Remove(int campo);
    /// Writes every row in one transaction. A failure, or a chosen field out of bounds, throws and leaves the table
    /// as it was.
    void Grava();

    /// Shows the fields not chosen.
    Dataset cdsDisponiveis;
    /// Shows the chosen fields, by `ORDEM`.
    Dataset cdsSelecionados;

private:
    void Marca(int campo, const QString& selecionado);

    Database& m_banco;
};
