#include "utils/json/streams.h"

#include "platform/files.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

namespace {

IJsonNode ParseBytes(const QByteArray& bytes, JsonParseOptions options)
{
    options.openEnded = true;
    if (!bytes.startsWith("\xFF\xFE"))
        return ParseString(QString::fromLatin1(bytes), options);

    QString text(bytes.size() / 2 - 1, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.data() + 2, text.size(), text.data());
    return ParseString(text, options);
}

QByteArray ToBytes(const IJsonNode& value, JsonStyle style)
{
    const QString text = value.AsJSon(style);
    if (style.escape)
        return text.toLatin1();

    QByteArray bytes(2 * text.size(), Qt::Uninitialized);
    qToLittleEndian<quint16>(text.data(), text.size(), bytes.data());
    return bytes;
}

/// A partial text is worse than none, so a failed save leaves the stream empty where it can be emptied.
void Empty(QIODevice& stream)
{
    if (auto* file = qobject_cast<QFileDevice*>(&stream)) {
        (void)file->resize(0);
    } else if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        buffer->buffer().clear();
        buffer->seek(0);
    }
}

bool Written(QIODevice& stream, const QByteArray& bytes)
{
    if (stream.write(bytes) != bytes.size())
        return false;
    auto* file = qobject_cast<QFileDevice*>(&stream);
    return !file || file->flush();
}

} // namespace

IJsonNode ParseStream(QIODevice& stream, JsonParseOptions options)
{
    return ParseBytes(stream.readAll(), options);
}

IJsonNode ParseFile(const QString& fileName, JsonParseOptions options)
{
    return ParseBytes(ReadFile(fileName), options);
}

qsizetype SaveTo(const IJsonNode& value, QIODevice& stream, JsonStyle style)
{
    const QByteArray bytes = ToBytes(value, style);
    if (!Written(stream, bytes)) {
        Empty(stream);
        return 0;
    }
    return stream.isSequential() ? bytes.size() : stream.size();
}

qsizetype SaveTo(const IJsonNode& value, const QString& fileName, JsonStyle style)
{
    const QByteArray bytes = ToBytes(value, style);
    SaveFile(fileName, bytes);
    return bytes.size();
}

qsizetype CalcSize(const IJsonNode& value, JsonStyle style)
{
    return value.AsJSon(style).size();
}
