#include "platform/data/field.h"

#include "platform/data/dataset_parts.h"
#include "platform/formats.h"

namespace {

QString CutTo(QString text, int size)
{
    if (size > 0 && text.size() > size)
        text.truncate(text.at(size - 1).isHighSurrogate() ? size - 1 : size);
    return text;
}

} // namespace

bool IsTextual(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

bool IsNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Currency;
}

bool IsTemporal(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

Field::Field(Dataset& dataset, FieldDef definition, FieldKind kind, Calculation calculation)
    : m_dataset(dataset), m_definition(std::move(definition)), m_kind(kind), m_calculation(std::move(calculation))
{}

QString Field::Label() const
{
    return m_definition.label.isEmpty() ? Name() : m_definition.label;
}

Field::~Field() = default;

int Field::Width() const
{
    if (m_definition.width > 0)
        return m_definition.width;
    switch (Type()) {
    case FieldType::Text:
    case FieldType::Memo: return Size() > 0 ? Size() : 20;
    case FieldType::DateTime: return 18;
    case FieldType::Boolean: return 5;
    default: return 10;
    }
}

Qt::Alignment Field::Alignment() const
{
    return IsNumeric(Type()) ? Qt::AlignRight : Qt::AlignLeft;
}

bool Field::CanModify() const
{
    return IsData() && !m_definition.readOnly && m_dataset.Active() && !m_dataset.ReadOnly();
}

Field& Field::SetLabel(const QString& label)
{
    m_definition.label = label;
    return *this;
}

Field& Field::SetWidth(int characters)
{
    m_definition.width = characters;
    return *this;
}

Field& Field::SetVisible(bool visible)
{
    m_definition.visible = visible;
    return *this;
}

Field& Field::SetReadOnly(bool readOnly)
{
    m_definition.readOnly = readOnly;
    return *this;
}

Field& Field::SetRequired(bool required)
{
    m_definition.required = required;
    return *this;
}

Field& Field::SetDisplayFormat(const QString& format)
{
    m_definition.displayFormat = format;
    return *this;
}

Field& Field::SetKey(bool key)
{
    m_definition.key = key;
    return *this;
}

Field& Field::SetUpdated(bool updated)
{
    m_definition.updated = updated;
    return *this;
}

Field& Field::SetEditMask(const QString& mask)
{
    m_definition.editMask = mask;
    return *this;
}

Field& Field::SetFormatter(std::function<QString(const Value&)> formatter)
{
    m_formatter = std::move(formatter);
    return *this;
}

Value Field::Get() const
{
    return m_dataset.Current()[*this];
}

Value Field::OldValue() const
{
    const RowId id = m_dataset.Bookmark();
    return Row(m_dataset, id, m_dataset.m_parts->store.OriginalOf(id))[*this];
}

void Field::Set(const Value& value)
{
    if (!IsData())
        throw Error(QString("O campo '%1' não pode ser alterado.").arg(Label()));
    if (!m_dataset.IsEditing())
        throw Error(QString("O campo '%1' só pode ser alterado durante a inclusão ou a alteração.").arg(Label()));
    Value converted = Convert(value);
    m_validate.Run(converted);

    Dataset::Parts& parts = *m_dataset.m_parts;
    Cells& cells = parts.draft.cells;
    parts.draft.modified = true;
    if (converted == CellAt(cells, m_index))
        return;
    if (m_index >= std::ssize(cells))
        cells.resize(m_dataset.FieldCount());
    cells[m_index] = std::move(converted);
    parts.notifier.FieldChanged(m_index);
    parts.notifier.RowChanged(m_dataset.Position());
    m_change.Run();
}

void Field::SetText(const QString& text)
{
    const QString kept = EditMask().isEmpty() || !IsTextual(Type()) ? text : UnmaskText(EditMask(), text);
    if (kept.isEmpty())
        Clear();
    else
        Set(IsNumeric(Type()) ? WithoutThousands(kept) : kept);
}

void Field::OnValidate(const QObject* owner, std::function<void(const Value&)> handler)
{
    m_validate.Add(owner, std::move(handler));
}

void Field::OnChange(const QObject* owner, std::function<void()> handler)
{
    m_change.Add(owner, std::move(handler));
}

Value Field::Convert(const Value& value) const
{
    const bool blank = value.Type() == ValueType::Text && !IsTextual(Type()) && value.AsString().trimmed().isEmpty();
    if (value.IsNull() || blank)
        return {};
    switch (Type()) {
    case FieldType::Text: return CutTo(value.AsString(), Size());
    case FieldType::Memo: return value.AsString();
    case FieldType::Integer: return value.AsLargeInt();
    case FieldType::Float:
    case FieldType::Currency: return value.AsFloat();
    case FieldType::Date: return value.AsDate();
    case FieldType::Time: return value.AsTime();
    case FieldType::DateTime: return value.AsDateTime();
    case FieldType::Boolean: return value.AsBoolean() || value.AsString().compare(u"true", Qt::CaseInsensitive) == 0;
    case FieldType::Blob: return value.AsBytes();
    }
    return {};
}

QString Field::Format(const Value& value) const
{
    if (m_formatter)
        return m_formatter(value);
    if (value.IsNull())
        return {};
    const QString& format = DisplayFormat();
    if (!format.isEmpty() && IsNumeric(Type()))
        return FormatFloat(format, value.AsFloat());
    if (!format.isEmpty() && IsTemporal(Type()))
        return FormatDateTime(format, value.AsDateTime());
    if (!EditMask().isEmpty() && IsTextual(Type()))
        return FormatMaskText(EditMask(), value.AsString());
    switch (Type()) {
    case FieldType::Currency: return FormatMoney(value.AsFloat());
    case FieldType::Boolean: return value.AsBoolean() ? "Sim" : "Não";
    case FieldType::Blob: return "(Binário)";
    default: return value.AsString();
    }
}
