#include "platform/sql/script.h"

#include "platform/files.h"
#include "platform/formats.h"
#include "platform/sql/sql_text.h"

namespace {

/// An insert of plain literals, taken apart so that one prepared statement serves all the rows of a table.
struct PlainInsert
{
    QString sql;
    Parameters values;
};

/// Reads the literal at `at` and moves past it. Answers nothing for what a parameter might not mean exactly.
std::optional<Value> TakeLiteral(QStringView sql, qsizetype& at)
{
    const qsizetype start = at;
    if (sql[at] == u'\'') {
        at = SkipQuotedOrComment(sql, at);
        if (at == sql.size())
            return std::nullopt;
        QString text = sql.sliced(start + 1, at - start - 2).toString().replace("''", "'");
        const bool mayBeDate = text.left(3).contains(u'/');
        return mayBeDate ? std::nullopt : std::optional<Value>(text);
    }

    while (at < sql.size() && (IsNameCharacter(sql[at]) || sql[at] == u'.' || sql[at] == u'-'))
        ++at;
    const QStringView word = sql.sliced(start, at - start);
    if (word.compare(u"null", Qt::CaseInsensitive) == 0)
        return Value();
    if (const std::optional<qint64> whole = TryParseLargeInt(word))
        return Value(*whole);
    // Sent as a text, which the server reads exactly.
    if (TryParseFloat(word, Notation::Invariant))
        return Value(word.toString());
    return std::nullopt;
}

std::optional<PlainInsert> ParsePlainInsert(QStringView sql)
{
    static const QRegularExpression head(R"(\Ainsert\s+into\s+[\w$]+\s*(\([\w$\s,]+\))?\s*values\s*\()",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(sql);
    if (!match.hasMatch() || !sql.endsWith(u')'))
        return std::nullopt;

    PlainInsert insert{.sql = match.captured()};
    for (qsizetype at = match.capturedEnd(); (at = SkipBlanks(sql, at)) < sql.size(); ++at) {
        std::optional<Value> value = TakeLiteral(sql, at);
        at = SkipBlanks(sql, at);
        if (!value || at == sql.size() || (sql[at] != u',' && at != sql.size() - 1))
            return std::nullopt;
        insert.values.Add(std::move(*value));
        insert.sql.append(u'?').append(sql[at]);
    }
    return insert;
}

class ScriptRunner
{
public:
    explicit ScriptRunner(Database& database) : m_database(database) {}

    void Run(QStringView script)
    {
        for (qsizetype start = SkipBlanks(script, 0); start < script.size();) {
            const qsizetype end = FindTerminator(script, start);
            const qsizetype next = SkipBlanks(script, std::min(end + m_terminator.size(), script.size()));
            try {
                RunStatement(script.sliced(start, end - start).trimmed());
            } catch (const DatabaseError& error) {
                const qsizetype line = script.first(start).count(u'\n') + 1;
                throw DatabaseError(QString("Linha %1: ").arg(line) + error.Message(), error.Sql(), error.Why());
            }
            start = next;
        }
        Commit();
    }

private:
    qsizetype FindTerminator(QStringView script, qsizetype at) const
    {
        const QChar first = m_terminator.front();
        while (at < script.size() && !(script[at] == first && script.sliced(at).startsWith(m_terminator)))
            at = std::max(at + 1, SkipQuotedOrComment(script, at));
        return at;
    }

    void RunStatement(QStringView sql)
    {
        if (sql.isEmpty())
            return;
        if (const std::optional<PlainInsert> insert = ParsePlainInsert(sql)) {
            Begin();
            Prepared(insert->sql).Execute(insert->values);
        } else if (StartsWithKeyword(sql, u"commit")) {
            Commit();
        } else if (StartsWithKeyword(sql, u"rollback")) {
            m_transaction.reset();
        } else if (IsDefinition(sql)) {
            // Firebird alters no table that a prepared statement uses, and applies a definition only at its commit.
            m_inserts.clear();
            Commit();
            m_database.Execute(sql.toString());
        } else if (!TakeTerminator(sql)) {
            Begin();
            m_database.Execute(sql.toString());
        }
    }

    bool TakeTerminator(QStringView sql)
    {
        static const QRegularExpression setTerm(R"(\Aset\s+term\s+(\S+)\z)", QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = setTerm.match(sql);
        if (match.hasMatch())
            m_terminator = match.captured(1);
        return match.hasMatch();
    }

    Statement& Prepared(const QString& sql)
    {
        constexpr size_t MostPrepared = 500;
        if (const auto known = m_inserts.find(sql); known != m_inserts.end())
            return known->second;
        if (m_inserts.size() == MostPrepared)
            m_inserts.clear();
        return m_inserts.emplace(sql, m_database.Prepare(sql)).first->second;
    }

    void Begin()
    {
        if (!m_transaction)
            m_transaction.emplace(m_database);
    }

    void Commit()
    {
        if (m_transaction)
            m_transaction->Commit();
        m_transaction.reset();
    }

    Database& m_database;
    QString m_terminator = ";";
    std::optional<Transaction> m_transaction;
    std::unordered_map<QString, Statement> m_inserts;
};

} // namespace

void RunScript(Database& database, QStringView script)
{
    ScriptRunner(database).Run(script);
}

void RunScriptFile(Database& database, const QString& path)
{
    try {
        RunScript(database, QString::fromUtf8(ReadFile(path)));
    } catch (const DatabaseError& error) {
        throw DatabaseError(path + ": " + error.Message(), error.Sql(), error.Why());
    }
}

QStringList ScriptFiles(const QString& folder)
{
    QStringList paths;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.sql"}, QDir::Files, QDir::Name))
        paths << file.filePath();
    return paths;
}

void RunScriptFolder(Database& database, const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        throw Error(QString("A pasta %1 não existe.").arg(folder));
    for (const QString& path : ScriptFiles(folder))
        RunScriptFile(database, path);
}
