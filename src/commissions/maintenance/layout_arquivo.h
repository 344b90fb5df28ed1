#pragma once

// Which columns the payroll file carries, and how. The rows of `MCC_LAYOUT_ARQUIVO` are a fixed catalogue: they are
// never added or deleted, only chosen, ordered and sized. Two copies of the catalogue stand behind the two lists, the
// fields still available and those chosen; what is saved comes from the chosen copy, all rows or none.

#include "platform/data/dataset.h"

class Database;

/// A field as typed: one of width 0 or less is left out of the file, and negative decimals count as 0.
struct TMedidaLayout
{
    QString campo;
    QString tipo;
    qint64 tamanho = 0;
    qint64 decimais = 0;
};

/// The width and decimals are written as typed; this tells why the stored columns or the file cannot hold the field,
/// and is empty when they can.
QString AvisoDeCampoLayout(const TMedidaLayout& campo);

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
