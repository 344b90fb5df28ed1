#include "components/grids/dataset_source.h"

namespace {

ValueType TypeOf(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return ValueType::Integer;
    case FieldType::Float:
    case FieldType::Currency: return ValueType::Float;
    case FieldType::Date: return ValueType::Date;
    case FieldType::Time: return ValueType::Time;
    case FieldType::DateTime: return ValueType::DateTime;
    case FieldType::Boolean: return ValueType::Boolean;
    case FieldType::Blob: return ValueType::Bytes;
    default: return ValueType::Text;
    }
}

void Assign(Field& field, const Value& value)
{
    if (value.Type() != ValueType::Boolean)
        field.SetText(value.AsString());
    else if (IsTextual(field.Type()))
        field.Set(value.AsBoolean() ? "S" : "N");
    else
        field.Set(value);
}

} // namespace

int DatasetSource::RowCount() const
{
    return m_dataset ? m_dataset->RowCount() : 0;
}

int DatasetSource::FindField(const QString& name) const
{
    const Field* field = m_dataset ? m_dataset->FindField(name) : nullptr;
    return field ? field->Index() : -1;
}

SourceField DatasetSource::Describe(int field) const
{
    if (!HasField(field))
        return {};
    const Field& it = m_dataset->FieldAt(field);
    const bool plainMoney = it.Type() == FieldType::Currency && it.DisplayFormat().isEmpty();
    return {.name = it.Name(),
            .type = TypeOf(it.Type()),
            .format = plainMoney ? "#,##0.00" : it.DisplayFormat(),
            .label = it.Label(),
            .editable = it.CanModify(),
            .derived = !it.IsData()};
}

Value DatasetSource::Cell(int row, int field) const
{
    return HasField(field) && row < RowCount() ? m_dataset->RowAt(row)[field] : Value();
}

QString DatasetSource::Format(int field, const Value& value) const
{
    return HasField(field) ? m_dataset->FieldAt(field).Format(value) : QString();
}

int DatasetSource::KeyOf(int row) const
{
    return row < RowCount() ? m_dataset->RowAt(row).Id() : NoRow;
}

int DatasetSource::RowOf(int key) const
{
    return m_dataset && key != NoRow ? m_dataset->PositionOf(key) : -1;
}

int DatasetSource::Current() const
{
    return m_dataset ? m_dataset->Position() : -1;
}

void DatasetSource::MoveTo(int row)
{
    if (row == Current() || row >= RowCount())
        return;
    // Posting the record being edited may shift the positions.
    const RowId target = KeyOf(row);
    m_dataset->CheckBrowseMode();
    m_dataset->GotoBookmark(target);
}

bool DatasetSource::IsEditing() const
{
    return m_dataset && m_dataset->IsEditing();
}

void DatasetSource::Write(int row, int field, const Value& value)
{
    MoveTo(row);
    const bool wasEditing = IsEditing();
    try {
        m_dataset->Edit();
        Assign(m_dataset->FieldAt(field), value);
        m_dataset->Post();
    } catch (...) {
        if (!wasEditing)
            m_dataset->Cancel();
        throw;
    }
}
