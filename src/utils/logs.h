#pragma once

// Text logs in UTF-8, one time-stamped line per call.

#include <QString>

namespace QELUtils {

/// Throws when the file cannot be written; otherwise answers "NULL".
QString GravaLinhaArquivo(const QString& arquivo, const QString& texto);

/// Never fails. A log of about 500 KB is moved aside as "Log" + time stamp + ".txt".
void GravaLogTexto(const QString& arquivo, const QString& texto, const QString& complemento = {});

/// Of the files that match a mask such as "pasta/OSTemp*.pdf", keeps the last `manter` by name. Never fails.
void ApagaArquivosExcedentes(const QString& mascara, int manter);

} // namespace QELUtils
