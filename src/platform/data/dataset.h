#pragma once

// A table in memory with a current record, for windows to bind to and services to work on.
//
// - Positions count the visible rows (those that pass the filter, in the index's order) from 0. A record being
//   inserted has a position, and a record being edited reads as typed so far.
// - Moving, or starting another edit, first posts the record being edited (or cancels it when nothing was set).
// - Names of fields match without case; lists of them are separated by ";".
// - Reaching a row by position or id, locating on the index, posting and deleting are logarithmic.
// - Hooks carry rules, and refuse an operation by throwing. Signals keep views up to date, and must not throw.

#include "platform/data/field.h"
#include "platform/data/reconcile.h"

#include <QStringList>

#include <memory>
#include <ranges>

class Cursor;
struct Provider;

enum class DatasetState { Inactive, Browse, Edit, Insert };

enum class DatasetEvent {
    BeforeOpen,
    AfterOpen,
    BeforeClose,
    AfterClose,
    BeforeInsert,
    /// For defaults: unlike those set in `AfterInsert`, they do not make the record count as modified.
    NewRecord,
    AfterInsert,
    BeforeEdit,
    AfterEdit,
    BeforePost,
    AfterPost,
    BeforeCancel,
    AfterCancel,
    BeforeDelete,
    AfterDelete,
    BeforeScroll,
    /// Also after opening, inserting, deleting and whatever else makes another record current.
    AfterScroll
};

struct IndexField
{
    QString name;
    bool descending = false;
    bool caseInsensitive = false;
};

struct LocateOptions
{
    bool caseInsensitive = false;
    /// The last value need only begin the field's text.
    bool partialKey = false;
};

struct LookupDef
{
    /// Fields of the dataset that has the lookup field, and their counterparts in `source`.
    QString keyFields;
    const Dataset* source = nullptr;
    QString sourceKeyFields;
    QString resultField;
};

class Dataset : public QObject
{
    Q_OBJECT

public:
    explicit Dataset(QObject* parent = nullptr);
    /// Open and empty.
    explicit Dataset(const std::vector<FieldDef>& fields, QObject* parent = nullptr);
    /// Closed until `Open`.
    explicit Dataset(const Provider& provider, QObject* parent = nullptr);
    ~Dataset() override;

    // Fields. They outlive `Close`, and a field keeps its address and settings while the query still has its column.
    // A repeated column name gets the suffix "_1", "_2" and so on.

    Field& AddField(const FieldDef& definition);
    Field& AddCalculatedField(const FieldDef& definition, Field::Calculation calculation);
    Field& AddLookupField(const FieldDef& definition, const LookupDef& lookup);
    /// A data field that holds a child dataset of its own, given fields by its user; it is no column of a table, and
    /// its value stays null.
    Field& AddNestedDatasetField(const FieldDef& definition);
    /// Closes the dataset too.
    void ClearFields();
    int FieldCount() const;
    const std::vector<Field*>& Fields() const;
    Field& FieldAt(int index) const;
    /// Null pointer when there is none.
    Field* FindField(const QString& name) const;
    /// Throws when there is none.
    Field& FieldByName(const QString& name) const;
    Field& operator[](const QString& name) const { return FieldByName(name); }

    // Opening

    void SetProvider(const Provider& provider);
    bool HasProvider() const;
    /// To change the text or the parameters before the next `Open`. Throws when there is none.
    Provider& Source() const;
    /// Runs the provider's query; without a provider, opens empty. An open dataset is closed first.
    void Open();
    /// Opens with the cursor's columns and rows.
    void Load(Cursor cursor);
    /// Opens with the data fields and the visible rows of another dataset.
    void CopyFrom(const Dataset& other);
    /// Runs the query again and stays on the same record. Throws while changes are pending.
    void Refresh();
    /// Drops the rows and the pending changes; the filter and the index stay.
    void Close();
    /// Drops the rows and the pending changes, and stays open.
    void EmptyDataSet();
    /// Bulk loading: no hooks, no change log, and the current record stays. Missing cells are null.
    RowId AppendRow(Cells cells);
    DatasetState State() const;
    bool Active() const { return State() != DatasetState::Inactive; }
    bool IsEditing() const { return State() == DatasetState::Edit || State() == DatasetState::Insert; }

    // Reading, without moving

    /// The visible rows, a record being inserted included.
    int RowCount() const;
    /// The visible rows, a record being inserted left out.
    int RecordCount() const;
    bool IsEmpty() const { return RowCount() == 0; }
    Row RowAt(int position) const;
    Row RowById(RowId id) const;
    /// -1 when the record is deleted or filtered out.
    int PositionOf(RowId id) const;
    /// `for (Row row : dataset.Rows())`
    auto Rows() const
    {
        return std::views::iota(0, RowCount()) | std::views::transform([this](int at) { return RowAt(at); });
    }
    /// The first visible record with those values.
    std::optional<Row> Find(const QString& fields, const Cells& values, LocateOptions options = {}) const;
    /// Null when no record matches.
    Value Lookup(const QString& fields, const Cells& values, const QString& resultField) const;
    /// Grows whenever the visible rows or their posted values change.
    qint64 Revision() const;

    // The current record: `for (dataset.First(); !dataset.Eof(); dataset.Next())`

    /// -1 when empty.
    int Position() const;
    /// `NoRow` when empty.
    RowId Bookmark() const;
    /// All null when empty.
    Row Current() const;
    /// True when empty, after `First`, and after trying to move before the first row. `Eof` likewise.
    bool Bof() const;
    bool Eof() const;
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    void MoveBy(int distance);
    void MoveTo(int position);
    /// These three stay where they are when they answer false.
    bool GotoBookmark(RowId id);
    bool Locate(const QString& fields, const Cells& values, LocateOptions options = {});
    /// `Locate` on the leading fields of the index.
    bool FindKey(const Cells& values);

    // Order and filter. The current record stays when it is still visible after `SetIndex`; a filter goes to the first.

    /// Ascending; an empty text restores the order of loading. Equal rows keep that order.
    void SetIndexFieldNames(const QString& fields);
    QString IndexFieldNames() const;
    void SetIndex(const std::vector<IndexField>& fields);
    /// An expression of `filter_expression.h`; an empty text removes it. A faulty one throws and changes nothing.
    void SetFilter(const QString& expression, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    QString Filter() const;
    /// Holds together with the expression; an empty function removes it.
    void SetPredicate(std::function<bool(const Row&)> predicate);

    // Editing

    /// Inserts when the dataset is empty.
    void Edit();
    /// Before the current record.
    void Insert();
    void Append();
    /// `Append`, set the fields in order, `Post`.
    void AppendRecord(const Cells& values);
    /// A refusal throws, and leaves the state and the values as they were.
    void Post();
    void Cancel();
    void Delete();
    /// Posts the record being edited, or cancels it when nothing was set.
    void CheckBrowseMode();
    bool Modified() const;
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;

    // Changes

    int ChangeCount() const;
    void CancelUpdates();
    /// Takes the pending changes as applied.
    void MergeChangeLog();
    /// Writes the pending changes in one transaction and answers how many were refused. With more than `maxErrors`
    /// (-1: no limit) nothing is written. Refused changes go to the reconcile handler and, by default, stay pending.
    [[nodiscard]] int ApplyUpdates(int maxErrors = -1);
    [[nodiscard]] int ApplyUpdates(const Provider& target, int maxErrors);
    /// The database's message for the first change refused by the last write.
    QString LastError() const;
    void OnReconcileError(ReconcileHandler handler);
    /// Each `Post` and `Delete` goes to the database at once. When that refuses, the call throws: the database's
    /// message when there is no reconcile handler, otherwise `Aborted` once the handler has answered. On `Cancel` the
    /// record is given back as it was before the edit, on `Refresh` as the database now has it; on any other answer the
    /// change stays pending (in edit or insert state, or undeleted) with what was typed.
    void SetWriteThrough(bool writeThrough);

    // Hooks and views

    void On(DatasetEvent event, std::function<void()> handler) { On(event, nullptr, std::move(handler)); }
    /// The handler lasts as long as its owner.
    void On(DatasetEvent event, const QObject* owner, std::function<void()> handler);

    /// Holds back the signals for a scope, at whose end views catch up at once. Hooks still run.
    class QuietScope
    {
    public:
        explicit QuietScope(Dataset& dataset);
        ~QuietScope();
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;

    private:
        Dataset& m_dataset;
    };

    /// For a scope, each change stays in the change log, however the dataset writes, and the after-post handlers do
    /// not run; both come back at its end, also when the scope is left by an exception.
    class HeldPosts
    {
    public:
        explicit HeldPosts(Dataset& dataset);
        ~HeldPosts();
        HeldPosts(const HeldPosts&) = delete;
        HeldPosts& operator=(const HeldPosts&) = delete;

    private:
        Dataset& m_dataset;
    };

signals:
    /// Any row and any field may change between these two.
    void AboutToReset();
    void Reset();
    void RowAboutToBeInserted(int position);
    void RowInserted(int position);
    void RowAboutToBeRemoved(int position);
    void RowRemoved(int position);
    void RowChanged(int position);
    /// Another record is current, or the current one must be read again as a whole. Follows every `Reset`.
    void CurrentChanged();
    /// A value was set in the record being edited.
    void FieldChanged(int field);
    void StateChanged();
    /// Editors write what is still only typed. One that cannot tells the user and clears `accepted`.
    void AboutToPost(bool& accepted);

private:
    friend class Field;
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
