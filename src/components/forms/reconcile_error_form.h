#pragma once

// Tells the user that the database refused a record: the kind of change, the message, and the record's values.
// The list of actions is hidden, so "OK" leaves the change pending and "Cancelar" stops at it.

#include "platform/data/reconcile.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QTableWidget;

class TReconcileErrorForm : public QDialog
{
public:
    explicit TReconcileErrorForm(RefusedChange change, QWidget* parent = nullptr);

    ReconcileAction SelectedAction() const;

private:
    enum class ValueColumn { New, Conflicting, Original };

    QLayout* BuildHeading();
    QWidget* FillActionList();
    void BuildGridColumns();
    QLayout* BuildFooter();
    void DisplayFieldValues();
    std::optional<Value> ValueShown(const RefusedChange::FieldValues& values, ValueColumn column) const;

    RefusedChange m_change;
    QList<ValueColumn> m_columns;
    QButtonGroup* m_actions;
    QTableWidget* m_updateData;
    QCheckBox* m_conflictsOnly;
    QCheckBox* m_changedOnly;
};

/// Asks in that dialog. In force for as long as it lives.
class DialogReconciler : public Reconciler
{
public:
    ReconcileAction Ask(RefusedChange& change) override;

private:
    Override m_override{*this};
};
