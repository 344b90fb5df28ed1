#pragma once

// Cleaning, splitting, padding and converting texts. Only the conversions can fail.

#include <QStringList>

#include <optional>

namespace QELUtils {

/// Trims, and drops one leading and one trailing comma.
QString RetiraVirgulas(const QString& texto);
QString RetiraEspacos(QString texto);
QString RetiraEspacosDuplos(QString texto, bool aparar);
/// Drops the punctuation of registration numbers, postal codes and dates.
QString RetiraFormatacao(QString texto);
QString RetiraStrings(const QString& retirar, QString texto);
QString VazioParaMenosUm(const QString& texto);

int NumStr(QStringView texto, QChar caractere);
/// Overlapping matches count.
int ContaOcorrencias(const QString& texto, const QString& busca);
int ContaCampos(QStringView texto, QChar separador);
/// Fields count from 1; there is an empty text beyond the last.
QString PegaCampo(const QString& texto, int numero, QChar separador);
inline constexpr auto& PegaCampoWide = PegaCampo;
/// A trailing separator adds no empty piece.
QStringList QuebraString(const QString& texto, QChar separador);

// These three answer exactly `largura` characters, cutting a longer text at its end.

/// ">", "R" and "D" align the trimmed text to the right; anything else aligns to the left.
QString AlinhaTexto(const QString& texto, int largura, QChar alinhamento);
/// Kind "N" pads with zeros on the left, kind "A" with blanks on the right.
QString CompletaCampo(const QString& texto, QChar tipo, int largura);
QString PreencheCampo(const QString& texto, int largura, bool aEsquerda, QChar preenchimento = u' ');
/// Zeros on the left up to `digitos`; a longer text stays whole, as a nine-digit mobile number must.
QString ZeroAEsquerda(const QString& texto, int digitos);

/// "?, ?, ?": the markers of `quantos` bound values; empty for none.
QString Marcadores(qsizetype quantos);
/// The last component of a path of either kind of separator, trimmed: a file's name without its folder. Empty for a
/// path that ends in a separator, ".", or "..".
QString UltimoComponente(const QString& caminho);

/// Fills the mask's "#" places from the left; failing those, its "9" places (blank when left over) or its "0" places
/// (zero when left over) from the right.
QString AplicaMascara(const QString& valor, QString mascara);
/// Writes the value over the `lugar` characters of the mask, last character first, until either runs out.
QString PreencheDaDireita(QStringView valor, QString mascara, QChar lugar);

/// Digits, with an optional sign and decimal comma.
bool IsNumber(const QString& texto);
/// The whole number a typed text holds when it is nothing but digits (blanks around them aside), such as a note
/// number or a customer code; none for any other text, a sign included, or one too long for the type.
std::optional<qint64> SoDigitos(const QString& texto);
/// Accepts thousands separators; an empty text is 0.
double StrParaFloat(const QString& texto);
QString BoolParaStr(bool valor);
bool StrParaBool(const QString& texto);

/// The content, or the whole, of the first element of that name, also under the prefix "ns2:"; empty when there is
/// none. The name is searched as plain text, so it also matches inside a longer one.
QString PegaValorTagXML(const QString& xml, const QString& nome, bool elementoInteiro = false);

bool EhMarcaLeapFiat(const QString& marca, bool incluiFiat);

} // namespace QELUtils
