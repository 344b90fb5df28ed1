#pragma once

// The joins and conditions of a document query, put together with "+" in the order in which the database is to
// follow them: from the documents of the period outwards, each table by its key.
//
// Left to itself, Firebird orders a dozen inner joins by index statistics that nothing keeps current, and then takes
// minutes over a month. It never reorders outer joins, so every join is written as one, and a required table adds a
// condition that only a matched row satisfies. The other databases recognise that as the inner join that it is.

#include <QString>

struct TClausulas
{
    TClausulas() = default;
    /// From a filter: a text that is empty or begins with " and ".
    TClausulas(QString filtro) : filtros(std::move(filtro)) {}
    TClausulas(const char* filtro) : filtros(filtro) {}

    TClausulas& operator+=(const TClausulas& outras);

    QString juncoes;
    QString filtros;
};

TClausulas operator+(TClausulas primeiras, const TClausulas& outras);

/// A table is always given with its alias, as "VEI_VEICULO VEI" or "(select ...) DOC".
QString Alias(const QString& tabela);

/// Joins a required `tabela` to the alias `com`. `colunas` is a list for `Iguais`; `condicao`
/// is a filter on the joined table.
TClausulas Junta(const QString& tabela, const QString& com, const QString& colunas, const QString& condicao = {});
/// The same for a table that need not have a matching row.
TClausulas JuntaSeHouver(const QString& tabela, const QString& com, const QString& colunas,
                         const QString& condicao = {});

/// " from ... where ...".
QString De(const QString& tabela, const TClausulas& clausulas);

/// " and A.X = B.X and A.Y = B.Z" for the columns "X, Y = Z".
QString Iguais(const QString& a, const QString& b, const QString& colunas);

/// The filters " and exists (...)" and " and not exists (...)".
QString Existe(const QString& tabela, const TClausulas& clausulas);
QString NaoExiste(const QString& tabela, const TClausulas& clausulas);
