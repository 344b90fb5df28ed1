#include "platform/sql/database.h"
#include "platform/sql/sql_text.h"

Parameters Parameters::Named(std::initializer_list<std::pair<QString, Value>> values)
{
    Parameters parameters;
    for (const auto& [name, value] : values)
        parameters.Set(name, value);
    return parameters;
}

Parameters& Parameters::Add(Value value)
{
    m_positional.push_back(std::move(value));
    return *this;
}

Parameters& Parameters::Set(const QString& name, Value value)
{
    if (const Value* known = Find(name))
        *const_cast<Value*>(known) = std::move(value);
    else
        m_named.emplace_back(name, std::move(value));
    return *this;
}

const Value* Parameters::Find(QStringView name) const
{
    for (const auto& [known, value] : m_named) {
        if (known.size() == name.size() && name.compare(known, Qt::CaseInsensitive) == 0)
            return &value;
    }
    return nullptr;
}

QStringList ParameterNames(const QString& sql)
{
    QStringList names;
    for (const QString& marker : FindMarkers(sql).markers) {
        if (!marker.isEmpty() && !names.contains(marker, Qt::CaseInsensitive))
            names << marker;
    }
    return names;
}
