#pragma once

// Plain letters for the databases, files and fiscal documents that accept nothing else.

#include <QString>

namespace QELUtils {

/// Folds the Portuguese accents. All else but letters, digits and .:;-\/[]()*,@_ becomes a blank.
QString SubstituiAcentos(QString texto);

/// For fiscal XML: folds the Latin accents, turns "&" into "e" and an apostrophe into a double quote, blanks what is
/// neither plain nor in `permitidos`, and trims. Repairs the commonest letters of UTF-8 that was read as single bytes.
QString RemoveAcentos(QString texto, QStringView permitidos = {}, bool mantemEComercial = false);
inline constexpr auto& RemoveAcentosWide = RemoveAcentos;
QString RemoveAcentosPadrao(const QString& texto);

/// Upper case within Latin-1; the length never changes.
QString MaiusculaAcentuada(QString texto);

} // namespace QELUtils
