// The edit and insert states.

#include "platform/data/dataset_parts.h"

void Dataset::Edit()
{
    if (IsEditing())
        return;
    if (IsEmpty())
        return Insert();
    m_parts->RequireChangeable();
    m_parts->Run(DatasetEvent::BeforeEdit);
    m_parts->draft = {.row = m_parts->current, .cells = m_parts->store.CellsOf(m_parts->current)};
    m_parts->SetState(DatasetState::Edit);
    m_parts->Run(DatasetEvent::AfterEdit);
}

void Dataset::Insert()
{
    m_parts->BeginInsert(false);
}

void Dataset::Append()
{
    m_parts->BeginInsert(true);
}

void Dataset::AppendRecord(const Cells& values)
{
    Append();
    for (int i = 0; i < std::ssize(values); ++i)
        if (FieldAt(i).IsData())
            FieldAt(i).Set(values[i]);
    Post();
}

void Dataset::Post()
{
    if (!IsEditing())
        throw Error("O registro não está em inclusão nem em alteração.");
    m_parts->FlushEditors();
    m_parts->Run(DatasetEvent::BeforePost);
    if (!IsEditing())
        return;
    m_parts->CheckRequired();

    const RowId id = m_parts->current;
    const int position = Position();
    m_parts->Store(id, m_parts->draft.cells);
    m_parts->Reposition(id);
    m_parts->draft = {};
    m_parts->state = DatasetState::Browse;
    const bool filteredOut = PositionOf(id) < 0;
    m_parts->SetCurrent(filteredOut ? m_parts->NearestRow(position) : id);
    m_parts->notifier.StateChanged();
    if (m_parts->postsHeld == 0)
        m_parts->Run(DatasetEvent::AfterPost);
    if (filteredOut)
        m_parts->Run(DatasetEvent::AfterScroll);
}

Dataset::HeldPosts::HeldPosts(Dataset& dataset) : m_dataset(dataset)
{
    ++m_dataset.m_parts->postsHeld;
}

Dataset::HeldPosts::~HeldPosts()
{
    --m_dataset.m_parts->postsHeld;
}

void Dataset::Cancel()
{
    if (!IsEditing())
        return;
    m_parts->Run(DatasetEvent::BeforeCancel);
    const bool inserting = State() == DatasetState::Insert;
    m_parts->DropDraft();
    m_parts->Run(DatasetEvent::AfterCancel);
    if (inserting)
        m_parts->Run(DatasetEvent::AfterScroll);
}

void Dataset::Delete()
{
    if (State() == DatasetState::Insert)
        return Cancel();
    m_parts->RequireChangeable();
    if (IsEmpty())
        throw Error("Não há registro para excluir.");
    m_parts->Run(DatasetEvent::BeforeDelete);

    const RowId id = m_parts->current;
    const int position = Position();
    m_parts->Store(id, std::nullopt);
    m_parts->Reposition(id);
    m_parts->draft = {};
    const bool wasEditing = std::exchange(m_parts->state, DatasetState::Browse) != DatasetState::Browse;
    m_parts->SetCurrent(m_parts->NearestRow(position));
    if (wasEditing)
        m_parts->notifier.StateChanged();
    m_parts->Run(DatasetEvent::AfterDelete);
    m_parts->Run(DatasetEvent::AfterScroll);
}

void Dataset::CheckBrowseMode()
{
    if (!IsEditing())
        return;
    m_parts->FlushEditors();
    if (Modified())
        Post();
    else
        Cancel();
    // A hook after the post may have gone back to editing; going on would lose that edit.
    if (IsEditing())
        throw Aborted();
}

bool Dataset::Modified() const
{
    return m_parts->draft.modified;
}

void Dataset::SetReadOnly(bool readOnly)
{
    if (std::exchange(m_parts->readOnly, readOnly) != readOnly)
        m_parts->notifier.CurrentChanged();
}

bool Dataset::ReadOnly() const
{
    return m_parts->readOnly;
}

void Dataset::Parts::RequireChangeable() const
{
    RequireActive();
    if (readOnly)
        throw Error("Os dados são somente para consulta.");
}

void Dataset::Parts::BeginInsert(bool append)
{
    RequireChangeable();
    dataset.CheckBrowseMode();
    Run(DatasetEvent::BeforeInsert);
    Run(DatasetEvent::BeforeScroll);

    const int position = append || current == NoRow ? dataset.RowCount() : dataset.Position();
    const RowId id = store.Reserve(append ? NoRow : current);
    notifier.InsertRow(position, [&] {
        draft = {.row = id, .insertedAt = position, .previous = current};
        current = id;
        state = DatasetState::Insert;
    });
    try {
        Run(DatasetEvent::NewRecord);
    } catch (...) {
        DropDraft();
        throw;
    }
    draft.modified = false;
    SetCurrent(id);
    notifier.StateChanged();
    Run(DatasetEvent::AfterInsert);
    Run(DatasetEvent::AfterScroll);
}

void Dataset::Parts::DropDraft()
{
    const auto drop = [this] {
        if (draft.insertedAt >= 0)
            current = draft.previous;
        draft = {};
        state = DatasetState::Browse;
    };
    if (draft.insertedAt >= 0) {
        notifier.RemoveRow(draft.insertedAt, drop);
    } else {
        drop();
        notifier.RowChanged(dataset.Position());
    }
    SetCurrent(current);
    notifier.StateChanged();
}

void Dataset::Parts::FlushEditors()
{
    if (!notifier.FlushEditors())
        throw Aborted();
}

void Dataset::Parts::CheckRequired() const
{
    for (const Field* field : fields.All()) {
        const bool displayOnly = provider && provider->displayOnly.contains(field->Name(), Qt::CaseInsensitive);
        if (field->IsData() && field->Required() && !displayOnly && field->IsNull())
            throw Error(QString("O campo '%1' deve ser preenchido.").arg(field->Label()));
    }
}

void Dataset::Parts::Store(RowId id, std::optional<Cells> cells)
{
    if (writeThrough && postsHeld == 0) {
        WriteNow(store.ChangeTo(id, cells));
        store.Settle(id, std::move(cells));
    } else {
        store.Write(id, std::move(cells));
    }
}

/// Brings the view in line with what the store now holds for one record.
void Dataset::Parts::Reposition(RowId id)
{
    const int from = dataset.PositionOf(id);
    const int to = view.PlaceFor(id);
    const auto takeOut = [&] {
        if (std::exchange(draft.insertedAt, -1) < 0)
            view.Remove(id);
    };
    const auto putIn = [&] { view.Insert(to, id); };

    if (from >= 0 && from == to) {
        takeOut();
        putIn();
        notifier.RowChanged(to);
        return;
    }
    if (from >= 0)
        notifier.RemoveRow(from, takeOut);
    if (to >= 0)
        notifier.InsertRow(to, putIn);
}
