#include "components/grids/table_column.h"

Value TableColumn::ValueAt(int row) const
{
    if (text)
        return text({source, row});
    if (field < 0)
        return {};
    return checkBox ? Value(source->Cell(row, field).AsBoolean()) : source->Cell(row, field);
}

QString TableColumn::Format(const Value& value) const
{
    if (text || checkBox || field < 0 || !definition->format.isEmpty())
        return FormatValue(value, format);
    return source->Format(field, value);
}

TableColumn BindColumn(const GridView& view, const RowSource& source, const GridColumn& column)
{
    const QString hookKey = column.field.toUpper();
    TableColumn bound{.definition = &column,
                      .source = &source,
                      .field = source.FindField(column.field),
                      .text = view.RowHooks().texts.value(hookKey),
                      .icon = view.RowHooks().icons.value(hookKey)};
    const SourceField field = bound.field < 0 ? SourceField() : source.Describe(bound.field);

    bound.checkBox = !bound.text && (column.checkBox || field.type == ValueType::Boolean);
    bound.type = bound.text ? ValueType::Text : bound.checkBox ? ValueType::Boolean : field.type;
    bound.caption = !column.caption.isEmpty() ? column.caption : !field.label.isEmpty() ? field.label : column.field;
    bound.format = column.format.isEmpty() ? field.format : column.format;
    bound.alignment = column.alignment.value_or(bound.checkBox         ? Qt::AlignHCenter
                                                : IsNumber(bound.type) ? Qt::AlignRight
                                                                       : Qt::AlignLeft);
    bound.editable = view.Options().editable && !column.readOnly && field.editable && !bound.text;
    bound.stored = bound.field >= 0 && !field.derived && !bound.text && !bound.checkBox;
    return bound;
}
