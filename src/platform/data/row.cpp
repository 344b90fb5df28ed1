#include "platform/data/row.h"

#include "platform/data/dataset.h"

Value Row::operator[](const Field& field) const
{
    if (!field.IsData())
        return m_id == NoRow ? Value() : field.Convert(field.m_calculation(*this));
    return CellAt(*m_cells, field.Index());
}

Value Row::operator[](int field) const
{
    return (*this)[m_dataset->FieldAt(field)];
}

Value Row::operator[](const QString& name) const
{
    return (*this)[m_dataset->FieldByName(name)];
}
