#pragma once

// The lists that formulas and rules store as text: keys separated by ",", the parts of a key by ".", quotes optional
// ("1.1,1.2" or "'MA.1','MB.3'"). They are parsed into typed values before anything else sees them, so no stored text
// reaches SQL as it is. A bad item throws: skipping it would silently change who is paid for what.

#include "platform/value.h"

#include <QList>
#include <QStringList>

using TChave = QList<Value>;
using TChaves = QList<TChave>;

/// `formato` has a letter per part of a key: "N" for an integer, "S" for a text, which may itself hold full stops.
TChaves LeChaves(const QString& lista, QStringView formato);

/// The items of a list, trimmed and without quotes; none when it is blank.
QStringList ItensDaLista(const QString& lista);

/// " and (...)": the columns hold one of the keys. No keys place no restriction, and give an empty text.
QString FiltroChaves(const QStringList& colunas, const TChaves& chaves);
