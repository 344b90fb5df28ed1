#pragma once

// JSON text to values. Bad text never throws: it gives the absent value. A NUL ends the text.
//
// Beyond standard JSON, every parse takes comments, single quotes, a trailing comma, `\x41` escapes, leading zeros and
// raw control characters; one that is not strict also takes names and texts without quotes. Values nest 32 deep at
// most. A number with up to four decimals and no exponent is an exact currency; a malformed one, such as `1-2`, is a
// text.

#include "utils/json/json.h"

#include <memory>

enum class TJsonTokenizerError {
    teSuccess,
    /// The text may go on, and what there is so far is not a whole value.
    teContinue,
    teDepth,
    teParseEof,
    teParseArray,
    teParseObjectKeyName,
    teParseObjectKeySep,
    teParseObjectValueSep,
    teParseString,
    teParseComment,
    teEvalObject,
    teEvalArray,
    teEvalMethod,
    teEvalInt
};

struct JsonParseOptions
{
    bool strict = false;
    /// Ignores whatever follows the value.
    bool partial = false;
    JsonOrder order = JsonOrder::Hash;
};

struct JsonParseResult
{
    IJsonNode value;
    TJsonTokenizerError err = TJsonTokenizerError::teSuccess;
    /// Where the parse stopped.
    qsizetype charOffset = 0;
    /// The same place for a person, over all the text read so far and the character the parse stopped on (the end of
    /// a text given whole counting as one): `line` from 1, one more at each line feed; `col` from 0, back to 0 at a
    /// line feed, 4 for a tab and 1 for any other character.
    int line = 1;
    int col = 0;

    /// Counts `text` into `line` and `col`.
    void Count(QStringView text);
};

/// Reads the first value and the blanks and comments after it.
JsonParseResult ParseEx(QStringView text, JsonParseOptions options = {});
IJsonNode ParseString(QStringView text, JsonParseOptions options = {});

/// Reads one value from a text given in pieces, each call going on where the last one stopped, inside a token too.
/// The end of a piece completes nothing: `123` could yet become `1234`, so until a value is whole and followed by a
/// character that ends it, a call answers `teContinue`. `charOffset` counts within the piece.
class TJsonIncrementalParser
{
public:
    explicit TJsonIncrementalParser(JsonParseOptions options = {});
    ~TJsonIncrementalParser();
    TJsonIncrementalParser(const TJsonIncrementalParser&) = delete;
    TJsonIncrementalParser& operator=(const TJsonIncrementalParser&) = delete;

    JsonParseResult ParseEx(QStringView piece);

private:
    class Reader;
    std::unique_ptr<Reader> m_reader;
};
