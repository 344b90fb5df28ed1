// Reading rows, moving, ordering and filtering.

#include "platform/data/dataset_parts.h"

#include <algorithm>

int Dataset::RowCount() const
{
    return RecordCount() + (m_parts->draft.insertedAt >= 0);
}

int Dataset::RecordCount() const
{
    return m_parts->view.Rows().Size();
}

Row Dataset::RowAt(int position) const
{
    const Parts::Draft& draft = m_parts->draft;
    if (draft.insertedAt >= 0 && position >= draft.insertedAt)
        return RowById(position == draft.insertedAt ? draft.row : m_parts->view.Rows().At(position - 1));
    return RowById(m_parts->view.Rows().At(position));
}

Row Dataset::RowById(RowId id) const
{
    return Row(*this, id, id == m_parts->draft.row ? m_parts->draft.cells : m_parts->store.CellsOf(id));
}

int Dataset::PositionOf(RowId id) const
{
    const Parts::Draft& draft = m_parts->draft;
    const int position = m_parts->view.Rows().PositionOf(id);
    if (draft.insertedAt < 0)
        return position;
    return id == draft.row ? draft.insertedAt : position + (position >= draft.insertedAt);
}

std::optional<Row> Dataset::Find(const QString& fields, const Cells& values, LocateOptions options) const
{
    if (!Active())
        return std::nullopt;
    const auto terms = SearchTerms(FieldsNamed(*this, fields), values, options);
    const RowId id = terms ? m_parts->view.Find(*terms) : NoRow;
    return id == NoRow ? std::nullopt : std::optional(RowById(id));
}

Value Dataset::Lookup(const QString& fields, const Cells& values, const QString& resultField) const
{
    const auto row = Find(fields, values);
    return row ? (*row)[resultField] : Value();
}

qint64 Dataset::Revision() const
{
    return m_parts->view.Revision();
}

int Dataset::Position() const
{
    return PositionOf(m_parts->current);
}

RowId Dataset::Bookmark() const
{
    return m_parts->current;
}

Row Dataset::Current() const
{
    return RowById(m_parts->current);
}

bool Dataset::Bof() const
{
    return m_parts->atStart || IsEmpty();
}

bool Dataset::Eof() const
{
    return m_parts->atEnd || IsEmpty();
}

void Dataset::First()
{
    CheckBrowseMode();
    m_parts->Scroll(-1);
}

void Dataset::Last()
{
    CheckBrowseMode();
    m_parts->Scroll(RowCount());
}

void Dataset::MoveBy(int distance)
{
    CheckBrowseMode();
    m_parts->Scroll(Position() + distance);
}

void Dataset::MoveTo(int position)
{
    // By id, since posting the record being edited may shift the positions.
    if (!IsEmpty())
        GotoBookmark(RowAt(std::clamp(position, 0, RowCount() - 1)).Id());
}

bool Dataset::GotoBookmark(RowId id)
{
    if (id == NoRow || m_parts->notifier.Restructuring())
        return false;
    if (id == m_parts->current) {
        m_parts->atStart = m_parts->atEnd = false;
        return true;
    }
    CheckBrowseMode();
    const int position = PositionOf(id);
    if (position >= 0)
        m_parts->Scroll(position);
    return position >= 0;
}

bool Dataset::Locate(const QString& fields, const Cells& values, LocateOptions options)
{
    CheckBrowseMode();
    const auto row = Find(fields, values, options);
    return row && GotoBookmark(row->Id());
}

bool Dataset::FindKey(const Cells& values)
{
    const std::vector<IndexField>& index = m_parts->settings.index;
    if (values.empty() || values.size() > index.size())
        throw Error("O índice não tem os campos procurados.");
    CheckBrowseMode();

    std::vector<SearchTerm> terms;
    for (size_t i = 0; i < values.size(); ++i) {
        const auto term =
            SearchTerms({&FieldByName(index[i].name)}, {values[i]}, {.caseInsensitive = index[i].caseInsensitive});
        if (!term)
            return false;
        terms.push_back(term->front());
    }
    return GotoBookmark(m_parts->view.Find(terms));
}

void Dataset::SetIndexFieldNames(const QString& fields)
{
    std::vector<IndexField> index;
    for (const QString& name : SplitFieldNames(fields))
        index.push_back({name});
    SetIndex(index);
}

QString Dataset::IndexFieldNames() const
{
    QStringList names;
    for (const IndexField& field : m_parts->settings.index)
        names.append(field.name);
    return names.join(';');
}

void Dataset::SetIndex(const std::vector<IndexField>& fields)
{
    ViewSettings settings = m_parts->settings;
    settings.index = fields;
    m_parts->Arrange(std::move(settings), false);
}

void Dataset::SetFilter(const QString& expression, Qt::CaseSensitivity sensitivity)
{
    ViewSettings settings = m_parts->settings;
    settings.filter = expression;
    settings.filterSensitivity = sensitivity;
    m_parts->Arrange(std::move(settings), true);
}

QString Dataset::Filter() const
{
    return m_parts->settings.filter;
}

void Dataset::SetPredicate(std::function<bool(const Row&)> predicate)
{
    ViewSettings settings = m_parts->settings;
    settings.predicate = std::move(predicate);
    m_parts->Arrange(std::move(settings), true);
}

void Dataset::Parts::SetCurrent(RowId id)
{
    current = id;
    atStart = atEnd = false;
    notifier.CurrentChanged();
}

/// A position outside the rows goes to the nearest end and raises its flag.
void Dataset::Parts::Scroll(int position)
{
    const RowId target = NearestRow(position);
    const bool moves = target != current;
    if (moves)
        Run(DatasetEvent::BeforeScroll);
    current = target;
    atStart = position < 0;
    atEnd = position >= view.Rows().Size();
    if (moves) {
        notifier.CurrentChanged();
        Run(DatasetEvent::AfterScroll);
    }
}

RowId Dataset::Parts::NearestRow(int position) const
{
    return view.Rows().At(std::min(std::max(position, 0), view.Rows().Size() - 1));
}

void Dataset::Parts::Arrange(ViewSettings next, bool goToFirst)
{
    if (!dataset.Active()) {
        settings = std::move(next);
        return;
    }
    dataset.CheckBrowseMode();
    const RowId before = current;
    {
        const QuietScope quiet(dataset);
        notifier.BeginReset();
        view.Rebuild(next);
        settings = std::move(next);
        if (goToFirst || !view.Rows().Contains(current))
            SetCurrent(NearestRow(0));
        atStart = goToFirst;
        atEnd = false;
    }
    if (current != before)
        Run(DatasetEvent::AfterScroll);
}

/// Makes a change to any number of stored records, and stays on the current one or near where it was.
void Dataset::Parts::Rearrange(const std::function<void()>& change)
{
    const RowId before = current;
    const int position = dataset.Position();
    {
        const QuietScope quiet(dataset);
        notifier.BeginReset();
        change();
        view.Rebuild(settings);
        SetCurrent(view.Rows().Contains(current) ? current : NearestRow(position));
    }
    if (current != before)
        Run(DatasetEvent::AfterScroll);
}
