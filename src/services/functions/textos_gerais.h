#pragma once

// Stateless text routines of the general functions: the masking of a customer's name and a vehicle's plate that the
// data-protection law asks for, the chassis (VIN) check, the brand digit of a dealer number (DN), and small helpers
// for delimited lines, invoice numbers, dates written year first and substitutions.

#include <QDateTime>
#include <QFont>
#include <QSize>
#include <QString>

namespace TextosGerais {

/// "AUDI" keeps the first word and masks the letters and digits after it up to the third "*"; "MBB" keeps the first
/// word and the initial of the last one ("AAAA C."); any other brand keeps the first word alone.
QString AjustaNomeClienteLGPD(const QString& pNome, const QString& sLcMarca);
/// All but the last four characters become "*".
QString AjustaPlacaLGPD(const QString& Placa);
/// Ignoring case.
int ContaCaracter(QChar caracter, const QString& texto);
QString CompletaCaracter(const QString& texto, int quantidade, QChar caracter);
/// 0 valid or not checked (brand types "Q" and "T"), 2 not 17 characters, 3 a forbidden character.
int ChassiValido(const QString& chassi, const QString& tipoMarca);
/// Leading zeros dropped, then a leading brand digit 7 or 8. Throws `ConversionError` for a text that is not a number.
QString ExtraiDigito7DoNumeroDN(const QString& sPfNumeroDN);
/// "7" in front for the table "CHR_PARAMETROS", "8" for "LEAPMOTOR".
QString IncluiDigito7NoNumeroDN(const QString& sPfNumeroDN, const QString& sPfTabela);
/// Fields count from 1, with their points dropped; empty beyond the last.
QString BuscaValorCampo(const QString& LinhaArq, QChar Separador, int Campo);
/// The last nine characters of a number of ten or more.
QString DefineNumeroNota(const QString& sPfNumeroNF);
/// "yyyy-mm-dd", each part that is not a number read as 1980, 1 and 1. Throws `ConversionError` for an impossible date.
QDateTime StrParaData(const QString& pTexto);
/// Case-sensitive, left to right, without overlaps.
QString ReplaceString(const QString& Value, const QString& Search, const QString& Replace);

/// The width of the letters "A" to "Z" and "a" to "z" drawn in the font, divided by 52, and their height: what a
/// dialogue that sizes itself by its text takes for one character.
QSize LarguraMediaCaractere(const QFont& fonte);

} // namespace TextosGerais
