#pragma once

// The reader behind both JSON texts and paths. A path is JSON whose unquoted words lead into a context value, so the
// path reader overrides only what a word and an integer stand for. Private to this folder.

#include "utils/json/parser.h"

#include <optional>

/// Whether a value that stops at `offset` ends its text: at the text's end, or at a NUL, as a C string ends.
inline bool EndsTheText(QStringView text, qsizetype offset)
{
    return offset == text.size() || text[offset].isNull();
}

class TJsonTokenizer
{
public:
    TJsonTokenizer(QStringView text, JsonParseOptions options) : m_text(text), m_options(options) {}
    virtual ~TJsonTokenizer() = default;

    JsonParseResult Parse();

protected:
    /// Asked when the text given runs out: whether it has grown, so that the parse goes on. A text given whole has no
    /// more.
    virtual bool More() { return false; }
    void GoOnIn(QStringView text) { m_text = text; }

    /// The top value, once it is whole; what follows it is still being read.
    const IJsonNode& Value() const { return m_value; }
    /// The top value is whole and only blanks follow it so far: what comes next can only end the parse.
    bool IsValueWhole() const { return m_complete && !m_inComment; }

    /// Where a value stands, which decides what ends an unquoted text.
    enum class Place { Top, Element, Member };

    virtual IJsonNode ReadValue(Place place);
    virtual IJsonNode ReadUnquoted(Place place);
    virtual IJsonNode ReadNumber();

    /// A value one level down, with the blanks around it.
    IJsonNode ReadNested(Place place);
    /// Characters and escapes up to the end of the text or one of `terminators`, which stays unread. Without
    /// `escapes` a backslash is a character like any other.
    QString ReadUntil(std::u16string_view terminators, bool escapes = true);
    void SkipBlanks();

    /// NUL at the end of the text.
    char16_t Peek() { return m_at < m_text.size() || More() ? m_text[m_at].unicode() : u'\0'; }
    bool IsAt(std::u16string_view units) { return units.find(Peek()) != units.npos; }
    bool IsAtDigit() { return Peek() >= u'0' && Peek() <= u'9'; }
    bool Accept(char16_t unit);
    /// Ends the parse, by an exception that only `Parse` catches.
    [[noreturn]] static void Fail(TJsonTokenizerError error) { throw error; }

    /// What cannot be part of a name in a path, nor begin an unquoted member name.
    static constexpr std::u16string_view Punctuation = u"\b\t\n\f\r \"(),.:[]{}";

private:
    char16_t Take(TJsonTokenizerError errorAtEnd);
    void SkipComment();
    QChar ReadEscape();
    QChar ReadHexadecimal(int digits);
    QString ReadQuoted();
    QString ReadName();
    std::optional<IJsonNode> ReadLiteral();
    IJsonNode ReadArray();
    IJsonNode ReadObject();

    QStringView m_text;
    JsonParseOptions m_options;
    qsizetype m_at = 0;
    int m_depth = 0;
    IJsonNode m_value;
    /// The top value has been read.
    bool m_complete = false;
    bool m_inComment = false;
};
