#include "platform/data/reconcile.h"

#include "platform/prompts.h"

namespace {

class MessageReconciler : public Reconciler
{
    ReconcileAction Ask(RefusedChange& change) override
    {
        ShowError(change.message);
        return ReconcileAction::Skip;
    }
};

} // namespace

Reconciler& Reconciler::Default()
{
    static MessageReconciler reconciler;
    return reconciler;
}

ReconcileAction ReconcileError::HandleReconcileError(RefusedChange& change)
{
    return Reconciler::Current().Ask(change);
}
