#pragma once

// Fiscal documents as they travel and as they are stored.

#include <QByteArray>
#include <QString>

namespace NFeUtil {

/// The text of an XML file. Declared encodings are often wrong, so the bytes decide: UTF-16 when they show it, UTF-8
/// when they are valid as such, else Windows-1252, which covers ISO-8859-1.
QString DecodificaXml(const QByteArray& bytes);

/// The document inside Base64 of gzip. Throws when either is broken, or when it is larger than any fiscal document.
QString DescompactaGZipBase64(const QString& compactado);

/// Without the blanks and the control characters at either end, as codes typed or imported arrive.
QString SemBrancosNasPontas(const QString& texto);

} // namespace NFeUtil
