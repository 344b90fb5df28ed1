#include "components/grids/row_source.h"

#include "platform/error.h"
#include "platform/formats.h"

bool IsNumber(ValueType type)
{
    return type == ValueType::Integer || type == ValueType::Float;
}

bool IsMoment(ValueType type)
{
    return type == ValueType::Date || type == ValueType::DateTime;
}

QString FormatValue(const Value& value, const QString& format)
{
    const ValueType type = value.Type();
    if (type == ValueType::Boolean)
        return value.AsBoolean() ? "Sim" : "Não";
    if (IsNumber(type) && !format.isEmpty())
        return FormatFloat(format, value.AsFloat());
    if (IsMoment(type) && !format.isEmpty())
        return FormatDateTime(format, value.AsDateTime());
    return value.AsString();
}

void RowSource::Write(int, int field, const Value&)
{
    throw Error(QString("O campo %1 não pode ser alterado.").arg(Describe(field).name));
}

Value GridRow::operator[](const QString& field) const
{
    const int found = source->FindField(field);
    return found < 0 ? Value() : source->Cell(index, found);
}
