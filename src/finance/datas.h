#pragma once

// The date rules of the titles, free of the database: due dates of costing-formula lines, the month step of special
// conditions, instalment due dates and the reading of the dealership's calendar. What the calendar holds for a day
// comes in as its `TIPO_DA_DATA`, absent when the day has no row.

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace Financeiro {

/// "N" is a working day; "1", "2", "F" and any other kind are not. A day without a row is a working day from Monday
/// to Friday.
bool EhDiaUtil(const std::optional<QString>& tipoDaData, QDate data);

/// So many working days after `base`, counting only the days that `ehDiaUtil` accepts; `base` itself for 0 or fewer.
QDate SomaDiasUteis(QDate base, int dias, const std::function<bool(QDate)>& ehDiaUtil);

/// A formula line's due date. "S": day `dias` (the day of `data` when 0 or less) of the next month; "C": the same in
/// `data`'s month; both limited to the month's last day. Any other kind: `dias` days after `data`.
QDate CalculaVencimentoFormula(const QString& tipoVencimento, int dias, QDate data);

/// The same day of the next month, except that January gives February 1. A day the next month lacks becomes its last
/// day: the callers keep only the year and the month.
QDateTime SomaMesNaData(const QDateTime& data);

/// The first instalment falls due on the entry date, the others `quantidadeDias` after it.
QDate RetornaDataSePrimeiraParcela(bool primeiraParcela, QDate dataEntradaSaida, int quantidadeDias);

/// 0 a working day or a day without a row, 1 a holiday ("F") other than a Sunday, 2 a weekend day.
int TipoDiaCalendario(const std::optional<QString>& tipoDaData, QDate data);
/// The days to add to leave the day that `TipoDiaCalendario` classed: 1 past a holiday or a Sunday, 2 past a Saturday.
int DiasParaSairDoFeriado(int tipoDia, QDate data);

} // namespace Financeiro
