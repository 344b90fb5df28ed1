#include "platform/data/filter_expression.h"

#include "platform/data/search.h"
#include "platform/error.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int MaxNesting = 200;

struct Token
{
    enum Kind { Word, Bracketed, Text, Number, Sign, End };

    Kind kind;
    QString text;
};

[[noreturn]] void Reject(const QString& expression, const QString& near)
{
    const QString where = near.isEmpty() ? "no final" : QString("perto de \"%1\"").arg(near);
    throw Error(QString("Filtro inválido %1: %2").arg(where, expression));
}

std::vector<Token> Tokenize(const QString& expression)
{
    // One group per kind of token, in the order of the kinds.
    static const QRegularExpression pattern(
        R"(\s*(?:([\p{L}_][\p{L}\d_$]*)|\[([^\]]*)\]|'((?:[^']++|'')*+)'|(-?\d+(?:\.\d+)?)|(<>|!=|<=|>=|[=<>(),])))");
    std::vector<Token> tokens;
    const QString text = expression.trimmed();
    for (qsizetype at = 0; at < text.size();) {
        const auto match =
            pattern.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            Reject(expression, text.mid(at).trimmed().left(10));
        const int group = match.lastCapturedIndex();
        tokens.push_back({Token::Kind(group - 1), match.captured(group)});
        at = match.capturedEnd();
    }
    tokens.push_back({Token::End, {}});
    return tokens;
}

/// A field or a literal.
struct Operand
{
    const Field* field = nullptr;
    Value literal;

    bool IsNullLiteral() const { return !field && literal.IsNull(); }
    Value Raw(const Row& row) const { return field ? row[*field] : literal; }

    Value Read(const Row& row) const
    {
        Value value = Raw(row);
        if (!field || !value.IsNull())
            return value;
        if (IsNumeric(field->Type()))
            return 0;
        if (IsTextual(field->Type()))
            return "";
        return field->Type() == FieldType::Boolean ? Value(false) : value;
    }

    void ConformTo(const Operand& other)
    {
        if (field || !other.field)
            return;
        const auto comparable = ComparableWith(*other.field, literal);
        if (!comparable)
            throw ConversionError(
                QString("'%1' não é um valor válido para o campo '%2'.").arg(literal.AsString(), other.field->Label()));
        literal = *comparable;
    }
};

struct Comparison
{
    const char* sign;
    bool whenLess;
    bool whenEqual;
    bool whenGreater;

    bool IsInequality() const { return whenLess && whenGreater; }
};

constexpr Comparison Equality{"=", false, true, false};
constexpr Comparison Comparisons[] = {Equality,
                                      {"<>", true, false, true},
                                      {"!=", true, false, true},
                                      {"<", true, false, false},
                                      {"<=", true, true, false},
                                      {">", false, false, true},
                                      {">=", false, true, true}};

RowPredicate Negated(RowPredicate condition, bool negate = true)
{
    if (!negate)
        return condition;
    return [condition = std::move(condition)](const Row& row) { return !condition(row); };
}

RowPredicate AnyOf(std::vector<RowPredicate> conditions)
{
    return [conditions = std::move(conditions)](const Row& row) {
        return std::ranges::any_of(conditions, [&](const RowPredicate& condition) { return condition(row); });
    };
}

RowPredicate AllOf(std::vector<RowPredicate> conditions)
{
    return [conditions = std::move(conditions)](const Row& row) {
        return std::ranges::all_of(conditions, [&](const RowPredicate& condition) { return condition(row); });
    };
}

RowPredicate IsNull(const Operand& operand)
{
    return [operand](const Row& row) { return operand.Raw(row).IsNull(); };
}

class Parser
{
public:
    Parser(const Dataset& dataset, const QString& expression, Qt::CaseSensitivity sensitivity)
        : m_dataset(dataset),
          m_expression(expression),
          m_tokens(Tokenize(expression)),
          m_collation{.caseInsensitive = sensitivity == Qt::CaseInsensitive}
    {}

    RowPredicate Parse()
    {
        RowPredicate condition = Disjunction();
        if (Peek().kind != Token::End)
            Fail();
        return condition;
    }

private:
    RowPredicate Disjunction()
    {
        std::vector<RowPredicate> parts;
        do
            parts.push_back(Conjunction());
        while (Accept("or"));
        return parts.size() == 1 ? std::move(parts.front()) : AnyOf(std::move(parts));
    }

    RowPredicate Conjunction()
    {
        std::vector<RowPredicate> parts;
        do
            parts.push_back(Factor());
        while (Accept("and"));
        return parts.size() == 1 ? std::move(parts.front()) : AllOf(std::move(parts));
    }

    RowPredicate Factor()
    {
        bool negate = false;
        while (Accept("not"))
            negate = !negate;
        if (!Accept("("))
            return Negated(Condition(), negate);

        if (++m_nesting > MaxNesting)
            Fail();
        RowPredicate inner = Disjunction();
        Expect(")");
        --m_nesting;
        return Negated(std::move(inner), negate);
    }

    RowPredicate Condition()
    {
        const Operand left = NextOperand();
        for (const Comparison& comparison : Comparisons)
            if (Accept(comparison.sign))
                return Compare(left, comparison, NextOperand());
        if (Accept("is")) {
            const bool negate = Accept("not");
            Expect("null");
            return Negated(IsNull(left), negate);
        }
        const bool negate = Accept("not");
        if (Accept("like"))
            return Negated(Like(left, NextOperand()), negate);
        if (Accept("in"))
            return Negated(InList(left), negate);
        if (negate || !left.field || left.field->Type() != FieldType::Boolean)
            Fail();
        return [left](const Row& row) { return left.Read(row).AsBoolean(); };
    }

    RowPredicate Compare(Operand left, Comparison comparison, Operand right) const
    {
        if (right.IsNullLiteral() && comparison.whenLess == comparison.whenGreater)
            return Negated(IsNull(left), comparison.IsInequality());
        left.ConformTo(right);
        right.ConformTo(left);
        return [left, comparison, right, collation = m_collation](const Row& row) {
            const Value first = collation(left.Read(row));
            const Value second = collation(right.Read(row));
            if (first.IsNull() != second.IsNull())
                return comparison.IsInequality();
            const auto order = first <=> second;
            return order < 0 ? comparison.whenLess : order > 0 ? comparison.whenGreater : comparison.whenEqual;
        };
    }

    RowPredicate Like(const Operand& text, const Operand& pattern) const
    {
        return [text, pattern, collation = m_collation](const Row& row) {
            return MatchesLike(collation(text.Raw(row)).AsString(), collation(pattern.Raw(row)).AsString());
        };
    }

    RowPredicate InList(const Operand& left)
    {
        std::vector<RowPredicate> parts;
        Expect("(");
        do
            parts.push_back(Compare(left, Equality, NextOperand()));
        while (Accept(","));
        Expect(")");
        return AnyOf(std::move(parts));
    }

    Operand NextOperand()
    {
        if (Accept("null"))
            return {};
        if (Accept("true"))
            return {.literal = true};
        if (Accept("false"))
            return {.literal = false};
        if (Peek().kind == Token::Sign || Peek().kind == Token::End)
            Fail();

        Token token = m_tokens[m_next++];
        if (token.kind == Token::Text)
            return {.literal = token.text.replace("''", "'")};
        if (token.kind != Token::Number)
            return {.field = &m_dataset.FieldByName(token.text)};
        bool whole = false;
        const qint64 integer = token.text.toLongLong(&whole);
        return {.literal = whole ? Value(integer) : Value(token.text.toDouble())};
    }

    const Token& Peek() const { return m_tokens[m_next]; }

    bool Accept(const char* word)
    {
        const bool found = (Peek().kind == Token::Word || Peek().kind == Token::Sign)
                           && Peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
        m_next += found;
        return found;
    }

    void Expect(const char* word)
    {
        if (!Accept(word))
            Fail();
    }

    [[noreturn]] void Fail() const { Reject(m_expression, Peek().text); }

    const Dataset& m_dataset;
    QString m_expression;
    std::vector<Token> m_tokens;
    Collation m_collation;
    size_t m_next = 0;
    int m_nesting = 0;
};

} // namespace

RowPredicate CompileFilter(const Dataset& dataset, const QString& expression, Qt::CaseSensitivity sensitivity)
{
    if (expression.trimmed().isEmpty())
        return [](const Row&) { return true; };
    return Parser(dataset, expression, sensitivity).Parse();
}

bool MatchesLike(QStringView text, QStringView pattern)
{
    qsizetype at = 0;
    qsizetype next = 0;
    // On a mismatch the latest % takes one more character; earlier ones never need to.
    qsizetype afterWildcard = -1;
    qsizetype wildcardEnd = 0;
    while (at < text.size()) {
        if (next < pattern.size() && pattern[next] == '%') {
            afterWildcard = ++next;
            wildcardEnd = at;
        } else if (next < pattern.size() && (pattern[next] == '_' || pattern[next] == text[at])) {
            ++next;
            ++at;
        } else if (afterWildcard >= 0) {
            next = afterWildcard;
            at = ++wildcardEnd;
        } else {
            return false;
        }
    }
    return std::ranges::all_of(pattern.sliced(next), [](QChar sign) { return sign == '%'; });
}
