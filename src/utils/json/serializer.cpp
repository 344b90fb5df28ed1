#include "utils/json/serializer.h"

#include "platform/formats.h"

using enum TJsonType;

namespace {

/// The value itself, or what a text holds, when that is of one of the kinds; else the absent value.
IJsonNode Unquoted(const IJsonNode& json, std::initializer_list<TJsonType> kinds)
{
    const IJsonNode value = json.IsType(stString) ? JsonParse(json.AsString()) : json;
    return std::ranges::count(kinds, value.DataType()) > 0 ? value : IJsonNode();
}

IJsonNode NumberIn(const IJsonNode& json)
{
    return Unquoted(json, {stDouble, stCurrency, stInt});
}

template <typename T>
bool Store(T& target, const std::optional<T>& value)
{
    if (value)
        target = *value;
    return value.has_value();
}

template <typename T>
bool Store(T& target, const IJsonNode& value, T (IJsonNode::*convert)() const)
{
    if (value.IsPresent())
        target = (value.*convert)();
    return value.IsPresent();
}

} // namespace

IJsonNode TJsonRttiContext::Write(QDate value)
{
    return double(ToDaySerial(value));
}

IJsonNode TJsonRttiContext::Write(QUuid value)
{
    return value.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<qint64> TJsonRttiContext::ReadOrdinal(const IJsonNode& json)
{
    const IJsonNode ordinal = Unquoted(json, {stBoolean, stInt});
    return ordinal.IsPresent() ? std::optional(ordinal.AsInteger()) : std::nullopt;
}

bool TJsonRttiContext::Read(std::nullptr_t&, const IJsonNode& json)
{
    return json.IsType(stNull) || json.IsType(stObject);
}

bool TJsonRttiContext::Read(bool& target, const IJsonNode& json)
{
    return Store(target, Unquoted(json, {stBoolean, stInt}), &IJsonNode::AsBoolean);
}

bool TJsonRttiContext::Read(qint64& target, const IJsonNode& json)
{
    return (json.IsType(stInt) || json.IsType(stString)) && Store(target, TryParseLargeInt(json.AsString()));
}

bool TJsonRttiContext::Read(double& target, const IJsonNode& json)
{
    return Store(target, NumberIn(json), &IJsonNode::AsDouble);
}

bool TJsonRttiContext::Read(TJsonCurrency& target, const IJsonNode& json)
{
    return Store(target, NumberIn(json), &IJsonNode::AsCurrency);
}

bool TJsonRttiContext::Read(QChar& target, const IJsonNode& json)
{
    if (!json.IsType(stString) || json.AsString().size() != 1)
        return false;
    target = json.AsString().front();
    return true;
}

bool TJsonRttiContext::Read(QString& target, const IJsonNode& json)
{
    return !json.IsType(stObject) && !json.IsType(stArray) && Store(target, json.OrNull(), &IJsonNode::AsString);
}

bool TJsonRttiContext::Read(IJsonNode& target, const IJsonNode& json)
{
    target = json.OrNull();
    return true;
}

bool TJsonRttiContext::Read(Value& target, const IJsonNode& json)
{
    switch (json.DataType()) {
    case stBoolean: target = json.AsBoolean(); return true;
    case stDouble:
    case stCurrency: target = json.AsDouble(); return true;
    case stInt: target = json.AsInteger(); return true;
    case stString: target = json.AsString(); return true;
    default: return false;
    }
}

bool TJsonRttiContext::Read(QDateTime& target, const IJsonNode& json)
{
    if (!json.IsType(stInt) && !json.IsType(stString))
        return false;
    const auto milliseconds = json.IsType(stInt) ? json.AsInteger() : Iso8601ToUnixMs(json.AsString());
    return Store(target, milliseconds ? UnixMsToDateTime(*milliseconds) : TryParseDateTime(json.AsString()));
}

bool TJsonRttiContext::Read(QDate& target, const IJsonNode& json)
{
    double serial = 0;
    if (!Read(serial, json) || std::abs(serial) > std::numeric_limits<int>::max())
        return false;
    target = DateFromDaySerial(int(serial));
    return true;
}

bool TJsonRttiContext::Read(QUuid& target, const IJsonNode& json)
{
    if (json.IsType(stString))
        return Store(target, ParseGuidText(json.AsString()));
    return json.IsType(stNull) && Store(target, std::optional(QUuid()));
}
