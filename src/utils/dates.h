#pragma once

// Calendar arithmetic. A year-month text ("Am") is "yyyymm" and a date text "dd/mm/yyyy"; one that does not convert
// throws `ConversionError`.

#include <QDateTime>

namespace QELUtils {

/// The first day of the month. Whatever follows "yyyymm" is ignored.
QDate AmPData(const QString& anoMes);
QString DataPAm(QDate data);
/// The date as the number yyyymmdd.
int DmaPAmd(const QString& data);
/// "mm/yyyy".
QString AmPMesAno(const QString& anoMes);

/// A day that the new month lacks becomes its last.
QDate SomaMes(QDate data, int meses);
QDate SomaAno(QDate data, int anos);
QString SomaMesAnoMes(const QString& anoMes, int meses);
/// Calendar months from `inicio` to `fim`, whatever the days.
int DifMes(QDate fim, QDate inicio);

bool IsDate(const QString& texto);
int Ano(QDate data);
int Mes(QDate data);
/// A day number that is a multiple of 7 on Saturdays.
int Juliano(QDate data);
/// Language 1 is Portuguese, 2 Spanish.
QString DiaDaSemana(int idioma, QDate data);

QDate PrimeiroDiaMes(QDate data);
inline constexpr auto& PrimeiroDiaTdt = PrimeiroDiaMes;
QDate UltimoDiaTdt(QDate data);
QString UltimoDiaStr(const QString& data);

/// The format only tells whether the year or the day comes first. A text that does not convert gives the current time.
QDateTime ConverteDataHoraXML(const QString& texto, const QString& formato = "yyyy/mm/dd hh:nn:ss");

/// Per month of 30 days, rounded half to even. Less than a month, or no start date, counts as one month.
int CalculaMediaMensal(int quantidade, QDate inicio, QDate fim);

} // namespace QELUtils
