#pragma once

// JSON values. Qt's will not do: peers see the member order, exact currency numbers and top-level scalars, and answers
// are read in a tolerant dialect (see `parser.h`).
//
// - An `IJsonNode` is a shared reference: copies see the same value, whose kind never changes.
// - The empty reference is the absent value. It reads and is written like null, and changing it does nothing.
// - Reading never fails: what does not convert gives false, 0 or an empty text.
// - A value that contains itself is freed only after `Clear(true)`. One value serves one thread at a time.

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class IJsonNode;
class TJsonNameTable;
class TJsonNodeArray;
class TJsonWriter;

enum class TJsonType { stNull, stBoolean, stDouble, stCurrency, stInt, stObject, stArray, stString, stMethod };
enum class TJsonCompareResult { cpLess, cpEqu, cpGreat, cpError };

/// A search of a name table takes a set of these: the name itself, or its closest neighbour before or after it.
/// `stLess` wins over `stGreater`.
enum class TJsonAvlSearchType { stEQual = 1, stLess = 2, stGreater = 4 };
Q_DECLARE_FLAGS(TJsonAvlSearchTypes, TJsonAvlSearchType)
Q_DECLARE_OPERATORS_FOR_FLAGS(TJsonAvlSearchTypes)

/// How an object lists its members. The suite's back end receives them by descending hash of the name.
enum class JsonOrder { Hash, Insertion };

/// An exact amount with four decimals.
struct TJsonCurrency
{
    static constexpr qint64 Scale = 10'000;

    qint64 tenThousandths = 0;

    /// Halves go to the even neighbour; an amount out of range gives 0.
    static TJsonCurrency FromDouble(double amount);
    double ToDouble() const { return double(tenThousandths) / Scale; }
    bool operator==(const TJsonCurrency&) const = default;
};

/// `self` is the object in which the method was found.
using TJsonMethod = IJsonNode (*)(const IJsonNode& self, const IJsonNode& params);

struct JsonStyle
{
    bool indent = false;
    /// True gives standard JSON in pure ASCII. False escapes only NUL, the double quote and the backslash, and so
    /// leaves line breaks as they are, which is what the suite's back end receives.
    bool escape = false;
};

/// The typed readers of whatever has a `GetO`: a value by path, an object by name, an array by index.
template <typename Container, typename Key>
class JsonGetters
{
public:
    bool GetB(const Key& key) const { return Get(key).AsBoolean(); }
    qint64 GetI(const Key& key) const { return Get(key).AsInteger(); }
    double GetD(const Key& key) const { return Get(key).AsDouble(); }
    TJsonCurrency GetC(const Key& key) const { return Get(key).AsCurrency(); }
    QString GetS(const Key& key) const { return Get(key).AsString(); }
    TJsonMethod GetM(const Key& key) const { return Get(key).AsMethod(); }
    auto GetN(const Key& key) const { return Get(key).OrNull(); }

private:
    auto Get(const Key& key) const { return static_cast<const Container&>(*this).GetO(key); }
};

class IJsonNode : public JsonGetters<IJsonNode, QString>
{
public:
    IJsonNode() = default;
    /// The empty value of a kind.
    explicit IJsonNode(TJsonType type);
    IJsonNode(bool value);
    IJsonNode(int value) : IJsonNode(qint64(value)) {}
    IJsonNode(qint64 value);
    IJsonNode(double value);
    IJsonNode(TJsonCurrency value);
    IJsonNode(QString value);
    IJsonNode(const char* value) : IJsonNode(QString::fromUtf8(value)) {}
    IJsonNode(TJsonMethod value);
    IJsonNode(TJsonNameTable members);
    IJsonNode(TJsonNodeArray elements);
    IJsonNode(const void*) = delete;

    /// The values alive in the whole process; copies of a reference do not count.
    static qint64 LiveCount();

    bool IsPresent() const { return m_node != nullptr; }
    /// Whether both refer to the very same value.
    bool IsSame(const IJsonNode& other) const { return m_node == other.m_node; }
    TJsonType DataType() const;
    bool IsType(TJsonType type) const { return DataType() == type; }
    /// A pointer of the value's owner, only kept here; the copy of a value does not carry it. Null when absent.
    void* DataPtr() const;
    void SetDataPtr(void* pointer) const;
    /// A null value in place of an absent one.
    IJsonNode OrNull() const { return IsPresent() ? *this : IJsonNode(TJsonType::stNull); }

    /// Of a text: whether it is not empty.
    bool AsBoolean() const;
    /// Halves go to the even neighbour.
    qint64 AsInteger() const;
    double AsDouble() const;
    TJsonCurrency AsCurrency() const;
    /// A text as it is; null as an empty text; anything else as compact JSON.
    QString AsString() const;
    /// Null pointers for any other kind.
    TJsonNodeArray* AsArray() const;
    TJsonNameTable* AsObject() const;
    TJsonMethod AsMethod() const;
    /// Methods are left out, and so is a value inside itself. NaN and infinity are written as null.
    QString AsJSon(JsonStyle style = {}) const;
    /// The same text, handed to the sink piece by piece (see `sinks.h`). False when the sink failed.
    bool WriteTo(TJsonWriter& writer, JsonStyle style = {}) const;

    /// Empties the value in place; with `all`, whatever it holds too.
    void Clear(bool all = false) const;
    /// Drops absent members and elements; with `all`, at every depth.
    void Pack(bool all = false) const;
    /// A deep copy. That of null is absent.
    IJsonNode Clone() const;
    /// Takes over the content of a value of the same kind, member by member. With `reference`, what is new here is
    /// shared with `other` instead of copied.
    void Merge(const IJsonNode& other, bool reference) const;
    /// Parses the text tolerantly and takes over its value, sharing what is new here.
    void Merge(const QString& text) const;
    /// Numbers and booleans compare as numbers, or as texts when either side is a text; other kinds do not compare.
    TJsonCompareResult Compare(const IJsonNode& other) const;
    /// Parses the text tolerantly and compares with its value: 10 is greater than the text "9". A text value is
    /// compared as a text through the overload above, `Compare(IJsonNode(text))`.
    TJsonCompareResult Compare(const QString& text) const;
    TJsonCompareResult Compare(const char* text) const { return Compare(QString::fromUtf8(text)); }

    // Paths: `a.b`, `list[2]`, `list[position]`, `list[]` (the last element, or a new one), `method(1, 2)`; on an
    // array, `2`. A path that reads as JSON (`true`, `-1`, `"a"`) is that value, so names from outside go through
    // `AsObject`. A path that cannot be followed gives the absent value and changes nothing.

    IJsonNode GetO(const QString& path) const;
    TJsonNodeArray* GetA(const QString& path) const { return GetO(path).AsArray(); }
    /// Creates the objects and arrays on the way.
    void PutO(const QString& path, const IJsonNode& value) const;
    void PutN(const QString& path, const IJsonNode& value) const { PutO(path, value.OrNull()); }
    /// Answers what was removed.
    IJsonNode Delete(const QString& path) const;
    /// The value at the path, created with that kind when it is missing.
    IJsonNode ForcePath(const QString& path, TJsonType type = TJsonType::stObject) const;
    /// The result of the method at the path; any other value as it is.
    IJsonNode Call(const QString& path, const IJsonNode& params = {}) const;
    /// Parses the parameters tolerantly first: "1" reaches the method as the integer 1.
    IJsonNode Call(const QString& path, const QString& params) const;
    IJsonNode Call(const QString& path, const char* params) const { return Call(path, QString::fromUtf8(params)); }
    /// Replaces each path between the separators by its text. The result stops before one that is never closed.
    QString Format(const QString& text, QChar beginSep, QChar endSep) const;

private:
    struct TJsonNode;
    std::shared_ptr<TJsonNode> m_node;
};

/// The elements of an array, any of which may be absent. An index out of range reads as absent.
class TJsonNodeArray : public JsonGetters<TJsonNodeArray, qsizetype>
{
public:
    qsizetype Length() const { return std::ssize(m_elements); }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

    IJsonNode GetO(qsizetype index) const;
    /// Answers the new element's index.
    qsizetype Add(IJsonNode value);
    /// Past the end, both leave absent elements in between; a negative index does nothing.
    void PutO(qsizetype index, IJsonNode value);
    void Insert(qsizetype index, IJsonNode value);
    void PutN(qsizetype index, const IJsonNode& value) { PutO(index, value.OrNull()); }
    IJsonNode Delete(qsizetype index);
    void Clear() { m_elements.clear(); }
    void Pack();

private:
    std::vector<IJsonNode> m_elements;
};

struct TJsonMember
{
    QString name;
    IJsonNode value;
};

/// The members of an object, any of which may be absent. Names are matched with case.
class TJsonNameTable : public JsonGetters<TJsonNameTable, QString>
{
public:
    explicit TJsonNameTable(JsonOrder order = JsonOrder::Hash) : m_order(order) {}
    TJsonNameTable(std::initializer_list<TJsonMember> members, JsonOrder order = JsonOrder::Hash);

    static quint32 Hash(QStringView name);

    JsonOrder Order() const { return m_order; }
    qsizetype Count() const { return std::ssize(m_entries); }
    bool IsEmpty() const { return m_entries.empty(); }
    /// In the table's order, as are `GetNames` and `GetValues`, which answer arrays.
    std::vector<TJsonMember> Members() const;
    IJsonNode GetNames() const;
    IJsonNode GetValues() const;

    bool Exists(const QString& name) const { return m_entries.contains(name); }
    /// Sets `value` when the member exists, though its value may be absent; else leaves it as it is.
    bool Find(const QString& name, IJsonNode& value) const;
    /// The member found, where the name need not exist. Neighbours are by descending hash of the name, in a table
    /// that lists by insertion too.
    std::optional<TJsonMember> SearchEntry(const QString& name, TJsonAvlSearchTypes modes) const;
    IJsonNode GetO(const QString& name) const;
    /// A member that exists keeps its place.
    void PutO(QString name, IJsonNode value);
    void PutN(const QString& name, const IJsonNode& value) { PutO(name, value.OrNull()); }
    IJsonNode Delete(const QString& name);
    void Clear() { m_entries.clear(); }
    void Pack();

private:
    struct Key
    {
        Key(QString text) : hash(Hash(text)), name(std::move(text)) {}
        bool operator<(const Key& other) const { return hash != other.hash ? hash > other.hash : name < other.name; }

        quint32 hash;
        QString name;
    };

    struct Entry
    {
        qsizetype arrival = 0;
        IJsonNode value;
    };

    std::map<Key, Entry> m_entries;
    qsizetype m_arrivals = 0;
    JsonOrder m_order;
};

/// The tolerant parse: whatever follows a complete value is ignored, and a text that does not parse gives the absent
/// value. Mind that a bare word, and even an empty text, is a string.
IJsonNode JsonParse(const QString& text);
