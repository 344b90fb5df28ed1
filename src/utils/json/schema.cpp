#include "utils/json/schema.h"

#include <QHash>
#include <QSet>

using enum TJsonType;
using enum TJsonCompareResult;
using enum TJsonValidateError;

namespace {

struct ScalarType
{
    QList<TJsonType> kinds;
    bool hasLength = false;
};

const QHash<QString, ScalarType>& ScalarTypes()
{
    static const QHash<QString, ScalarType> types = {
        {"str", {{stString}, true}},
        {"int", {{stInt}}},
        {"float", {{stDouble, stCurrency}}},
        {"number", {{stDouble, stCurrency, stInt}}},
        {"text", {{stDouble, stCurrency, stInt, stString}, true}},
        {"bool", {{stBoolean}}},
        {"scalar", {{stBoolean, stDouble, stCurrency, stInt, stString}, true}},
    };
    return types;
}

struct Bound
{
    const char* name;
    /// How the bound compares with a value that it refuses.
    TJsonCompareResult refused;
    bool exclusive;
};

constexpr Bound bounds[] = {
    {"min", cpGreat, false}, {"max", cpLess, false}, {"minex", cpGreat, true}, {"maxex", cpLess, true}};

IJsonNode MemberOf(const IJsonNode& object, const QString& name)
{
    return object.AsObject() ? object.AsObject()->GetO(name) : IJsonNode();
}

std::vector<TJsonMember> MembersOf(const IJsonNode& object)
{
    return object.AsObject() ? object.AsObject()->Members() : std::vector<TJsonMember>();
}

QString ElementPath(const QString& path, qsizetype index)
{
    return path + u'[' + QString::number(index) + u']';
}

class Validator
{
public:
    explicit Validator(const TJsonOnValidateError& onError) : m_onError(onError) {}

    bool Run(const IJsonNode& value, const IJsonNode& rules, const IJsonNode& defs)
    {
        TJsonNodeArray all = defs.AsArray() ? *defs.AsArray() : TJsonNodeArray();
        all.Add(rules);
        for (const IJsonNode& rule : all) {
            if (!rule.IsType(stObject)) {
                Refuse(veRuleMalformated, {});
                return false;
            }
            Register(rule);
        }
        Check(value, rules, {});
        return m_errors == 0;
    }

private:
    void Notify(TJsonValidateError error, const QString& path) const
    {
        if (m_onError)
            m_onError(error, path);
    }

    void Refuse(TJsonValidateError error, const QString& path)
    {
        ++m_errors;
        Notify(error, path);
    }

    void Register(const IJsonNode& rule)
    {
        if (const IJsonNode name = MemberOf(rule, "name"); name.IsType(stString))
            m_registry.insert(name.AsString(), rule);
        if (TypeOf(rule) == "map") {
            for (const TJsonMember& member : MembersOf(MemberOf(rule, "mapping")))
                Register(member.value);
        } else if (TypeOf(rule) == "seq") {
            Register(MemberOf(rule, "sequence"));
        }
    }

    /// The rule, then those it inherits from. A circle of inheritance is gone round once.
    std::vector<IJsonNode> Lineage(IJsonNode rule) const
    {
        std::vector<IJsonNode> lineage;
        while (rule.IsPresent() && std::ssize(lineage) <= m_registry.size()) {
            lineage.push_back(rule);
            const IJsonNode parent = MemberOf(rule, "inherit");
            rule = parent.IsType(stString) ? m_registry.value(parent.AsString()) : IJsonNode();
        }
        return lineage;
    }

    IJsonNode Property(const IJsonNode& rule, const QString& name) const
    {
        for (const IJsonNode& ancestor : Lineage(rule)) {
            if (const IJsonNode property = MemberOf(ancestor, name); property.IsPresent())
                return property;
        }
        return {};
    }

    TJsonNameTable Mapping(const IJsonNode& rule) const
    {
        TJsonNameTable mapping;
        for (const IJsonNode& ancestor : Lineage(rule)) {
            for (const auto& [name, memberRule] : MembersOf(MemberOf(ancestor, "mapping"))) {
                if (!mapping.Exists(name))
                    mapping.PutO(name, memberRule);
            }
        }
        return mapping;
    }

    QString TypeOf(const IJsonNode& rule) const { return Property(rule, "type").AsString(); }

    bool Flag(const IJsonNode& rule, const QString& name) const
    {
        const IJsonNode flag = Property(rule, name);
        if (flag.IsPresent() && !flag.IsType(stBoolean))
            Notify(veRuleMalformated, name);
        return flag.IsType(stBoolean) && flag.AsBoolean();
    }

    void Check(const IJsonNode& value, const IJsonNode& rule, const QString& path)
    {
        if (!value.IsPresent()) {
            if (Flag(rule, "required"))
                Refuse(veFieldIsRequired, path);
            return;
        }

        const int errorsBefore = m_errors;
        const QString type = TypeOf(rule);
        if (ScalarTypes().contains(type))
            CheckScalar(value, ScalarTypes()[type], rule, path);
        else if (type == "map" && value.IsType(stObject))
            CheckMap(*value.AsObject(), rule, path);
        else if (type == "seq" && value.IsType(stArray))
            CheckSequence(*value.AsArray(), rule, path);
        else if (type != "any" && !(type == "map" && value.IsType(stNull)))
            Refuse(veRuleMalformated, path);

        if (m_errors == errorsBefore)
            CheckEnum(value, Property(rule, "enum"), path);
    }

    void CheckScalar(const IJsonNode& value, const ScalarType& type, const IJsonNode& rule, const QString& path)
    {
        const int errorsBefore = m_errors;
        if (!type.kinds.contains(value.DataType()))
            Refuse(veInvalidDataType, path);
        else if (type.hasLength)
            CheckBounds(value.AsString().size(), Property(rule, "length"), veInvalidLength, path);
        if (m_errors == errorsBefore)
            CheckBounds(value, Property(rule, "range"), veInvalidRange, path);
    }

    void CheckMap(const TJsonNameTable& members, const IJsonNode& rule, const QString& path)
    {
        const TJsonNameTable mapping = Mapping(rule);
        for (const auto& [name, value] : members.Members()) {
            if (mapping.Exists(name))
                Check(value, mapping.GetO(name), path + u'.' + name);
            else
                Refuse(veUnexpectedField, path + u'.' + name);
        }
        for (const TJsonMember& expected : mapping.Members()) {
            if (!members.Exists(expected.name))
                Refuse(veFieldNotFound, path + u'.' + expected.name);
        }
    }

    void CheckSequence(const TJsonNodeArray& elements, const IJsonNode& rule, const QString& path)
    {
        const int errorsBefore = m_errors;
        const IJsonNode elementRule = Property(rule, "sequence");
        if (elementRule.IsType(stObject))
            CheckElements(elements, elementRule, path);
        else if (!elementRule.IsType(stNull))
            Refuse(veRuleMalformated, path);
        if (m_errors == errorsBefore)
            CheckBounds(elements.Length(), Property(rule, "length"), veInvalidLength, path);
    }

    void CheckElements(const TJsonNodeArray& elements, const IJsonNode& rule, const QString& path)
    {
        for (qsizetype index = 0; index < elements.Length(); ++index)
            Check(elements.GetO(index), rule, ElementPath(path, index));
        if (Flag(rule, "unique"))
            CheckUnique(elements, path, {});
        if (TypeOf(rule) != "map")
            return;
        for (const auto& [name, memberRule] : Mapping(rule).Members()) {
            if (Flag(memberRule, "unique"))
                CheckUnique(elements, path, name);
        }
    }

    /// Of the elements themselves, or of one member of theirs. Empty texts are not compared.
    void CheckUnique(const TJsonNodeArray& elements, const QString& path, const std::optional<QString>& member)
    {
        QSet<QString> seen;
        for (qsizetype index = 0; index < elements.Length(); ++index) {
            const IJsonNode element = elements.GetO(index);
            const QString text = (member ? MemberOf(element, *member) : element).AsString();
            if (seen.contains(text))
                Refuse(veDuplicateEntry, ElementPath(path, index) + (member ? u'.' + *member : QString()));
            else if (!text.isEmpty())
                seen.insert(text);
        }
    }

    void CheckBounds(const IJsonNode& value, const IJsonNode& limits, TJsonValidateError error, const QString& path)
    {
        if (!limits.IsType(stNull) && !limits.IsType(stObject))
            return Refuse(veRuleMalformated, {});
        for (const Bound& bound : bounds) {
            IJsonNode limit = MemberOf(limits, bound.name);
            if (error == veInvalidLength && !limit.IsType(stNull))
                limit = limit.AsInteger();
            const TJsonCompareResult order = limit.Compare(value);
            if (order == bound.refused || (bound.exclusive && order == cpEqu))
                Refuse(error, path);
        }
    }

    void CheckEnum(const IJsonNode& value, const IJsonNode& allowed, const QString& path)
    {
        if (!allowed.IsPresent())
            return;
        if (!allowed.IsType(stArray))
            Refuse(veRuleMalformated, {});
        else if (std::ranges::count(*allowed.AsArray(), value.AsString(), &IJsonNode::AsString) == 0)
            Refuse(veValueNotInEnum, path);
    }

    const TJsonOnValidateError& m_onError;
    QHash<QString, IJsonNode> m_registry;
    int m_errors = 0;
};

} // namespace

bool Validate(const IJsonNode& value, const IJsonNode& rules, const IJsonNode& defs,
              const TJsonOnValidateError& onError)
{
    return Validator(onError).Run(value, rules, defs);
}
