#pragma once

// A formula is a group of sellers of one dealership, linked to the rules that pay them. In each period it is either
// still to calculate or paid.

#include <QDate>
#include <QString>

#include <compare>
#include <optional>
#include <vector>

class Database;

/// Both days belong to the period.
struct TPeriodo
{
    int codigo = 0;
    QDate inicio;
    QDate fim;
};

struct TChaveFormula
{
    int empresa = 0;
    int revenda = 0;
    int codComissao = 0;

    auto operator<=>(const TChaveFormula&) const = default;
};

struct TFormula
{
    TChaveFormula chave;
    /// Its first 40 characters.
    QString descricao;
    /// Paid weekly rest is computed over each rule's commission...
    bool calcDsr = false;
    /// ...and taken as contained in it, instead of being paid on top.
    bool dsrEmbutido = false;
    /// In the period of its list.
    bool paga = false;

    /// "C" to calculate, "R" paid.
    QString TipoCalculo() const { return paga ? "R" : "C"; }
    QString DesTipoCalculo() const { return paga ? "Comissão Paga" : "Calcular Período"; }
};

/// The formulas that a user may see, in key order, with the period that their state refers to.
struct TListaFormulas
{
    TPeriodo periodo;
    std::vector<TFormula> formulas;
};

std::optional<TPeriodo> BuscaDatasPeriodo(Database& banco, int codPeriodo);

/// The formulas of the user's dealerships, less those whose sellers he may not see. User 0 sees all.
TListaFormulas CarregaFormulas(Database& banco, const TPeriodo& periodo, int usuario);
