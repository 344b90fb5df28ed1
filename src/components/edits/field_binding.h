#pragma once

// Ties any form field to one field of a dataset: `Bind(edtNome, cdsUsuario, "NOME")`.
//
// - The control shows the current record. The dataset may be closed, or lack the field, when it is bound.
// - A change of the control, by the user or by code, starts the edit (the insert, in an empty dataset). One that merely
//   answers another control's showing a record does not.
// - A choice is written at once; typed text on leaving the control, on Enter and before the record is posted. Text that
//   the field refuses is reported and stays in the control, and the record cannot be posted until it is mended.
// - A field that the user may not modify refuses every change.
// - A check box stores "S" and "N".

#include "components/edits/form_field.h"
#include "platform/data/row.h"

class FieldBinding : public QObject
{
public:
    /// The control owns its binding, which replaces any earlier one.
    static FieldBinding& Attach(FormField& control, Dataset& dataset, const QString& field);

    const QString& DataField() const { return m_fieldName; }
    /// Null pointer while the dataset is closed or lacks the field.
    Field* BoundField() const;

    /// Writes what is still only typed, or throws.
    void Write();
    /// Shows the field again, dropping what is only typed.
    void Show();
    /// Puts the dataset into edit mode when the field may be modified; false when it is not editing then.
    bool BeginEdit();

private:
    friend class FormField;

    FieldBinding(FormField& control, Dataset& dataset, QString field);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void ControlChanged();
    bool HoldsDraft() const;
    void RecordChanged();
    void ValueChanged(int changed);
    void Lock(bool locked);

    FormField& m_control;
    QPointer<Dataset> m_dataset;
    QString m_fieldName;
    /// The record whose value the control holds but the field does not yet.
    RowId m_pending = NoRow;
    /// While the control is the one changing the dataset, the dataset must not change the control.
    bool m_updating = false;
    /// The control is read-only because of its field rather than by design.
    bool m_locked = false;
};

/// Throws for a widget that is not a form field.
FieldBinding& Bind(QWidget* widget, Dataset& dataset, const QString& field);

/// Makes the fields hold what is typed in their controls, for checks that run before `Post`. Throws `Aborted` when a
/// control has told the user that it cannot.
void WritePendingEdits(Dataset& dataset);

/// In records being edited, writes "N" into the fields of the form's check boxes that hold neither "S" nor "N".
void AjustaCampoIndeterminado(const QWidget& form);
