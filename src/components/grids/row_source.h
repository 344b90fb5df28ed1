#pragma once

// Where a grid view reads its rows: any table with random access. Rows and fields are numbered from 0.

#include "platform/value.h"

#include <QList>

#include <functional>
#include <vector>

struct SourceField
{
    QString name;
    ValueType type = ValueType::Text;
    /// A number or date pattern of `platform/formats.h`.
    QString format;
    /// Empty: the name.
    QString label;
    bool editable = false;
    /// Worked out from other fields, and so beyond the reach of a dataset's filter.
    bool derived = false;
};

bool IsNumber(ValueType type);
bool IsMoment(ValueType type);
/// A value as people read it. The pattern applies to numbers and dates, and may be empty.
QString FormatValue(const Value& value, const QString& format);

class RowSource
{
public:
    virtual ~RowSource() = default;

    virtual int RowCount() const = 0;
    /// -1 when there is none.
    virtual int FindField(const QString& name) const = 0;
    virtual SourceField Describe(int field) const = 0;
    virtual Value Cell(int row, int field) const = 0;
    virtual QString Format(int field, const Value& value) const { return FormatValue(value, Describe(field).format); }

    /// Names a row while others come and go.
    virtual int KeyOf(int row) const { return row; }
    /// -1 when the row is gone.
    virtual int RowOf(int key) const { return key < RowCount() ? key : -1; }

    // For a source with a current record, which the grid's focus follows and moves.

    /// -1 when there is none.
    virtual int Current() const { return -1; }
    /// May throw, as when leaving a record posts it.
    virtual void MoveTo(int /*row*/) {}
    virtual bool IsEditing() const { return false; }

    /// Stores what the user typed (a text) or ticked (a Boolean) in an editable field, or throws.
    virtual void Write(int row, int field, const Value& value);
};

/// One row of a source, as hooks and signals see it. Valid until the source's rows change.
struct GridRow
{
    const RowSource* source = nullptr;
    /// For a view on a dataset, the record's position.
    int index = -1;

    /// Null when there is no such field.
    Value operator[](const QString& field) const;
};

/// Read-only rows over structs that live elsewhere, and must outlive their place in the grid.
template <typename Item>
class ListSource : public RowSource
{
public:
    using Reader = std::function<Value(const Item&, int field)>;

    ListSource(QList<SourceField> fields, std::vector<const Item*> items, Reader read)
        : m_fields(std::move(fields)), m_items(std::move(items)), m_read(std::move(read))
    {}

    /// The struct behind a row of such a source.
    static const Item& ItemOf(const GridRow& row)
    {
        return *dynamic_cast<const ListSource&>(*row.source).m_items[row.index];
    }

    int RowCount() const override { return int(m_items.size()); }
    int FindField(const QString& name) const override
    {
        for (int field = 0; field < m_fields.size(); ++field)
            if (m_fields[field].name.compare(name, Qt::CaseInsensitive) == 0)
                return field;
        return -1;
    }
    SourceField Describe(int field) const override { return m_fields[field]; }
    Value Cell(int row, int field) const override { return m_read(*m_items[row], field); }

private:
    QList<SourceField> m_fields;
    std::vector<const Item*> m_items;
    Reader m_read;
};
