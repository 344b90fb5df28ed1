#pragma once

// JSON text to values. Bad text never throws: it gives the absent value. A NUL ends the text.
//
// Beyond standard JSON, every parse takes comments, single quotes, a trailing comma, `\x41` escapes, leading zeros and
// raw control characters; one that is not strict also takes names and texts without quotes. Values nest 32 deep at
// most. A number with up to four decimals and no exponent is an exact currency; a malformed one, such as `1-2`, is a
// text.

#include "utils/json/json.h"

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
    /// More text may follow, so its end completes nothing: `123` could yet become `1234`.
    bool openEnded = false;
};

struct JsonParseResult
{
    IJsonNode value;
    TJsonTokenizerError err = TJsonTokenizerError::teSuccess;
    /// Where the parse stopped.
    qsizetype charOffset = 0;
};

/// Reads the first value and the blanks and comments after it.
JsonParseResult ParseEx(QStringView text, JsonParseOptions options = {});
IJsonNode ParseString(QStringView text, JsonParseOptions options = {});
