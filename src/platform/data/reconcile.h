#pragma once

// What to do about a changed record that the database refused. The question goes through a seam, so that code without
// widgets can ask it; start-up puts the dialog there.

#include "platform/data/field.h"
#include "platform/seam.h"

enum class UpdateKind { Modify, Insert, Delete };

enum class ReconcileAction {
    /// The change stays pending.
    Skip,
    /// As `Skip`, and the remaining refusals are not asked about.
    Abort,
    /// The change stays pending, now on top of the values in the database.
    Merge,
    /// The change stays pending with the new values that the handler wrote into it.
    Correct,
    /// The change is undone.
    Cancel,
    /// The change is undone and the record takes the values in the database.
    Refresh
};

struct RefusedChange
{
    struct FieldValues
    {
        const Field* field = nullptr;
        /// Nothing when the change leaves the field alone.
        std::optional<Value> newValue;
        /// Nothing for an insert.
        std::optional<Value> oldValue;
        /// What the database holds now; nothing unless somebody else changed it.
        std::optional<Value> currentValue;
    };

    QString datasetName;
    UpdateKind kind = UpdateKind::Modify;
    QString message;
    QString context;
    /// The data fields, in order.
    std::vector<FieldValues> fields;
    RowId row = NoRow;
};

using ReconcileHandler = std::function<ReconcileAction(RefusedChange&)>;

class Reconciler : public Seam<Reconciler>
{
public:
    /// Shows the message as an error and skips the change.
    static Reconciler& Default();

    virtual ReconcileAction Ask(RefusedChange& change) = 0;
};

namespace ReconcileError {

/// The handler of every data module: asks the current `Reconciler`.
ReconcileAction HandleReconcileError(RefusedChange& change);

} // namespace ReconcileError
