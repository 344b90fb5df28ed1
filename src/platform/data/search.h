#pragma once

// Finding records by the values of some of their fields.

#include "platform/data/dataset.h"

/// The names of a ";"-separated list, trimmed.
QStringList SplitFieldNames(const QString& names);
/// Throws for a name that the dataset lacks.
std::vector<const Field*> FieldsNamed(const Dataset& dataset, const QString& names);

/// The value in a form that compares with the field's, neither cut nor rounded; nothing when it has no such form.
std::optional<Value> ComparableWith(const Field& field, const Value& value);

/// How a field's text is looked at when it is compared; other values are left alone.
struct Collation
{
    bool caseInsensitive = false;
    /// Only so many characters count; negative for all.
    qsizetype length = -1;

    Value operator()(Value value) const;
};

struct SearchTerm
{
    const Field* field;
    /// Already through the collation.
    Value value;
    Collation collation;

    bool Matches(const Row& row) const { return collation(row[*field]) == value; }
};

/// One term per field; nothing when some value could not be in its field.
std::optional<std::vector<SearchTerm>> SearchTerms(const std::vector<const Field*>& fields, const Cells& values,
                                                   LocateOptions options);

/// The calculation of a lookup field. It hashes the source's rows once per revision, so it needs no index there.
Field::Calculation LookupCalculation(const Dataset& dataset, const LookupDef& lookup);
