#pragma once

// Validates a value against rules written as JSON. A rule is an object with:
//
// - "type": "str", "int", "float", "number", "text", "bool", "scalar", "any", "map" (whose "mapping" gives the rule of
//   each member) or "seq" (whose "sequence" gives the rule of every element);
// - "required", "unique" (among the elements of the sequence) and "enum";
// - "length" and "range", with any of "min", "max", "minex" and "maxex";
// - "name", by which another rule may "inherit" whatever it lacks.

#include "utils/json/json.h"

#include <concepts>
#include <functional>

enum class TJsonValidateError {
    veRuleMalformated,
    veFieldIsRequired,
    veInvalidDataType,
    veFieldNotFound,
    veUnexpectedField,
    veDuplicateEntry,
    veValueNotInEnum,
    veInvalidLength,
    veInvalidRange
};

/// The path is empty for the top value, and goes on as in ".itens[2].codigo".
using TJsonOnValidateError = std::function<void(TJsonValidateError error, const QString& path)>;

/// Reports every error and answers whether there was none. `defs`, when an array, holds rules to inherit from.
bool Validate(const IJsonNode& value, const IJsonNode& rules, const IJsonNode& defs = {},
              const TJsonOnValidateError& onError = {});

/// Rules and definitions written as JSON texts, parsed tolerantly first. Both are texts, or neither: a text beside a
/// value would otherwise be taken as a string rule and reported as malformed.
template <typename Rules, typename Defs = QString>
requires std::convertible_to<const Rules&, QString> || std::convertible_to<const Defs&, QString>
bool Validate(const IJsonNode& value, const Rules& rules, const Defs& defs = {},
              const TJsonOnValidateError& onError = {})
{
    static_assert(std::convertible_to<const Rules&, QString> && std::convertible_to<const Defs&, QString>,
                  "Validate takes rules and definitions both as texts or both as values");
    return Validate(value, JsonParse(QString(rules)), JsonParse(QString(defs)), onError);
}
