#include "platform/data/field_list.h"

#include <QSet>

namespace {

/// A repeat is another table's column, or the same one twice: it is renamed, and never written back.
template <typename Names>
FieldDef WithFreeName(FieldDef definition, const Names& taken)
{
    const QString name = definition.name;
    for (int repeat = 1; taken.contains(definition.name.toUpper()); ++repeat) {
        definition.name = QString("%1_%2").arg(name).arg(repeat);
        definition.updated = false;
        definition.required = false;
    }
    return definition;
}

} // namespace

Field* FieldList::Find(const QString& name) const
{
    Field* field = m_byName.value(name);
    return field ? field : m_byName.value(name.toUpper());
}

Field& FieldList::Declare(const FieldDef& definition, FieldKind kind, Field::Calculation calculation)
{
    Register({std::make_unique<Field>(m_dataset, WithFreeName(definition, m_byName), kind, std::move(calculation))});
    return *m_fields.back();
}

void FieldList::Adopt(std::vector<FieldDef> columns)
{
    QSet<QString> taken;
    for (const Entry& entry : m_entries)
        if (!entry.column && !entry.field->IsData())
            taken.insert(entry.field->Name().toUpper());

    std::vector<Entry> entries;
    for (FieldDef& column : columns) {
        column = WithFreeName(column, taken);
        taken.insert(column.name.toUpper());
        entries.push_back(TakeOrMake(column));
    }
    for (Entry& entry : m_entries) {
        if (entry.field && !entry.column)
            entries.push_back(std::move(entry));
    }

    Clear();
    for (Entry& entry : entries)
        Register(std::move(entry));
}

void FieldList::Conform(std::vector<Cells>& rows) const
{
    for (const auto& [field, column] : m_entries) {
        if (column)
            continue;
        for (Cells& cells : rows)
            if (field->Index() < std::ssize(cells))
                cells[field->Index()] = field->Convert(cells[field->Index()]);
    }
}

void FieldList::Clear()
{
    m_byName.clear();
    m_fields.clear();
    m_entries.clear();
}

FieldList::Entry FieldList::TakeOrMake(const FieldDef& column)
{
    if (const Field* known = Find(column.name)) {
        Entry& entry = m_entries[known->Index()];
        if (!entry.column || entry.column == column)
            return std::move(entry);
    }
    return {std::make_unique<Field>(m_dataset, column), column};
}

void FieldList::Register(Entry entry)
{
    entry.field->m_index = int(m_fields.size());
    m_fields.push_back(entry.field.get());
    m_byName.insert(entry.field->Name().toUpper(), entry.field.get());
    m_entries.push_back(std::move(entry));
}
