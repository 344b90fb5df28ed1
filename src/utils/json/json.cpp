#include "utils/json/json.h"

#include "platform/decimal.h"
#include "platform/formats.h"
#include "utils/json/walk.h"

#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <variant>

using enum TJsonType;
using enum TJsonCompareResult;

namespace {

std::atomic<qint64> liveValues = 0;

/// A value still alive when the program ends was lost, mostly one that holds itself and was never cleared. The work is
/// done by then, so this only tells the developer, on standard error, since Qt's own statics may already be gone.
struct LeakReport
{
    ~LeakReport()
    {
        if (const qint64 live = liveValues.load(); live != 0)
            std::fprintf(stderr, "jsonnode: Memory leak (%lld values)\n", static_cast<long long>(live));
    }
} leakReport;

} // namespace

qint64 IJsonNode::LiveCount()
{
    return liveValues.load();
}

struct IJsonNode::TJsonNode
{
    /// In the order of `TJsonType`. The table is boxed so that the other kinds stay small.
    using Content = std::variant<std::monostate, bool, double, TJsonCurrency, qint64, std::unique_ptr<TJsonNameTable>,
                                 TJsonNodeArray, QString, TJsonMethod>;

    template <typename T>
    static std::shared_ptr<TJsonNode> Make(T value)
    {
        return std::make_shared<TJsonNode>(Content(std::in_place_type<T>, std::move(value)));
    }

    explicit TJsonNode(Content value) : content(std::move(value))
    {
        liveValues.fetch_add(1, std::memory_order_relaxed);
    }
    ~TJsonNode() { liveValues.fetch_sub(1, std::memory_order_relaxed); }
    TJsonNode(const TJsonNode&) = delete;
    TJsonNode& operator=(const TJsonNode&) = delete;

    template <typename T>
    T& As()
    {
        return std::get<T>(content);
    }

    Content content;
    void* dataPtr = nullptr;
};

namespace {

qint64 RoundToInteger(double value)
{
    return std::abs(value) < 0x1p63 ? std::llrint(value) : 0;
}

qint64 RoundToInteger(TJsonCurrency amount)
{
    const qint64 whole = amount.tenThousandths / TJsonCurrency::Scale;
    const qint64 twiceTheRest = 2 * std::abs(amount.tenThousandths % TJsonCurrency::Scale);
    if (twiceTheRest < TJsonCurrency::Scale || (twiceTheRest == TJsonCurrency::Scale && whole % 2 == 0))
        return whole;
    return amount.tenThousandths < 0 ? whole - 1 : whole + 1;
}

qint64 ReadInteger(const QString& text)
{
    static const QRegularExpression form(R"(\A *([+-]?)(?:(\d+)|(?:\$|0?[xX])([[:xdigit:]]+))\z)");
    const auto match = form.match(text);
    const bool decimal = match.hasCaptured(2);
    return (match.captured(1) + match.captured(decimal ? 2 : 3)).toLongLong(nullptr, decimal ? 10 : 16);
}

double ReadDouble(const QString& text)
{
    if (text.isEmpty() || text.back().isSpace())
        return 0;
    return TryParseFloat(text, Notation::Invariant).value_or(0);
}

bool IsWhole(const IJsonNode& value)
{
    return value.IsType(stBoolean) || value.IsType(stInt);
}

bool IsNumber(const IJsonNode& value)
{
    return IsWhole(value) || value.IsType(stDouble) || value.IsType(stCurrency);
}

template <typename T>
TJsonCompareResult Order(const T& left, const T& right)
{
    if (left == right)
        return cpEqu;
    return left < right ? cpLess : cpGreat;
}

/// Applies `action` to the value and all that it holds, innermost first.
void ForEachInside(const IJsonNode& value, JsonWalk& walk, void (IJsonNode::*action)(bool) const)
{
    walk.Enter(value, [&] {
        const IJsonNode children = value.AsObject() ? value.AsObject()->GetValues() : value;
        if (const TJsonNodeArray* elements = children.AsArray()) {
            for (const IJsonNode& child : *elements)
                ForEachInside(child, walk, action);
        }
        (value.*action)(false);
    });
}

IJsonNode Copy(const IJsonNode& value, JsonWalk& walk)
{
    IJsonNode copy;
    walk.Enter(value, [&] {
        if (const TJsonNameTable* members = value.AsObject()) {
            copy = TJsonNameTable(members->Order());
            for (const auto& [name, member] : members->Members())
                copy.AsObject()->PutO(name, Copy(member, walk));
        } else if (const TJsonNodeArray* elements = value.AsArray()) {
            copy = TJsonNodeArray();
            for (const IJsonNode& element : *elements)
                copy.AsArray()->Add(Copy(element, walk));
        } else if (!value.IsType(stNull)) {
            copy = IJsonNode(value.DataType());
            copy.Merge(value, false);
        }
    });
    return copy;
}

void MergeSlot(auto& container, const auto& key, const IJsonNode& value, bool reference)
{
    const IJsonNode own = container.GetO(key);
    if (own.IsPresent() && value.IsPresent() && own.IsType(value.DataType()))
        own.Merge(value, false);
    else
        container.PutO(key, reference ? value : value.Clone());
}

} // namespace

TJsonCurrency TJsonCurrency::FromDouble(double amount)
{
    return {std::isfinite(amount) ? RoundToInteger(RoundDecimal(amount, 4, Rounding::HalfEven) * Scale) : 0};
}

IJsonNode::IJsonNode(TJsonType type)
{
    switch (type) {
    case stNull: m_node = TJsonNode::Make(std::monostate()); break;
    case stBoolean: *this = false; break;
    case stDouble: *this = 0.0; break;
    case stCurrency: *this = TJsonCurrency(); break;
    case stInt: *this = 0; break;
    case stObject: *this = TJsonNameTable(); break;
    case stArray: *this = TJsonNodeArray(); break;
    case stString: *this = QString(); break;
    case stMethod: *this = TJsonMethod(); break;
    }
}

IJsonNode::IJsonNode(bool value) : m_node(TJsonNode::Make(value)) {}
IJsonNode::IJsonNode(qint64 value) : m_node(TJsonNode::Make(value)) {}
IJsonNode::IJsonNode(double value) : m_node(TJsonNode::Make(value)) {}
IJsonNode::IJsonNode(TJsonCurrency value) : m_node(TJsonNode::Make(value)) {}
IJsonNode::IJsonNode(QString value) : m_node(TJsonNode::Make(std::move(value))) {}
IJsonNode::IJsonNode(TJsonMethod value) : m_node(TJsonNode::Make(value)) {}
IJsonNode::IJsonNode(TJsonNodeArray elements) : m_node(TJsonNode::Make(std::move(elements))) {}
IJsonNode::IJsonNode(TJsonNameTable members)
    : m_node(TJsonNode::Make(std::make_unique<TJsonNameTable>(std::move(members))))
{}

TJsonType IJsonNode::DataType() const
{
    return m_node ? TJsonType(m_node->content.index()) : stNull;
}

void* IJsonNode::DataPtr() const
{
    return m_node ? m_node->dataPtr : nullptr;
}

void IJsonNode::SetDataPtr(void* pointer) const
{
    if (m_node)
        m_node->dataPtr = pointer;
}

bool IJsonNode::AsBoolean() const
{
    if (IsNumber(*this))
        return AsDouble() != 0;
    return IsType(stString) ? !AsString().isEmpty() : !IsType(stNull);
}

qint64 IJsonNode::AsInteger() const
{
    switch (DataType()) {
    case stBoolean: return m_node->As<bool>();
    case stDouble: return RoundToInteger(m_node->As<double>());
    case stCurrency: return RoundToInteger(m_node->As<TJsonCurrency>());
    case stInt: return m_node->As<qint64>();
    case stString: return ReadInteger(m_node->As<QString>());
    default: return 0;
    }
}

double IJsonNode::AsDouble() const
{
    switch (DataType()) {
    case stDouble: return m_node->As<double>();
    case stCurrency: return m_node->As<TJsonCurrency>().ToDouble();
    case stString: return ReadDouble(m_node->As<QString>());
    default: return double(AsInteger());
    }
}

TJsonCurrency IJsonNode::AsCurrency() const
{
    if (IsType(stCurrency))
        return m_node->As<TJsonCurrency>();
    if (!IsWhole(*this))
        return TJsonCurrency::FromDouble(AsDouble());
    qint64 count = 0;
    return {qMulOverflow(AsInteger(), TJsonCurrency::Scale, &count) ? 0 : count};
}

QString IJsonNode::AsString() const
{
    if (IsType(stString))
        return m_node->As<QString>();
    return IsType(stNull) ? QString() : AsJSon();
}

TJsonNodeArray* IJsonNode::AsArray() const
{
    return IsType(stArray) ? &m_node->As<TJsonNodeArray>() : nullptr;
}

TJsonNameTable* IJsonNode::AsObject() const
{
    return IsType(stObject) ? m_node->As<std::unique_ptr<TJsonNameTable>>().get() : nullptr;
}

TJsonMethod IJsonNode::AsMethod() const
{
    return IsType(stMethod) ? m_node->As<TJsonMethod>() : nullptr;
}

void IJsonNode::Clear(bool all) const
{
    if (JsonWalk walk; all)
        ForEachInside(IJsonNode(*this), walk, &IJsonNode::Clear);
    else if (TJsonNameTable* members = AsObject())
        members->Clear();
    else if (TJsonNodeArray* elements = AsArray())
        elements->Clear();
    else
        Merge(IJsonNode(DataType()), false);
}

void IJsonNode::Pack(bool all) const
{
    if (JsonWalk walk; all)
        ForEachInside(*this, walk, &IJsonNode::Pack);
    else if (TJsonNameTable* members = AsObject())
        members->Pack();
    else if (TJsonNodeArray* elements = AsArray())
        elements->Pack();
}

IJsonNode IJsonNode::Clone() const
{
    JsonWalk walk;
    return Copy(*this, walk);
}

void IJsonNode::Merge(const IJsonNode& other, bool reference) const
{
    if (IsType(stNull) || IsSame(other) || !IsType(other.DataType()))
        return;

    const auto take = [&]<typename T>(T& own) {
        if constexpr (std::is_same_v<T, std::unique_ptr<TJsonNameTable>>) {
            for (const auto& [name, value] : other.AsObject()->Members())
                MergeSlot(*own, name, value, reference);
        } else if constexpr (std::is_same_v<T, TJsonNodeArray>) {
            for (qsizetype index = 0; index < other.AsArray()->Length(); ++index)
                MergeSlot(own, index, other.AsArray()->GetO(index), reference);
        } else {
            own = other.m_node->As<T>();
        }
    };
    std::visit(take, m_node->content);
}

void IJsonNode::Merge(const QString& text) const
{
    Merge(JsonParse(text), true);
}

TJsonCompareResult IJsonNode::Compare(const IJsonNode& other) const
{
    if (IsWhole(*this) && IsWhole(other))
        return Order(AsInteger(), other.AsInteger());
    if (IsNumber(*this) && IsNumber(other))
        return Order(AsDouble(), other.AsDouble());
    if ((IsNumber(*this) || IsType(stString)) && (IsNumber(other) || other.IsType(stString)))
        return Order(AsString(), other.AsString());
    return cpError;
}

TJsonCompareResult IJsonNode::Compare(const QString& text) const
{
    return Compare(JsonParse(text));
}
