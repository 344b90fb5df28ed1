#pragma once

// JSON in files and other devices, sockets among them. A file that cannot be opened throws. The text reaches a device
// in pieces of at most 1,024 bytes, and is never held whole.

#include "utils/json/parser.h"

class QIODevice;

/// UTF-16LE after the bytes FF FE, else one character per byte. The stream is read in chunks of 1,024 characters up to
/// the end of the value, which only a character after it shows: a stream that ends with `123` gives nothing.
IJsonNode ParseStream(QIODevice& stream, JsonParseOptions options = {});
IJsonNode ParseFile(const QString& fileName, JsonParseOptions options = {});

/// Escaped text goes out as ASCII, any other as UTF-16LE without a byte-order mark. Answers the size of the stream
/// afterwards, or the bytes written to a socket or another sequential device. A stream that refuses the text answers 0
/// and is left empty, when it is a file or a buffer.
qsizetype SaveTo(const IJsonNode& value, QIODevice& stream, JsonStyle style);
/// Replaces the file whole. One that cannot be created throws; a write that fails answers 0 and leaves the file as it
/// was.
qsizetype SaveTo(const IJsonNode& value, const QString& fileName, JsonStyle style);
/// In characters, counted without building the text.
qsizetype CalcSize(const IJsonNode& value, JsonStyle style);
