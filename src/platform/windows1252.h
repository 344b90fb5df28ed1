#pragma once

// The single-byte encoding of the suite's text files, which Qt does not offer.

#include <QByteArray>
#include <QString>

/// One byte per character; "?" for one that the encoding lacks.
QByteArray ToWindows1252(QStringView text);
QString FromWindows1252(QByteArrayView bytes);

/// For a file that a person may have edited: UTF-8 (its byte-order mark dropped) when it is valid, else Windows-1252.
QString FromUtf8OrWindows1252(QByteArrayView bytes);
