// The change log, and writing it to the database.

#include "platform/data/change_writer.h"
#include "platform/data/dataset_parts.h"

namespace {

using FieldValue = std::optional<Value> RefusedChange::FieldValues::*;

/// `cells` with those of the refusal's new or current values that are present.
Cells Overlaid(Cells cells, const RefusedChange& refused, FieldValue which)
{
    for (const RefusedChange::FieldValues& values : refused.fields) {
        if (const std::optional<Value>& value = values.*which) {
            const size_t index = values.field->Index();
            cells.resize(std::max(cells.size(), index + 1));
            cells[index] = values.field->Convert(*value);
        }
    }
    return cells;
}

/// The record as the database has it, as far as is known.
std::optional<Cells> InDatabase(const Change& change, const RefusedChange& refused)
{
    const bool found =
        std::ranges::any_of(refused.fields, [](auto& values) { return values.currentValue.has_value(); });
    if (!found)
        return change.before;
    return Overlaid(change.before ? *change.before : *change.after, refused, &RefusedChange::FieldValues::currentValue);
}

struct Resolution
{
    Change change;
    RefusedChange refused;
    ReconcileAction action;

    void Apply(RowStore& store) const
    {
        const bool reread = action == ReconcileAction::Merge || action == ReconcileAction::Refresh;
        const std::optional<Cells> base = reread ? InDatabase(change, refused) : change.before;
        store.Settle(change.row, base);
        if (action == ReconcileAction::Cancel || action == ReconcileAction::Refresh)
            return;
        if (change.after)
            store.Write(change.row, Overlaid(base.value_or(Cells()), refused, &RefusedChange::FieldValues::newValue));
        else
            store.Write(change.row, std::nullopt);
    }
};

struct Refusal
{
    Change change;
    QString message;
};

/// Asks about each refusal; those that simply stay pending need no resolution.
std::vector<Resolution> Reconcile(const std::vector<Refusal>& refusals, ChangeWriter& writer,
                                  const ReconcileHandler& handler)
{
    std::vector<Resolution> resolutions;
    for (const auto& [change, message] : refusals) {
        RefusedChange refused = writer.Describe(change, message);
        const ReconcileAction action = handler(refused);
        if (action == ReconcileAction::Abort)
            break;
        if (action != ReconcileAction::Skip)
            resolutions.push_back({change, std::move(refused), action});
    }
    return resolutions;
}

struct Outcome
{
    std::vector<RowId> written;
    std::vector<Refusal> refusals;
};

Outcome WriteAll(const std::vector<Change>& changes, ChangeWriter& writer, Database& database, int maxErrors)
{
    Outcome outcome;
    Transaction transaction(database);
    for (const Change& change : changes) {
        if (const auto message = writer.Write(change))
            outcome.refusals.push_back({change, *message});
        else
            outcome.written.push_back(change.row);
        if (maxErrors >= 0 && std::ssize(outcome.refusals) > maxErrors)
            return {.refusals = std::move(outcome.refusals)};
    }
    transaction.Commit();
    return outcome;
}

} // namespace

int Dataset::ChangeCount() const
{
    return m_parts->store.ChangeCount();
}

void Dataset::CancelUpdates()
{
    Cancel();
    if (ChangeCount() > 0)
        m_parts->Rearrange([this] { m_parts->store.RevertAll(); });
}

void Dataset::MergeChangeLog()
{
    CheckBrowseMode();
    m_parts->store.AcceptAll();
}

int Dataset::ApplyUpdates(int maxErrors)
{
    return ApplyUpdates(Source(), maxErrors);
}

int Dataset::ApplyUpdates(const Provider& target, int maxErrors)
{
    CheckBrowseMode();
    m_parts->lastError.clear();
    if (ChangeCount() == 0)
        return 0;

    ChangeWriter writer(*this, target);
    const auto [written, refusals] = WriteAll(m_parts->store.Changes(), writer, target.database, maxErrors);
    for (RowId id : written)
        m_parts->store.Accept(id);
    if (refusals.empty())
        return 0;

    m_parts->lastError = refusals.front().message;
    const auto resolutions =
        m_parts->reconcile ? Reconcile(refusals, writer, m_parts->reconcile) : std::vector<Resolution>();
    if (!resolutions.empty()) {
        m_parts->Rearrange([&] {
            for (const Resolution& resolution : resolutions)
                resolution.Apply(m_parts->store);
        });
    }
    return int(refusals.size());
}

QString Dataset::LastError() const
{
    return m_parts->lastError;
}

void Dataset::OnReconcileError(ReconcileHandler handler)
{
    m_parts->reconcile = std::move(handler);
}

void Dataset::SetWriteThrough(bool writeThrough)
{
    m_parts->writeThrough = writeThrough;
}

void Dataset::Parts::WriteNow(const Change& change)
{
    lastError.clear();
    const Provider& target = dataset.Source();
    ChangeWriter writer(dataset, target);
    const Outcome outcome = WriteAll({change}, writer, target.database, 0);
    if (outcome.refusals.empty())
        return;

    lastError = outcome.refusals.front().message;
    if (!reconcile)
        throw Error(lastError);
    RefusedChange refused = writer.Describe(change, lastError);
    const ReconcileAction action = reconcile(refused);
    if (action == ReconcileAction::Cancel || action == ReconcileAction::Refresh)
        dataset.Cancel();
    if (action == ReconcileAction::Refresh && change.before) {
        const std::optional<Cells> inDatabase = InDatabase(change, refused);
        Rearrange([&] { store.Settle(change.row, inDatabase); });
    }
    throw Aborted();
}
