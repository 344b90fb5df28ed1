#include "utils/json/json.h"

#include <algorithm>

IJsonNode TJsonNodeArray::GetO(qsizetype index) const
{
    return index >= 0 && index < Length() ? m_elements[index] : IJsonNode();
}

qsizetype TJsonNodeArray::Add(IJsonNode value)
{
    m_elements.push_back(std::move(value));
    return Length() - 1;
}

void TJsonNodeArray::PutO(qsizetype index, IJsonNode value)
{
    if (index < 0)
        return;
    if (index >= Length())
        m_elements.resize(index + 1);
    m_elements[index] = std::move(value);
}

void TJsonNodeArray::Insert(qsizetype index, IJsonNode value)
{
    if (index >= 0 && index < Length())
        m_elements.insert(m_elements.begin() + index, std::move(value));
    else
        PutO(index, std::move(value));
}

IJsonNode TJsonNodeArray::Delete(qsizetype index)
{
    if (index < 0 || index >= Length())
        return {};
    IJsonNode removed = std::move(m_elements[index]);
    m_elements.erase(m_elements.begin() + index);
    return removed;
}

void TJsonNodeArray::Pack()
{
    std::erase_if(m_elements, [](const IJsonNode& element) { return !element.IsPresent(); });
}

TJsonNameTable::TJsonNameTable(std::initializer_list<TJsonMember> members, JsonOrder order) : m_order(order)
{
    for (const auto& [name, value] : members)
        PutO(name, value);
}

quint32 TJsonNameTable::Hash(QStringView name)
{
    quint32 hash = 0;
    for (const QChar unit : name)
        hash = hash * 129 + unit.unicode() + 0x9E370001;
    return hash;
}

std::vector<TJsonMember> TJsonNameTable::Members() const
{
    std::vector<const decltype(m_entries)::value_type*> entries;
    entries.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        entries.push_back(&entry);
    if (m_order == JsonOrder::Insertion)
        std::ranges::sort(entries, {}, [](const auto* entry) { return entry->second.arrival; });

    std::vector<TJsonMember> members;
    members.reserve(entries.size());
    for (const auto* entry : entries)
        members.push_back({entry->first.name, entry->second.value});
    return members;
}

IJsonNode TJsonNameTable::GetNames() const
{
    TJsonNodeArray names;
    for (const TJsonMember& member : Members())
        names.Add(member.name);
    return names;
}

IJsonNode TJsonNameTable::GetValues() const
{
    TJsonNodeArray values;
    for (const TJsonMember& member : Members())
        values.Add(member.value);
    return values;
}

IJsonNode TJsonNameTable::GetO(const QString& name) const
{
    const auto found = m_entries.find(name);
    return found == m_entries.end() ? IJsonNode() : found->second.value;
}

bool TJsonNameTable::Find(const QString& name, IJsonNode& value) const
{
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return false;
    value = found->second.value;
    return true;
}

std::optional<TJsonMember> TJsonNameTable::SearchEntry(const QString& name, TJsonAvlSearchTypes modes) const
{
    using enum TJsonAvlSearchType;
    const Key key(name);
    auto found = m_entries.end();
    if (modes.testFlag(stLess)) {
        const auto after = modes.testFlag(stEQual) ? m_entries.upper_bound(key) : m_entries.lower_bound(key);
        if (after != m_entries.begin())
            found = std::prev(after);
    } else if (modes.testFlag(stGreater)) {
        found = modes.testFlag(stEQual) ? m_entries.lower_bound(key) : m_entries.upper_bound(key);
    } else if (modes.testFlag(stEQual)) {
        found = m_entries.find(key);
    }
    if (found == m_entries.end())
        return std::nullopt;
    return TJsonMember{found->first.name, found->second.value};
}

void TJsonNameTable::PutO(QString name, IJsonNode value)
{
    m_entries.try_emplace(std::move(name), m_arrivals++).first->second.value = std::move(value);
}

IJsonNode TJsonNameTable::Delete(const QString& name)
{
    const auto removed = m_entries.extract(name);
    return removed ? removed.mapped().value : IJsonNode();
}

void TJsonNameTable::Pack()
{
    std::erase_if(m_entries, [](const auto& entry) { return !entry.second.value.IsPresent(); });
}
