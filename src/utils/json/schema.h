#pragma once

// Validates a value against rules written as JSON. A rule is an object with:
//
// - "type": "str", "int", "float", "number", "text", "bool", "scalar", "any", "map" (whose "mapping" gives the rule of
//   each member) or "seq" (whose "sequence" gives the rule of every element);
// - "required", "unique" (among the elements of the sequence) and "enum";
// - "length" and "range", with any of "min", "max", "minex" and "maxex";
// - "name", by which another rule may "inherit" whatever it lacks.

#include "utils/json/json.h"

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
