#pragma once

// Which columns the payroll file carries, and how. The rows of `MCC_LAYOUT_ARQUIVO` are a fixed catalogue: they are
// never added or deleted, only chosen, ordered and sized. Two copies of the catalogue stand behind the two lists, the
// fields still available and those chosen; what is saved comes from the chosen copy, all rows or none.

#include "platform/data/dataset.h"

class Database;

#include <vector>

/// The width and decimals are written as typed; only what the file cannot hold is refused. A line of the file is built
/// whole in memory, and a text of the 32-bit program holds at most this many characters.
inline constexpr qint64 MaiorLinhaLayout = (qint64(1) << 30) - 32;

/// A field as the file takes it: one of width 0 or less is left out of the file, and negative decimals count as 0.
struct TMedidaLayout
{
    QString campo;
    QString tipo;
    int tamanho = 0;
    int decimais = 0;
};

/// Why the file cannot hold the layout's fields; empty when it can.
QString AvisoDeLayout(const std::vector<TMedidaLayout>& campos);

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
