#include "components/edits/field_binding.h"

#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {

/// True while any control is being given its field's value.
bool showingRecord = false;

bool EndsTyping(const QObject& receiver, const QEvent& event)
{
    if (event.type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (event.type() != QEvent::FocusOut)
        return false;
    // A control that is being destroyed loses the focus too, when all that is left of it is a plain widget.
    return LeavesControl(static_cast<const QFocusEvent&>(event)) && typeid(receiver) != typeid(QWidget);
}

} // namespace

FieldBinding& FieldBinding::Attach(FormField& control, Dataset& dataset, const QString& field)
{
    if (control.m_binding)
        control.m_binding->Lock(false);
    control.m_binding.reset(new FieldBinding(control, dataset, field));
    control.m_binding->Show();
    return *control.m_binding;
}

FieldBinding::FieldBinding(FormField& control, Dataset& dataset, QString field)
    : m_control(control), m_dataset(&dataset), m_fieldName(std::move(field))
{
    connect(&dataset, &Dataset::CurrentChanged, this, &FieldBinding::RecordChanged);
    connect(&dataset, &Dataset::FieldChanged, this, &FieldBinding::ValueChanged);
    connect(&dataset, &Dataset::AboutToPost, this, [this](bool& accepted) {
        if (!accepted || Guarded([this] { Write(); }))
            return;
        accepted = false;
        m_control.Widget().setFocus();
    });
    QWidget& widget = control.Widget();
    (widget.focusProxy() ? widget.focusProxy() : &widget)->installEventFilter(this);
}

Field* FieldBinding::BoundField() const
{
    return m_dataset && m_dataset->Active() ? m_dataset->FindField(m_fieldName) : nullptr;
}

void FieldBinding::Write()
{
    if (m_pending == NoRow || m_updating)
        return;
    if (Field* field = BoundField(); field && HoldsDraft()) {
        const QScopedValueRollback updating(m_updating, true);
        m_control.WriteField(*field);
    }
    Show();
}

void FieldBinding::Show()
{
    const QScopedValueRollback showing(showingRecord, true);
    m_pending = NoRow;
    Field* field = BoundField();
    Lock(!field || !field->CanModify());
    if (!field || !Guarded([&] { m_control.ShowField(*field); }))
        m_control.Clear();
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pending == NoRow || !EndsTyping(*watched, *event))
        return false;
    const bool written = Guarded([this] { Write(); });
    return !written && event->type() == QEvent::KeyPress;
}

void FieldBinding::ControlChanged()
{
    if (showingRecord || m_updating)
        return;
    if (!BeginEdit())
        return Show();
    m_pending = m_dataset->Bookmark();
    if (!m_control.IsTyped() && !Guarded([this] { Write(); }))
        Show();
}

bool FieldBinding::BeginEdit()
{
    const Field* field = BoundField();
    const QScopedValueRollback updating(m_updating, true);
    return field && field->CanModify() && Guarded([this] { m_dataset->Edit(); }) && m_dataset->IsEditing();
}

bool FieldBinding::HoldsDraft() const
{
    return m_dataset->IsEditing() && m_pending == m_dataset->Bookmark();
}

void FieldBinding::RecordChanged()
{
    if (!m_updating && !HoldsDraft())
        Show();
}

void FieldBinding::ValueChanged(int changed)
{
    // A calculated field may depend on any other.
    const Field* field = BoundField();
    if (!m_updating && field && (field->Index() == changed || !field->IsData()))
        Show();
}

void FieldBinding::Lock(bool locked)
{
    if (locked == m_locked || (locked && m_control.IsReadOnly()))
        return;
    m_locked = locked;
    m_control.SetReadOnly(locked);
}

FieldBinding& Bind(QWidget* widget, Dataset& dataset, const QString& field)
{
    FormField* control = FormField::Of(*widget);
    if (!control)
        throw Error(QString("O controle '%1' não pode ser ligado a um campo.").arg(widget->objectName()));
    return FieldBinding::Attach(*control, dataset, field);
}

void WritePendingEdits(Dataset& dataset)
{
    bool accepted = true;
    emit dataset.AboutToPost(accepted);
    if (!accepted)
        throw Aborted();
}

void AjustaCampoIndeterminado(const QWidget& form)
{
    for (const FormField* control : FormField::Under(form)) {
        Field* field = control->Binding() ? control->Binding()->BoundField() : nullptr;
        if (!field || !qobject_cast<QCheckBox*>(&control->Widget()))
            continue;
        if (field->IsData() && field->Owner().IsEditing() && !field->AsBoolean() && field->Get() != field->Convert("N"))
            field->Set("N");
    }
}
