#pragma once

// One column of a `Dataset`: its type, how it is shown and written back, and its value in the current record.
// Whatever is stored has the field's type, and a text is cut to the field's size. Null reads as 0 or empty.

#include "platform/data/hooks.h"
#include "platform/data/row.h"

#include <memory>

enum class FieldType { Text, Memo, Integer, Float, Currency, Date, Time, DateTime, Boolean, Blob };
enum class FieldKind { Data, Calculated, Lookup };

bool IsTextual(FieldType type);
bool IsNumeric(FieldType type);
bool IsTemporal(FieldType type);

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    /// Characters of a text; 0 for no limit.
    int size = 0;
    /// Empty: the name.
    QString label;
    /// In characters; 0: what suits the type.
    int width = 0;
    bool visible = true;
    /// Closed to the user; code may still write it.
    bool readOnly = false;
    bool required = false;
    /// A number or date pattern of `platform/formats.h`, such as "#,##0.00" or "dd/mm/yyyy".
    QString displayFormat;
    /// A text's edit mask of `platform/formats.h`, such as "99\.999-00;0;_": shown through it, typed through it.
    QString editMask;
    /// Identifies the row when changes are written back.
    bool key = false;
    /// False for a field that is not a column of the table written to.
    bool updated = true;
    /// A mark that reports read for themselves, such as "NAO MOSTRA" on a column kept out of text exports.
    QString constraintErrorMessage;

    bool operator==(const FieldDef&) const = default;
};

class Field
{
public:
    using Calculation = std::function<Value(const Row&)>;

    Field(Dataset& dataset, FieldDef definition, FieldKind kind = FieldKind::Data, Calculation calculation = {});
    ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& Owner() const { return m_dataset; }
    const FieldDef& Definition() const { return m_definition; }
    const QString& Name() const { return m_definition.name; }
    FieldType Type() const { return m_definition.type; }
    int Size() const { return m_definition.size; }
    FieldKind Kind() const { return m_kind; }
    bool IsData() const { return m_kind == FieldKind::Data; }
    /// The position among the dataset's fields.
    int Index() const { return m_index; }
    /// The child dataset of a nested-dataset field (`Dataset::AddNestedDatasetField`); null for any other field.
    Dataset* NestedDataset() const { return m_nested.get(); }

    QString Label() const;
    int Width() const;
    Qt::Alignment Alignment() const;
    bool Visible() const { return m_definition.visible; }
    bool Required() const { return m_definition.required; }
    const QString& DisplayFormat() const { return m_definition.displayFormat; }
    const QString& EditMask() const { return m_definition.editMask; }
    bool IsKey() const { return m_definition.key; }
    bool IsUpdated() const { return IsData() && m_definition.updated; }
    /// Whether the user may type into it.
    bool CanModify() const;

    Field& SetLabel(const QString& label);
    Field& SetWidth(int characters);
    Field& SetVisible(bool visible);
    Field& SetReadOnly(bool readOnly);
    Field& SetRequired(bool required);
    Field& SetDisplayFormat(const QString& format);
    Field& SetEditMask(const QString& mask);
    /// Shows values in a way of its own, such as a code by its description.
    Field& SetFormatter(std::function<QString(const Value&)> formatter);
    Field& SetKey(bool key);
    Field& SetUpdated(bool updated);
    Field& SetConstraintErrorMessage(const QString& mark)
    {
        m_definition.constraintErrorMessage = mark;
        return *this;
    }

    /// Of the current record; null when there is none.
    Value Get() const;
    /// As loaded or last applied; null in a new record.
    Value OldValue() const;
    bool IsNull() const { return Get().IsNull(); }
    QString AsString() const { return Get().AsString(); }
    int AsInteger() const { return Get().AsInteger(); }
    qint64 AsLargeInt() const { return Get().AsLargeInt(); }
    double AsFloat() const { return Get().AsFloat(); }
    bool AsBoolean() const { return Get().AsBoolean(); }
    QDate AsDate() const { return Get().AsDate(); }
    QDateTime AsDateTime() const { return Get().AsDateTime(); }
    QByteArray AsBytes() const { return Get().AsBytes(); }
    QString DisplayText() const { return Format(Get()); }

    /// Throws unless the dataset is in edit or insert state, and when the value does not convert.
    void Set(const Value& value);
    /// What a user typed: an empty text is null, a number may carry thousands separators, and a text the literals of
    /// an edit mask that keeps none.
    void SetText(const QString& text);
    void Clear() { Set({}); }

    /// Runs before a value is stored, and refuses it by throwing.
    void OnValidate(const QObject* owner, std::function<void(const Value&)> handler);
    /// Runs after a different value was stored.
    void OnChange(const QObject* owner, std::function<void()> handler);

    /// The value as this field stores it. An empty text is null in a field of another type.
    Value Convert(const Value& value) const;
    /// The value as this field shows it.
    QString Format(const Value& value) const;

private:
    friend class Dataset;
    friend class FieldList;
    friend class Row;

    Dataset& m_dataset;
    FieldDef m_definition;
    FieldKind m_kind;
    Calculation m_calculation;
    std::function<QString(const Value&)> m_formatter;
    Hooks<const Value&> m_validate;
    Hooks<> m_change;
    int m_index = 0;
    std::unique_ptr<Dataset> m_nested;
};
