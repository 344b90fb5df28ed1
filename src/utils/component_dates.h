#pragma once

// The month picker's calendar arithmetic, which treats month ends differently from `QELUtils::SomaMes`.

#include <QDateTime>

namespace ZavorUtilsComponentes {

/// By the Gregorian rule alone, so that year 0 is a leap year.
bool EhAnoBissexto(int ano);
/// 0 for a month outside 1 to 12.
int QtdDiasMes(int mes, int ano);

/// Backwards, a month's end stays a month's end (30 April less one month is 31 March); forwards it does not.
/// Throws outside the years 1 to 9999.
QDate SomaMeses(int meses, QDate data);
QDateTime SomaMeses(int meses, const QDateTime& momento);
QDate SomaAnos(int anos, QDate data);

/// A year below 100 is completed to one from 1950 to 2049.
int AnoDaData(QDate data);

} // namespace ZavorUtilsComponentes
