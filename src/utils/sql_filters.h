#pragma once

// Turns the lists that users pick into conditions to place after "where" or "and". No value can change what the
// statement does: it is quoted, or it must be a number, else `ConversionError` is thrown. Column names are the
// caller's own. Long lists are cut into several, since databases limit the size of one.

#include "platform/sql/dialect.h"

#include <QStringList>

namespace QELUtils {

/// A complete date expression; no quotes are to be added.
QString DataPSql(DatabaseKind banco, QDate data);
QString DataHoraPSql(DatabaseKind banco, const QDateTime& momento);
/// A text literal, its apostrophes doubled.
QString TextoPSql(QString texto);

/// A literal followed by ","; "NULL," for an empty value. Types: "A" text, "D" date, "F" Brazilian decimal, "N" number.
QString FormataValorSQL(const QString& valor, const QString& tipo, DatabaseKind banco);

/// `lista` is separated by commas. An empty list of unquoted values gives an empty text. With `comAspas` a value may
/// come wrapped in apostrophes; an apostrophe within it is kept.
QString MontaSQLIn(const QString& coluna, const QString& lista, int tamanhoBloco, bool comAspas);
/// `operador` is "in" or "not in".
QString MontaSQLInOperador(const QString& coluna, const QString& lista, const QString& operador, int tamanhoBloco,
                           bool comAspas);

/// For a list of keys such as "1.2,1.3" over `campos` such as "EMPRESA;CATEGORIA". `formato` tells the text columns
/// from the numbers ("N;S"); without it, a double quote in a column's name or an apostrophe in a value marks a text.
/// An empty number, and so an empty list, is -1 and matches nothing.
QString SQLChaveComposta(const QString& lista, const QString& campos, QChar separadorCampos = u'.',
                         QChar separadorRegistros = u',', const QString& formato = {});

/// For a list of "company.dealership" pairs. Option 0 tests each pair, 1 the companies alone, and 2 each company with a
/// list of its dealerships.
QString SQLEmpresaRevenda(const QString& lista, const QString& campoEmpresa, const QString& campoRevenda, int opcao);

/// For dotted keys separated by commas or blanks. A key with too few values repeats its last.
QString MontaSQLChaves(const QStringList& campos, const QString& lista);

} // namespace QELUtils
