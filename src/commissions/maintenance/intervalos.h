#pragma once

// Periods and absences are spans of whole days, first and last included. Two periods never share a day, or documents
// could be paid twice; nor do two absences of one seller. One query finds every stored span that shares a day with
// the new one, whatever its length, and a failed query refuses the new span rather than let it through.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Database;

struct TIntervalo
{
    QDate inicio;
    QDate fim;
};

/// The warning that refuses the span beside those it shares days with; empty when it may be stored.
QString AvisoDeIntervalo(const TIntervalo& novo, const std::vector<TIntervalo>& cruzados);

/// The periods, but `exceto`, that share a day with the span.
std::vector<TIntervalo> PeriodosCruzados(Database& banco, const TIntervalo& intervalo, std::optional<int> exceto);
/// The user's absences, but the stored one being changed, that share a day with the span.
std::vector<TIntervalo> AusenciasCruzadas(Database& banco, int usuario, const TIntervalo& intervalo,
                                          std::optional<TIntervalo> exceto);
