#include "platform/error.h"
#include "platform/files.h"
#include "support/printers.h"
#include "utils/json/streams.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

namespace {

/// A device that takes nothing, as a full disk does.
class RefusingBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;

protected:
    qint64 writeData(const char*, qint64) override { return -1; }
};

/// Keeps what it is given, and the largest piece it was given at once.
class MeasuringBuffer : public QBuffer
{
public:
    qint64 largestWrite = 0;

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        largestWrite = std::max(largestWrite, size);
        return QBuffer::writeData(data, size);
    }
};

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Files written while it lives cannot grow past `bytes`.
auto LimitFileSize(rlim_t bytes)
{
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    return qScopeGuard([previous, handler] {
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, handler);
    });
}

IJsonNode FromStream(QByteArray bytes)
{
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    return ParseStream(stream);
}

} // namespace

TEST(JsonStreams, ReadBytesOrUtf16AndWriteByStyle)
{
    // A value across chunks, and nothing read past the chunk where it ends.
    const QByteArray longText(3'000, 'x');
    EXPECT_EQ(FromStream("['" + longText + "']").GetS("0"), longText);
    QByteArray twoValues = "[1]\n" + QByteArray(5'000, ' ') + "[2]";
    QBuffer chunked(&twoValues);
    chunked.open(QIODevice::ReadOnly);
    EXPECT_EQ(ParseStream(chunked, {.partial = true}).AsJSon(), "[1]");
    EXPECT_EQ(chunked.pos(), 1'024);
    EXPECT_FALSE(FromStream("[1] 2").IsPresent());
    // A NUL ends the text, in a stream as in a string.
    EXPECT_EQ(FromStream(QByteArray("[1]\0 2", 6)).AsJSon(), "[1]");

    EXPECT_FALSE(FromStream("123").IsPresent());
    EXPECT_EQ(FromStream("123\n").AsInteger(), 123);
    EXPECT_EQ(FromStream("'\xE9'").AsString(), "é");

    for (const bool escape : {true, false}) {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveTo("€", stream, {.escape = escape}), escape ? 8 : 6);
        EXPECT_EQ(FromStream((escape ? "" : "\xFF\xFE") + stream.data()).AsString(), "€");
    }

    // What the stream holds afterwards, not what this call wrote.
    QByteArray held = "[1]\n";
    QBuffer appended(&held);
    appended.open(QIODevice::Append);
    EXPECT_EQ(SaveTo(IJsonNode(2), appended, {.escape = true}), 5);
    EXPECT_EQ(held, "[1]\n2");

    RefusingBuffer refusing(&held);
    refusing.open(QIODevice::Append);
    EXPECT_EQ(SaveTo(IJsonNode(3), refusing, {}), 0);
    EXPECT_EQ(held, "");
}

TEST(JsonStreams, TheTextGoesOutInSmallPieces)
{
    const IJsonNode value = JsonParse("[]");
    for (int i = 0; i < 2'000; ++i)
        value.AsArray()->Add(QString(100, u'é'));
    const QString text = value.AsJSon();
    for (const bool escape : {true, false}) {
        MeasuringBuffer stream;
        stream.open(QIODevice::WriteOnly);
        const qsizetype size = SaveTo(value, stream, {.escape = escape});
        EXPECT_EQ(size, escape ? value.AsJSon({.escape = true}).size() : 2 * text.size());
        EXPECT_EQ(stream.size(), size);
        EXPECT_LE(stream.largestWrite, 1'024);
    }
    EXPECT_EQ(CalcSize(value, {}), text.size());
    EXPECT_EQ(CalcSize(value, {.indent = true, .escape = true}), value.AsJSon({true, true}).size());

    // Counting builds nothing: a text of 100 million characters takes no memory to measure.
    const IJsonNode large = JsonParse("[]");
    const IJsonNode part = QString(4'000'000, u'x');
    for (int i = 0; i < 25; ++i)
        large.AsArray()->Add(part);
    const long before = PeakKilobytes();
    EXPECT_EQ(CalcSize(large, {}), 25 * 4'000'002 + 26);
    EXPECT_LT(PeakKilobytes() - before, 50'000);
}

TEST(JsonStreams, AFileThatCannotBeWrittenKeepsWhatItHeld)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("valor.json");
    ASSERT_EQ(SaveTo(JsonParse("[1]"), path, {}), 6);
    EXPECT_EQ(ReadFile(path), QByteArray::fromHex("5b0031005d00"));

    const IJsonNode large = JsonParse("[]");
    for (int i = 0; i < 10'000; ++i)
        large.AsArray()->Add(i);
    {
        // Beyond 4 KB the system refuses every write, as a full disk does.
        const auto limit = LimitFileSize(4'096);
        EXPECT_EQ(SaveTo(large, path, {.escape = true}), 0);
    }
    EXPECT_EQ(ReadFile(path), QByteArray::fromHex("5b0031005d00"));
    EXPECT_THROW(SaveTo(large, folder.filePath("nao/existe.json"), {}), Error);
}
