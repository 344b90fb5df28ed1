#pragma once

// The inside of `Dataset`, shared by its source files and by `Field`.

#include "platform/data/field_list.h"
#include "platform/data/notifier.h"
#include "platform/data/provider.h"
#include "platform/data/row_view.h"

#include <map>

struct Dataset::Parts
{
    /// The record being edited. One being inserted is not in the view yet: it is shown between the view's rows.
    struct Draft
    {
        RowId row = NoRow;
        Cells cells;
        bool modified = false;
        /// -1 unless inserting.
        int insertedAt = -1;
        /// Current again when the insert is cancelled.
        RowId previous = NoRow;
    };

    explicit Parts(Dataset& owner) : dataset(owner), fields(owner), view(owner, store), notifier(owner) {}

    // dataset.cpp
    void Run(DatasetEvent event) const;
    void SetState(DatasetState next);
    void RequireActive() const;
    Field& Declare(const FieldDef& definition, FieldKind kind, Field::Calculation calculation);
    void OpenWith(const std::function<void()>& load);
    void Fill(Cursor cursor);
    void Fill(std::vector<FieldDef> columns, std::vector<Cells> rows);
    void DropRows();

    // dataset_navigation.cpp
    void SetCurrent(RowId id);
    void Scroll(int position);
    RowId NearestRow(int position) const;
    void Arrange(ViewSettings next, bool goToFirst);
    void Rearrange(const std::function<void()>& change);

    // dataset_editing.cpp
    void RequireChangeable() const;
    void BeginInsert(bool append);
    void DropDraft();
    void FlushEditors();
    void CheckRequired() const;
    void Store(RowId id, std::optional<Cells> cells);
    void Reposition(RowId id);

    // dataset_updates.cpp
    void WriteNow(const Change& change);

    Dataset& dataset;
    FieldList fields;
    RowStore store;
    ViewSettings settings;
    RowView view;
    Notifier notifier;
    std::map<DatasetEvent, Hooks<>> hooks;

    DatasetState state = DatasetState::Inactive;
    RowId current = NoRow;
    bool atStart = true;
    bool atEnd = false;
    Draft draft;
    bool readOnly = false;

    std::optional<Provider> provider;
    bool writeThrough = false;
    /// Open `HeldPosts` scopes.
    int postsHeld = 0;
    ReconcileHandler reconcile;
    QString lastError;
};
