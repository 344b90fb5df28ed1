#include "utils/json/tokenizer.h"

#include <functional>
#include <limits>
#include <type_traits>

using enum TJsonType;
using enum TJsonTokenizerError;

namespace {

enum class PathAction { Get, Force, Put, Delete, Call };

/// Follows one path. What it creates on the way is attached only once the whole path has been followed.
class PathReader : public TJsonTokenizer
{
public:
    /// The operand is the value to put, the parameters of the call, or the kind of value to create.
    PathReader(IJsonNode context, QStringView path, PathAction action, IJsonNode operand = {})
        : TJsonTokenizer(path, {}), m_context(std::move(context)), m_action(action), m_operand(std::move(operand))
    {}

    IJsonNode Follow() { return Parse().value; }

private:
    /// How far a path has come.
    struct Position
    {
        IJsonNode current;
        IJsonNode parent;
        /// The index or the arguments just read, which the next step applies to `current`.
        IJsonNode argument;
    };

    IJsonNode ReadValue(Place place) override
    {
        if (place == Place::Top && m_context.IsType(stObject) && IsAtDigit())
            return ReadUnquoted(place);
        if (place == Place::Top && m_context.IsType(stMethod) && Accept(u'('))
            return ReadSteps({.current = m_context, .argument = ReadIndex()});
        return TJsonTokenizer::ReadValue(place);
    }

    IJsonNode ReadUnquoted(Place) override { return ReadSteps({.current = m_context}); }

    IJsonNode ReadNumber() override
    {
        const IJsonNode number = TJsonTokenizer::ReadNumber();
        if (!m_context.IsType(stArray) || !number.IsType(stInt))
            return number;
        const IJsonNode element = EndAt(*m_context.AsArray(), IndexOf(number));
        Commit();
        return element;
    }

    IJsonNode ReadSteps(Position at)
    {
        for (;;) {
            // A name holds no escape: a backslash is part of it, and nothing brings a dot in.
            const QString name = ReadUntil(Punctuation, false);
            at = {.current = Step(at, name), .parent = at.current};
            if (Accept(u'.')) {
                Require(at.current, stObject, teEvalObject);
            } else if (Accept(u'[')) {
                Require(at.current, stArray, teEvalArray);
                at.argument = ReadIndex();
            } else if (Accept(u'(')) {
                Require(at.current, stMethod, teEvalMethod);
                at.argument = ReadArguments();
            } else {
                Commit();
                return Does(PathAction::Call) && at.current.IsType(stMethod) ? Invoke(at, m_operand) : at.current;
            }
        }
    }

    IJsonNode Step(const Position& from, const QString& name)
    {
        switch (from.current.DataType()) {
        case stObject: return StepIntoObject(from.current, name);
        case stArray: return from.argument.IsPresent() ? StepToIndex(from) : StepToLast(from.current, name);
        case stMethod:
            if (Does(PathAction::Put) && IsLastStep())
                Fail(teEvalMethod);
            return Invoke(from, from.argument);
        default: Fail(teParseEof);
        }
    }

    IJsonNode StepIntoObject(const IJsonNode& object, const QString& name)
    {
        if (!IsLastStep() && name.isEmpty())
            return object;
        const IJsonNode member = IsLastStep() ? EndAt(*object.AsObject(), name) : object.AsObject()->GetO(name);
        if (member.IsPresent() || !(IsLastStep() ? m_action == PathAction::Force : Creates()))
            return member;
        return Attach(object, name, IsLastStep() ? IJsonNode(m_operand.DataType()) : NewContainer());
    }

    IJsonNode StepToIndex(const Position& from)
    {
        TJsonNodeArray& elements = *from.current.AsArray();
        const qsizetype index = IndexOf(from.argument);
        if (IsLastStep())
            return EndAt(elements, index);
        if (elements.GetO(index).IsPresent() || !Creates())
            return elements.GetO(index);
        // A missing row of a matrix is appended, whatever its index.
        if (Peek() == u'[')
            return Attach(from.current, elements.Length(), NewContainer());
        RequireReachable(elements, index);
        return Attach(from.current, index, NewContainer());
    }

    IJsonNode StepToLast(const IJsonNode& array, const QString& name)
    {
        TJsonNodeArray& elements = *array.AsArray();
        if (IsLastStep() && Does(PathAction::Put))
            return EndAt(elements, elements.Length());
        if (!IsLastStep() && m_action == PathAction::Put)
            return Attach(array, elements.Length(), NewContainer());
        return IsLastStep() && !name.isEmpty() ? IJsonNode() : elements.GetO(elements.Length() - 1);
    }

    template <typename Container, typename Key>
    IJsonNode EndAt(Container& container, const Key& key)
    {
        if (Does(PathAction::Delete))
            return container.Delete(key);
        if (Does(PathAction::Put)) {
            if constexpr (std::is_same_v<Container, TJsonNodeArray>)
                RequireReachable(container, key);
            container.PutO(key, m_operand);
        }
        return container.GetO(key);
    }

    /// Growing an array allocates every element up to the index. No document of the suite holds a million elements
    /// in one array, so an index past both that and the array's end is refused rather than grown to.
    static void RequireReachable(const TJsonNodeArray& elements, qsizetype index)
    {
        constexpr qsizetype farthestGrowth = 1'000'000;
        if (index > elements.Length() && index >= farthestGrowth)
            Fail(teEvalArray);
    }

    IJsonNode ReadIndex()
    {
        SkipBlanks();
        if (Accept(u']'))
            return {};
        const IJsonNode index = ReadArgument();
        if (!Accept(u']'))
            Fail(teEvalArray);
        return index.OrNull();
    }

    /// A single argument is passed as it is, any other number of them as an array.
    IJsonNode ReadArguments()
    {
        TJsonNodeArray arguments;
        for (SkipBlanks(); !Accept(u')'); SkipBlanks()) {
            arguments.Add(ReadArgument());
            if (!Accept(u',') && Peek() != u')')
                Fail(teEvalMethod);
        }
        return arguments.Length() == 1 ? arguments.GetO(0) : arguments;
    }

    IJsonNode ReadArgument()
    {
        ++m_argumentDepth;
        IJsonNode argument = ReadNested(Place::Element);
        --m_argumentDepth;
        return argument;
    }

    IJsonNode Attach(const IJsonNode& object, const QString& name, const IJsonNode& value)
    {
        m_attachments.push_back([=] { object.AsObject()->PutO(name, value); });
        return value;
    }

    IJsonNode Attach(const IJsonNode& array, qsizetype index, const IJsonNode& value)
    {
        m_attachments.push_back([=] { array.AsArray()->PutO(index, value); });
        return value;
    }

    void Commit()
    {
        if (m_argumentDepth > 0)
            return;
        for (const auto& attach : std::exchange(m_attachments, {}))
            attach();
    }

    /// A path inside brackets or parentheses is only read.
    bool Does(PathAction action) const { return m_action == action && m_argumentDepth == 0; }
    bool Creates() const { return m_action == PathAction::Put || m_action == PathAction::Force; }
    bool IsLastStep() { return !IsAt(u".[("); }
    IJsonNode NewContainer() { return IJsonNode(Peek() == u'[' ? stArray : stObject); }

    static IJsonNode Invoke(const Position& at, const IJsonNode& params)
    {
        const TJsonMethod method = at.current.AsMethod();
        return method ? method(at.parent, params) : IJsonNode();
    }

    static qsizetype IndexOf(const IJsonNode& index)
    {
        if (!index.IsType(stInt) || index.AsInteger() < 0 || index.AsInteger() > std::numeric_limits<int>::max())
            Fail(teEvalInt);
        return index.AsInteger();
    }

    static void Require(const IJsonNode& value, TJsonType type, TJsonTokenizerError error)
    {
        if (!value.IsType(type))
            Fail(error);
    }

    IJsonNode m_context;
    PathAction m_action;
    IJsonNode m_operand;
    int m_argumentDepth = 0;
    std::vector<std::function<void()>> m_attachments;
};

} // namespace

IJsonNode IJsonNode::GetO(const QString& path) const
{
    return PathReader(*this, path, PathAction::Get).Follow();
}

void IJsonNode::PutO(const QString& path, const IJsonNode& value) const
{
    PathReader(*this, path, PathAction::Put, value).Follow();
}

IJsonNode IJsonNode::Delete(const QString& path) const
{
    return PathReader(*this, path, PathAction::Delete).Follow();
}

IJsonNode IJsonNode::ForcePath(const QString& path, TJsonType type) const
{
    return PathReader(*this, path, PathAction::Force, IJsonNode(type)).Follow();
}

IJsonNode IJsonNode::Call(const QString& path, const IJsonNode& params) const
{
    return PathReader(*this, path, PathAction::Call, params).Follow();
}

IJsonNode IJsonNode::Call(const QString& path, const QString& params) const
{
    return Call(path, JsonParse(params));
}

QString IJsonNode::Format(const QString& text, QChar beginSep, QChar endSep) const
{
    QString result;
    qsizetype copied = 0;
    for (qsizetype begin; (begin = text.indexOf(beginSep, copied)) >= 0;) {
        result += text.sliced(copied, begin - copied);
        const qsizetype end = text.indexOf(endSep, begin + 1);
        if (end < 0)
            return result;
        result += GetS(text.sliced(begin + 1, end - begin - 1));
        copied = end + 1;
    }
    return result + text.sliced(copied);
}
