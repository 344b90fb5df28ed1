#pragma once

#include <QString>

#include <vector>

/// How a search dialog shows one field of a query: `{"Valor", 12, "#,##0.00"}`.
struct TCamposColumn
{
    /// The caption, which is also the column's name; accents and case do not count in names.
    QString Titulo;
    /// In characters; 0 fits the contents.
    int Tamanho = 0;
    /// A number pattern, which makes the column a floating-point one.
    QString Mascara;
    /// For the code edit: the first column so marked holds the code.
    bool CampoChave = false;
};

/// In the order of the query's fields. A field beyond the last goes by its own name.
using TCamposColumns = std::vector<TCamposColumn>;
