#include "platform/data/search.h"

#include "platform/error.h"

#include <QHash>

namespace {

class LookupTable
{
public:
    LookupTable(const Dataset& dataset, const LookupDef& lookup)
        : m_dataset(dataset), m_source(lookup.source), m_lookup(lookup), m_keyNames(SplitFieldNames(lookup.keyFields))
    {
        if (m_keyNames.size() != SplitFieldNames(lookup.sourceKeyFields).size())
            throw Error(
                QString("Os campos '%1' não correspondem a '%2'.").arg(lookup.keyFields, lookup.sourceKeyFields));
    }

    Value operator()(const Row& row)
    {
        if (!m_source || !m_source->Active())
            return {};
        if (m_loaded != SourceVersion())
            Load();
        QList<Value> key;
        for (int i = 0; i < m_keyNames.size(); ++i) {
            const auto value = ComparableWith(*m_sourceKeys[i], row[m_dataset.FieldByName(m_keyNames[i])]);
            if (!value || value->IsNull())
                return {};
            key.append(*value);
        }
        return m_results.value(key);
    }

private:
    /// The state counts too: what was read during an edit may since have been cancelled.
    using Version = std::pair<qint64, DatasetState>;

    Version SourceVersion() const { return {m_source->Revision(), m_source->State()}; }

    void Load()
    {
        m_sourceKeys = FieldsNamed(*m_source, m_lookup.sourceKeyFields);
        const Field& result = m_source->FieldByName(m_lookup.resultField);
        m_results.clear();
        for (const Row& row : m_source->Rows()) {
            QList<Value> key;
            for (const Field* field : m_sourceKeys)
                key.append(row[*field]);
            if (!m_results.contains(key))
                m_results.insert(key, row[result]);
        }
        m_loaded = SourceVersion();
    }

    const Dataset& m_dataset;
    QPointer<const Dataset> m_source;
    LookupDef m_lookup;
    QStringList m_keyNames;
    std::vector<const Field*> m_sourceKeys;
    QHash<QList<Value>, Value> m_results;
    std::optional<Version> m_loaded;
};

} // namespace

QStringList SplitFieldNames(const QString& names)
{
    QStringList list;
    for (const QString& name : names.split(';'))
        if (!name.trimmed().isEmpty())
            list.append(name.trimmed());
    return list;
}

std::vector<const Field*> FieldsNamed(const Dataset& dataset, const QString& names)
{
    std::vector<const Field*> fields;
    for (const QString& name : SplitFieldNames(names))
        fields.push_back(&dataset.FieldByName(name));
    return fields;
}

std::optional<Value> ComparableWith(const Field& field, const Value& value)
{
    if (value.IsNull())
        return value;
    if (IsTextual(field.Type()))
        return Value(value.AsString());
    if (value.Type() != ValueType::Text)
        return value;
    try {
        return field.Convert(value);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

Value Collation::operator()(Value value) const
{
    if ((!caseInsensitive && length < 0) || value.Type() != ValueType::Text)
        return value;
    return (caseInsensitive ? value.AsString().toUpper() : value.AsString()).left(length);
}

std::optional<std::vector<SearchTerm>> SearchTerms(const std::vector<const Field*>& fields, const Cells& values,
                                                   LocateOptions options)
{
    if (fields.size() != values.size())
        throw Error("A procura precisa de um valor para cada campo.");
    std::vector<SearchTerm> terms;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto comparable = ComparableWith(*fields[i], values[i]);
        if (!comparable)
            return std::nullopt;
        Collation collation{.caseInsensitive = options.caseInsensitive && IsTextual(fields[i]->Type())};
        const Value value = collation(*comparable);
        if (options.partialKey && i + 1 == fields.size() && value.Type() == ValueType::Text)
            collation.length = value.AsString().size();
        terms.push_back({fields[i], value, collation});
    }
    return terms;
}

Field::Calculation LookupCalculation(const Dataset& dataset, const LookupDef& lookup)
{
    return LookupTable(dataset, lookup);
}
