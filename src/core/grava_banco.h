#pragma once

// Carries out a JSON request to write or delete rows of one table. The request comes from outside: its table and key
// names must be plain identifiers, and its values are bound.

#include <QString>

class Database;
class Dataset;

enum class TCopiaCampos {
    /// Members that the table lacks are passed over.
    PorNome,
    /// The members are the table's columns, in its order.
    PorPosicao
};

/// Writes all the rows or, throwing the database's message, none. Each row passes through `registro`.
void GravaPedido(Database& banco, const QString& json, Dataset& registro, TCopiaCampos copia);
