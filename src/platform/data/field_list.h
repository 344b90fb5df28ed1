#pragma once

// A dataset's fields. Declared ones stay for good; those made for a query's columns stay while later queries bring
// the same column.

#include "platform/data/field.h"

#include <QHash>

#include <memory>

class FieldList
{
public:
    explicit FieldList(Dataset& dataset) : m_dataset(dataset) {}

    const std::vector<Field*>& All() const { return m_fields; }
    Field* Find(const QString& name) const;

    Field& Declare(const FieldDef& definition, FieldKind kind, Field::Calculation calculation);
    /// Puts one field per column first, in the columns' order, and the other declared fields after them.
    void Adopt(std::vector<FieldDef> columns);
    /// Gives the cells, which came from the adopted columns, the types of the fields that were declared otherwise.
    void Conform(std::vector<Cells>& rows) const;
    void Clear();

private:
    struct Entry
    {
        std::unique_ptr<Field> field;
        /// The column that the field was made for; nothing for a declared field.
        std::optional<FieldDef> column;
    };

    Entry TakeOrMake(const FieldDef& column);
    void Register(Entry entry);

    Dataset& m_dataset;
    std::vector<Entry> m_entries;
    std::vector<Field*> m_fields;
    QHash<QString, Field*> m_byName;
};
