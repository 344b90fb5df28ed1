#include "utils/json/streams.h"

#include "platform/files.h"
#include "utils/json/sinks.h"
#include "utils/json/tokenizer.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>
#include <QtEndian>

#include <array>

namespace {

constexpr qsizetype charactersPerChunk = 1'024;

/// UTF-16LE after the bytes FF FE, else one character per byte, in chunks of 1,024 characters.
class Chunks
{
public:
    explicit Chunks(QIODevice& stream) : m_stream(stream), m_pending(stream.read(2))
    {
        m_utf16 = m_pending == "\xFF\xFE";
        if (m_utf16)
            m_pending.clear();
    }

    /// Empty at the end of the stream.
    QString Next()
    {
        const qsizetype bytes = m_utf16 ? 2 * charactersPerChunk : charactersPerChunk;
        QByteArray chunk = std::exchange(m_pending, {});
        chunk += m_stream.read(bytes - chunk.size());
        if (!m_utf16)
            return QString::fromLatin1(chunk);
        // Half a character waits for the next chunk.
        if (chunk.size() % 2 != 0)
            m_pending = chunk.sliced(chunk.size() - 1);
        QString text(chunk.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<quint16>(chunk.data(), text.size(), text.data());
        return text;
    }

private:
    QIODevice& m_stream;
    QByteArray m_pending;
    bool m_utf16 = false;
};

/// Hands the text to the device in pieces of at most 1,024 bytes: escaped text, which is pure ASCII, one byte a
/// character, and any other as UTF-16LE.
class TJsonWriterStream : public TJsonWriter
{
public:
    TJsonWriterStream(QIODevice& stream, JsonStyle style) : m_stream(stream), m_style(style), m_ansi(style.escape) {}

    /// The whole text, flushed when the device is a file.
    bool Save(const IJsonNode& value)
    {
        if (!value.WriteTo(*this, m_style))
            return false;
        auto* file = qobject_cast<QFileDevice*>(&m_stream);
        return !file || file->flush();
    }

    bool Append(QStringView text) override
    {
        std::array<char, bufferBytes> buffer;
        while (!text.isEmpty()) {
            const qsizetype units = std::min(text.size(), m_ansi ? bufferBytes : bufferBytes / 2);
            if (m_ansi) {
                for (qsizetype at = 0; at < units; ++at)
                    buffer[at] = char(text[at].unicode() & 0xFF);
            } else {
                qToLittleEndian<quint16>(text.data(), units, buffer.data());
            }
            const qsizetype bytes = m_ansi ? units : 2 * units;
            if (m_stream.write(buffer.data(), bytes) != bytes)
                return false;
            m_written += bytes;
            text = text.sliced(units);
        }
        return true;
    }

    qsizetype Written() const { return m_written; }

private:
    static constexpr qsizetype bufferBytes = 1'024;

    QIODevice& m_stream;
    JsonStyle m_style;
    bool m_ansi;
    qsizetype m_written = 0;
};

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

/// Takes the next chunk of the stream whenever the text read so far runs out, on the caller's thread: the stream is
/// at hand, so nothing needs to wait for a piece given later.
class StreamReader : public TJsonTokenizer
{
public:
    StreamReader(QIODevice& stream, JsonParseOptions options) : TJsonTokenizer({}, options), m_chunks(stream) {}

    bool EndsAChunk(qsizetype offset) const { return EndsTheText(m_read, offset); }

private:
    bool More() override
    {
        // The value is whole: the stream is read no further than the chunk where it ends.
        if (IsValueWhole())
            return false;
        const QString chunk = m_chunks.Next();
        // The end of the stream completes nothing: `123` could yet have become `1234`.
        if (chunk.isEmpty())
            Fail(TJsonTokenizerError::teContinue);
        m_read += chunk;
        GoOnIn(m_read);
        return true;
    }

    Chunks m_chunks;
    QString m_read;
};

} // namespace

IJsonNode ParseStream(QIODevice& stream, JsonParseOptions options)
{
    StreamReader reader(stream, options);
    const JsonParseResult result = reader.Parse();
    if (result.err != TJsonTokenizerError::teSuccess || (!options.partial && !reader.EndsAChunk(result.charOffset)))
        return {};
    return result.value;
}

IJsonNode ParseFile(const QString& fileName, JsonParseOptions options)
{
    QFile file(fileName);
    OpenForReading(file);
    return ParseStream(file, options);
}

qsizetype SaveTo(const IJsonNode& value, QIODevice& stream, JsonStyle style)
{
    TJsonWriterStream sink(stream, style);
    if (!sink.Save(value)) {
        Empty(stream);
        return 0;
    }
    return stream.isSequential() ? sink.Written() : stream.size();
}

qsizetype SaveTo(const IJsonNode& value, const QString& fileName, JsonStyle style)
{
    QSaveFile file(fileName);
    OpenForWriting(file);
    TJsonWriterStream sink(file, style);
    // Uncommitted, the new text is dropped and the file keeps what it held.
    if (!sink.Save(value) || !file.commit())
        return 0;
    return sink.Written();
}

qsizetype CalcSize(const IJsonNode& value, JsonStyle style)
{
    TJsonWriterFake counter;
    return value.WriteTo(counter, style) ? counter.Size() : 0;
}
