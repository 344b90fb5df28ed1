#include "utils/json/tokenizer.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

using enum TJsonTokenizerError;

// The reader keeps its place in the grammar on its own stack, on a thread of its own that waits whenever the text
// given so far runs out. Only one of the two threads runs at a time: the caller's waits while the reader reads.
class TJsonIncrementalParser::Reader : public TJsonTokenizer
{
public:
    explicit Reader(JsonParseOptions options) : TJsonTokenizer({}, options) {}

    ~Reader() override
    {
        if (!m_thread.joinable())
            return;
        {
            const std::scoped_lock lock(m_mutex);
            m_abandoned = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    JsonParseResult Feed(QStringView piece)
    {
        std::unique_lock lock(m_mutex);
        if (m_finished)
            return {.value = m_result.value, .err = m_result.err, .line = m_result.line, .col = m_result.col};
        const qsizetype start = m_given.size();
        m_given += piece;
        if (m_thread.joinable()) {
            m_changed.notify_all();
        } else {
            GoOnIn(m_given);
            m_thread = std::thread([this] { Run(); });
        }
        m_changed.wait(lock, [&] { return m_finished || m_waitingAt == m_given.size(); });

        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, {}));
        if (m_finished) {
            JsonParseResult result = m_result;
            result.charOffset -= start;
            return result;
        }
        // Every character given so far has been read.
        JsonParseResult result = m_read;
        result.Count(QStringView(m_given).sliced(m_counted));
        m_read = result;
        m_counted = m_given.size();
        result.charOffset = piece.size();
        if (IsValueWhole())
            result.value = Value();
        else
            result.err = teContinue;
        return result;
    }

private:
    void Run()
    {
        JsonParseResult result;
        std::exception_ptr failure;
        try {
            result = Parse();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::scoped_lock lock(m_mutex);
        m_result = std::move(result);
        m_failure = failure;
        m_finished = true;
        m_changed.notify_all();
    }

    bool More() override
    {
        std::unique_lock lock(m_mutex);
        m_waitingAt = m_given.size();
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_abandoned || m_given.size() > m_waitingAt; });
        m_waitingAt = -1;
        if (m_abandoned)
            Fail(teContinue);
        GoOnIn(m_given);
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    /// What the caller has given, which grows only while the reader waits.
    QString m_given;
    /// The size of the text when the reader ran out of it, while it waits; -1 while it reads.
    qsizetype m_waitingAt = -1;
    bool m_abandoned = false;
    bool m_finished = false;
    JsonParseResult m_result;
    /// The place reached in what was given, and how much of it that counts.
    JsonParseResult m_read;
    qsizetype m_counted = 0;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

TJsonIncrementalParser::TJsonIncrementalParser(JsonParseOptions options) : m_reader(std::make_unique<Reader>(options))
{}

TJsonIncrementalParser::~TJsonIncrementalParser() = default;

JsonParseResult TJsonIncrementalParser::ParseEx(QStringView piece)
{
    return m_reader->Feed(piece);
}
