#include "components/edits/form_field.h"

#include "components/edits/field_binding.h"
#include "components/edits/standard_fields.h"
#include "platform/data/field.h"
#include "platform/prompts.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QScopedValueRollback>

FormField* FormField::Of(QWidget& widget)
{
    if (auto* own = dynamic_cast<FormField*>(&widget))
        return own;
    for (QObject* child : widget.children())
        if (auto* adapter = dynamic_cast<FormField*>(child); adapter && &adapter->Widget() == &widget)
            return adapter;
    return AdaptStandardWidget(widget);
}

QList<FormField*> FormField::Under(const QWidget& container)
{
    QList<FormField*> fields;
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (FormField* field = Of(*child))
            fields << field;
        else if (!qobject_cast<QAbstractItemView*>(child) && !qobject_cast<QAbstractSpinBox*>(child))
            fields << Under(*child);
    }
    return fields;
}

FormField::FormField(QWidget& widget) : m_widget(widget) {}

FormField::~FormField() = default;

void FormField::OnChange(const QObject* owner, std::function<void()> handler)
{
    m_change.Add(owner, std::move(handler));
}

void FormField::ShowField(Field& field)
{
    SetText(field.DisplayText());
}

void FormField::WriteField(Field& field)
{
    field.SetText(Text());
}

void FormField::NotifyChange()
{
    if (m_quiet)
        return;
    if (m_binding)
        m_binding->ControlChanged();
    Guarded([this] { m_change.Run(); });
}

void FormField::Quietly(const std::function<void()>& change)
{
    const QScopedValueRollback quiet(m_quiet, true);
    change();
}

bool LeavesControl(const QFocusEvent& focusOut)
{
    return focusOut.reason() != Qt::PopupFocusReason && focusOut.reason() != Qt::ActiveWindowFocusReason;
}

void QELUtils::LimpaCampos(const QWidget& container)
{
    for (FormField* field : FormField::Under(container))
        if (field->ClearsWithForm() && !field->Binding())
            field->Clear();
}
