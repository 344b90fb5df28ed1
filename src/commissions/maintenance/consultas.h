#pragma once

// The searches of the maintenance windows. Every list that a filter holds is parsed into typed keys (rules/lists.h)
// before it reaches the query, and single values are bound.

#include "platform/data/dataset.h"

#include <QDate>

#include <optional>

struct TFiltroFormulas
{
    /// Comma lists: rule codes, dealerships ("1.1,1.2"), one formula's key ("1.1.3").
    QString regras;
    QString revendas;
    QString formula;
    /// Matches a whole item of the formula's seller list, so that 5 finds neither 15 nor 52.
    std::optional<int> vendedor;
};

/// Reopens the formulas.
void ProcuraFormulas(Dataset& comissoes, const TFiltroFormulas& filtro);

struct TFiltroFerias
{
    /// Comma list of users.
    QString usuarios;
    /// Every absence that shares a day with the span, when both are set.
    QDate inicio;
    QDate fim;
};

/// Reopens the absences, each with `NOME_USUARIO`, the user's name where he sells for that dealership.
void ProcuraFerias(Dataset& ferias, const TFiltroFerias& filtro, int empresa, int revenda);

struct TFiltroMovimentos
{
    /// Comma lists of dealerships and of users.
    QString revendas;
    QString usuarios;
    std::optional<int> periodo;
    /// One of the codes of `tiposDeMovimento`.
    QString tipo;
};

struct TTipoMovimento
{
    const char* codigo;
    /// As the maintenance offers it, and as the search shows it.
    const char* opcao;
    const char* rotulo;
};

inline constexpr TTipoMovimento tiposDeMovimento[] = {
    {"SMD", "Nota Individual/Equipe SMD", "Nota Individual/Equipe SMD"},
    {"CSI", "CSI Pós Venda ", "Nota CSI Pós Venda"},
    {"OBJ", "Objetivo Mecânico", "Objetivo Mecânico"},
    {"BON", "Bônus", "Bônus"},
    {"REP", "Reparo Correto 1ª vez", "Reparo Correto 1ª vez"},
};

/// Reopens the read-only consult of extra movements, with `DES_PERIODO`, `DES_TIPO_OPERACAO` and `NOME_USUARIO`.
void ProcuraMovimentos(Dataset& consulta, const TFiltroMovimentos& filtro);
