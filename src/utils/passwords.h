#pragma once

#include <QString>

namespace QELUtils {

/// Through the current `Cipher`: equal texts give equal results.
QString Criptografa(const QString& texto);
/// Throws for a text that does not decipher, as an empty column does not.
QString Descriptografa(const QString& texto);

/// Keeps the database password file from a casual glance, no more. Applied twice it gives the text back.
QString EmbaralhaTexto(QString texto);

/// 0 weak, 1 medium, 2 strong.
int ForcaSenha(const QString& senha);

} // namespace QELUtils
