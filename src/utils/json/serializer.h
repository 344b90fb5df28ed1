#pragma once

// Typed values to JSON and back. A model lists its fields once, its own before its ancestor's:
//
//     static constexpr auto JsonFields()
//     {
//         return std::tuple_cat(std::tuple{JsonField{"Ok", &TTroca::Ok}}, TResposta::JsonFields());
//     }
//
// A field is one of the scalars below, an enumeration (its ordinal), a model, a `std::vector`, `QList` or `std::array`,
// a `Dataset` (the text of its rows), or a `std::optional` or smart pointer to one of them (null when empty).
// A text field of a model reached as an instance (the value written, or one behind a reference) that holds
// "NaoGerarJson" is not written; a model held by value is a record, written whole. To be read, an enumeration names its
// last value in a function beside it: `constexpr TCor JsonLastValue(TCor)`.

#include "utils/json/conversions.h"

#include <QList>

#include <array>
#include <map>
#include <tuple>
#include <typeindex>
#include <utility>

class Dataset;

template <typename Model, typename Type>
struct JsonField
{
    const char* name;
    Type Model::*member;
};

template <typename Model, typename Type>
JsonField(const char*, Type Model::*) -> JsonField<Model, Type>;

template <typename T>
concept JsonModel = requires
{
    T::JsonFields();
};

template <typename T>
concept JsonNullable = std::is_class_v<T> && requires(T& value)
{
    *value;
    value.reset();
};

template <typename T>
concept JsonList =
    std::same_as<T, std::vector<typename T::value_type>> || std::same_as<T, QList<typename T::value_type>>;

/// The rules for each type, and the state of one write.
class TJsonRttiContext
{
public:
    explicit TJsonRttiContext(JsonOrder order = JsonOrder::Hash) : m_order(order) {}

    /// One write from the top: the value passed is the instance itself, and the index of the instances written
    /// starts empty and ends with the write.
    template <typename T>
    IJsonNode ToJson(const T& value) const
    {
        Index index;
        if constexpr (JsonModel<T>)
            return WriteInstance(value, index);
        else
            return WriteValue(value, index);
    }

    /// A model stops at the first field that fails; those before it keep their new values, the others their old ones.
    template <typename T>
    static bool FromJson(T& target, const IJsonNode& json)
    {
        if constexpr (JsonModel<T>)
            return json.IsType(TJsonType::stObject) && ReadFields(target, *json.AsObject());
        else if constexpr (JsonNullable<T>)
            return ReadInstance(target, json);
        else if constexpr (JsonList<T>)
            return ReadList(target, json);
        else if constexpr (std::is_enum_v<T>)
            return ReadOrdinal(target, json, 0, qint64(JsonLastValue(T{})));
        else if constexpr (std::integral<T> && !std::same_as<T, bool> && sizeof(T) < sizeof(qint64))
            return ReadOrdinal(target, json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        else
            return Read(target, json);
    }

    static IJsonNode WriteRows(const Dataset& dataset, bool somenteLinhaDataSet);

private:
    // The scalars. `std::nullptr_t` stands for a reference that is never set.

    static IJsonNode Write(std::nullptr_t) { return {}; }
    static IJsonNode Write(bool value) { return value; }
    static IJsonNode Write(double value) { return value; }
    static IJsonNode Write(TJsonCurrency value) { return value; }
    static IJsonNode Write(QChar value) { return QString(value); }
    static IJsonNode Write(const QString& value) { return value; }
    static IJsonNode Write(const IJsonNode& value) { return value; }
    static IJsonNode Write(const Value& value) { return JsonFromVariant(value); }
    static IJsonNode Write(const QDateTime& value) { return DateTimeToUnixMs(value); }
    /// A date alone is its day serial.
    static IJsonNode Write(QDate value);
    static IJsonNode Write(QUuid value);
    static IJsonNode Write(const Dataset& value) { return WriteRows(value, false); }

    static bool Read(std::nullptr_t& target, const IJsonNode& json);
    static bool Read(bool& target, const IJsonNode& json);
    static bool Read(qint64& target, const IJsonNode& json);
    static bool Read(double& target, const IJsonNode& json);
    static bool Read(TJsonCurrency& target, const IJsonNode& json);
    static bool Read(QChar& target, const IJsonNode& json);
    static bool Read(QString& target, const IJsonNode& json);
    static bool Read(IJsonNode& target, const IJsonNode& json);
    static bool Read(Value& target, const IJsonNode& json);
    static bool Read(QDateTime& target, const IJsonNode& json);
    static bool Read(QDate& target, const IJsonNode& json);
    static bool Read(QUuid& target, const IJsonNode& json);
    static bool Read(Dataset& target, const IJsonNode& json);
    static std::optional<qint64> ReadOrdinal(const IJsonNode& json);

    template <typename T>
    static bool IsWithheld(const T& value)
    {
        if constexpr (std::same_as<T, Value>)
            return value.Type() == ValueType::Text && IsWithheld(value.AsString());
        else if constexpr (std::same_as<T, QString>)
            return value == u"NaoGerarJson";
        else
            return false;
    }

    /// The JSON object made for each instance already written in this write.
    using Index = std::map<std::pair<const void*, std::type_index>, IJsonNode>;

    /// A model held by value is a record: it is written whole, and never found in the index.
    template <typename T>
    IJsonNode WriteValue(const T& value, Index& index) const
    {
        if constexpr (JsonModel<T>)
            return WriteFields(value, TJsonNameTable(m_order), false, index);
        else if constexpr (JsonNullable<T>)
            return value ? WriteInstance(*value, index) : IJsonNode();
        else if constexpr (std::is_enum_v<T> || (std::integral<T> && !std::same_as<T, bool>))
            return qint64(value);
        else if constexpr (std::ranges::range<T> && !std::same_as<T, QString>)
            return WriteElements(value, index);
        else
            return Write(value);
    }

    template <JsonModel T>
    IJsonNode WriteFields(const T& model, const IJsonNode& object, bool withholds, Index& index) const
    {
        [[maybe_unused]] const auto write = [&](const auto& field) {
            if (!withholds || !IsWithheld(model.*field.member))
                object.AsObject()->PutO(field.name, WriteValue(model.*field.member, index));
        };
        std::apply([&](const auto&... fields) { (write(fields), ...); }, T::JsonFields());
        return object;
    }

    /// An instance met twice in one write is written once, so that a cycle ends. Its text fields that hold
    /// "NaoGerarJson" are left out.
    template <typename T>
    IJsonNode WriteInstance(const T& instance, Index& index) const
    {
        if constexpr (JsonModel<T>) {
            const auto [written, isNew] = index.try_emplace({&instance, typeid(T)}, TJsonNameTable(m_order));
            return isNew ? WriteFields(instance, written->second, true, index) : written->second;
        } else {
            return WriteValue(instance, index);
        }
    }

    IJsonNode WriteElements(const auto& range, Index& index) const
    {
        TJsonNodeArray elements;
        for (const auto& element : range)
            elements.Add(WriteValue(element, index));
        return elements;
    }

    template <JsonModel T>
    static bool ReadFields(T& model, const TJsonNameTable& members)
    {
        return std::apply(
            [&](const auto&... fields) { return (FromJson(model.*fields.member, members.GetO(fields.name)) && ...); },
            T::JsonFields());
    }

    /// Always a new instance, never the one that the field held. A value that is neither an object nor null leaves no
    /// instance; an object that fails part of the way leaves the instance as far as it was read.
    template <JsonNullable T>
    static bool ReadInstance(T& target, const IJsonNode& json)
    {
        using Instance = std::remove_cvref_t<decltype(*target)>;
        target = T();
        if (json.IsType(TJsonType::stNull))
            return true;
        if (!json.IsType(TJsonType::stObject) && JsonModel<Instance>)
            return false;
        if constexpr (std::same_as<T, std::optional<Instance>>)
            target.emplace();
        else
            target = std::make_unique<Instance>();
        if (FromJson(*target, json))
            return true;
        if constexpr (!JsonModel<Instance>)
            target = T();
        return false;
    }

    /// Null is the empty list, and any other value that is no array a list of one. An element that fails leaves the
    /// list empty.
    template <JsonList T>
    static bool ReadList(T& target, const IJsonNode& json)
    {
        TJsonNodeArray single;
        if (!json.IsType(TJsonType::stNull))
            single.Add(json);
        T list;
        for (const IJsonNode& element : json.AsArray() ? *json.AsArray() : single) {
            typename T::value_type item{};
            if (!FromJson(item, element)) {
                target = T();
                return false;
            }
            list.push_back(std::move(item));
        }
        target = std::move(list);
        return true;
    }

    template <typename T, size_t Size>
    static bool Read(std::array<T, Size>& target, const IJsonNode& json)
    {
        std::vector<T> list;
        if (!json.IsType(TJsonType::stArray) || !ReadList(list, json) || list.size() != Size)
            return false;
        std::move(list.begin(), list.end(), target.begin());
        return true;
    }

    template <typename T>
    static bool ReadOrdinal(T& target, const IJsonNode& json, qint64 first, qint64 last)
    {
        const auto ordinal = ReadOrdinal(json);
        if (!ordinal || *ordinal < first || *ordinal > last)
            return false;
        target = T(*ordinal);
        return true;
    }

    JsonOrder m_order;
};

/// `ToJson(model).AsString()` is the body that the suite's back end receives.
template <typename T>
IJsonNode ToJson(const T& value, JsonOrder order = JsonOrder::Hash)
{
    return TJsonRttiContext(order).ToJson(value);
}

/// A string value holding the array of the rows, or of the current row alone.
inline IJsonNode ToJson(const Dataset& dataset, bool somenteLinhaDataSet)
{
    return TJsonRttiContext::WriteRows(dataset, somenteLinhaDataSet);
}

/// False when the value does not fit. A missing member counts as null, which suits only texts, lists and references.
template <typename T>
[[nodiscard]] bool FromJson(T& target, const std::same_as<IJsonNode> auto& json)
{
    return TJsonRttiContext::FromJson(target, json);
}

/// Also false, with nothing changed, when the text does not parse.
template <typename T>
[[nodiscard]] bool FromJson(T& target, const QString& text)
{
    const IJsonNode json = JsonParse(text);
    return json.IsPresent() && FromJson(target, json);
}
