#pragma once

// An input control as a form sees it, whatever its kind: something to clear, read, write, watch, remember and bind.
// A control of our own becomes one by inheriting `FormField` after its widget class and calling `NotifyChange`.
// Qt's line edit, memo, check box, combo box, spin box and list get an adapter the first time they are asked for.

#include "platform/data/hooks.h"

#include <QWidget>

#include <memory>

class Field;
class FieldBinding;

class FormField
{
public:
    /// Null pointer for a widget that is not an input control.
    static FormField* Of(QWidget& widget);
    /// The controls in a container, at any depth, in order of creation. The insides of a control, of a grid and of
    /// another window are left out.
    static QList<FormField*> Under(const QWidget& container);

    explicit FormField(QWidget& widget);
    virtual ~FormField();
    FormField(const FormField&) = delete;
    FormField& operator=(const FormField&) = delete;

    QWidget& Widget() const { return m_widget; }

    /// What the user reads; empty when nothing is chosen.
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual bool HasValue() const { return !Text().isEmpty(); }
    virtual void Clear() { SetText({}); }
    /// False for a control that clearing its form leaves alone.
    virtual bool ClearsWithForm() const { return true; }

    /// Runs after each change, by the user or by code, for as long as `owner` lives. What it throws is shown.
    void OnChange(const QObject* owner, std::function<void()> handler);

    // Remembered between runs (form_defaults.h)

    virtual QString SavedText() const { return Text(); }
    /// Throws `ConversionError`, and changes nothing, for a text that is no value of this control.
    virtual void Restore(const QString& saved) { SetText(saved); }

    // Bound to a dataset (field_binding.h)

    /// Null pointer when not bound.
    FieldBinding* Binding() const { return m_binding.get(); }
    /// By default through `SetText` and `Text`.
    virtual void ShowField(Field& field);
    /// Throws when the content is no value of the field.
    virtual void WriteField(Field& field);
    /// Typed content reaches the field when the user is done with it; a choice does at once.
    virtual bool IsTyped() const { return false; }
    /// A control without a read-only mode has its changes undone instead.
    virtual bool IsReadOnly() const { return false; }
    virtual void SetReadOnly(bool) {}

protected:
    void NotifyChange();
    /// For changes of appearance only, of which nobody is told.
    void Quietly(const std::function<void()>& change);

private:
    friend class FieldBinding;

    QWidget& m_widget;
    Hooks<> m_change;
    std::unique_ptr<FieldBinding> m_binding;
    bool m_quiet = false;
};

/// False when the focus is only lent to a pop-up or to another window, and will come back.
bool LeavesControl(const QFocusEvent& focusOut);

namespace QELUtils {

/// Clears the controls in a container, but for those bound to a dataset.
void LimpaCampos(const QWidget& container);

} // namespace QELUtils
