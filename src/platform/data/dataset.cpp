// Fields, opening and closing.

#include "platform/data/change_writer.h"
#include "platform/data/dataset_parts.h"

namespace {

FieldType FieldTypeOf(const Column& column)
{
    switch (column.type) {
    case ValueType::Boolean: return FieldType::Boolean;
    case ValueType::Integer: return FieldType::Integer;
    case ValueType::Float: return FieldType::Float;
    case ValueType::Date: return FieldType::Date;
    case ValueType::Time: return FieldType::Time;
    case ValueType::DateTime: return FieldType::DateTime;
    case ValueType::Bytes: return FieldType::Blob;
    case ValueType::Text:
    case ValueType::Null: break;
    }
    return column.size > 0 ? FieldType::Text : FieldType::Memo;
}

} // namespace

Dataset::Dataset(QObject* parent) : QObject(parent), m_parts(std::make_unique<Parts>(*this)) {}

Dataset::Dataset(const std::vector<FieldDef>& fields, QObject* parent) : Dataset(parent)
{
    for (const FieldDef& field : fields)
        AddField(field);
    Open();
}

Dataset::Dataset(const Provider& provider, QObject* parent) : Dataset(parent)
{
    SetProvider(provider);
}

Dataset::~Dataset() = default;

Field& Dataset::AddField(const FieldDef& definition)
{
    return m_parts->Declare(definition, FieldKind::Data, {});
}

Field& Dataset::AddCalculatedField(const FieldDef& definition, Field::Calculation calculation)
{
    return m_parts->Declare(definition, FieldKind::Calculated, std::move(calculation));
}

Field& Dataset::AddLookupField(const FieldDef& definition, const LookupDef& lookup)
{
    return m_parts->Declare(definition, FieldKind::Lookup, LookupCalculation(*this, lookup));
}

Field& Dataset::AddNestedDatasetField(const FieldDef& definition)
{
    FieldDef nested = definition;
    nested.type = FieldType::Blob;
    nested.readOnly = true;
    nested.updated = false;
    Field& field = m_parts->Declare(nested, FieldKind::Data, {});
    field.m_nested = std::make_unique<Dataset>();
    return field;
}

void Dataset::ClearFields()
{
    Close();
    const QuietScope quiet(*this);
    m_parts->notifier.BeginReset();
    m_parts->fields.Clear();
}

int Dataset::FieldCount() const
{
    return int(Fields().size());
}

const std::vector<Field*>& Dataset::Fields() const
{
    return m_parts->fields.All();
}

Field& Dataset::FieldAt(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw Error(QString("Campo número %1 não encontrado.").arg(index));
    return *Fields()[index];
}

Field* Dataset::FindField(const QString& name) const
{
    return m_parts->fields.Find(name);
}

Field& Dataset::FieldByName(const QString& name) const
{
    Field* field = FindField(name);
    if (!field)
        throw Error(QString("Campo '%1' não encontrado.").arg(name));
    return *field;
}

void Dataset::SetProvider(const Provider& provider)
{
    // Copied first: the argument may be the present one.
    m_parts->provider.emplace(Provider(provider));
}

bool Dataset::HasProvider() const
{
    return m_parts->provider.has_value();
}

Provider& Dataset::Source() const
{
    if (!HasProvider())
        throw Error("O conjunto de dados não está ligado ao banco de dados.");
    return *m_parts->provider;
}

void Dataset::Open()
{
    m_parts->OpenWith([this] {
        if (HasProvider())
            m_parts->Fill(Source().Query());
        else
            m_parts->view.Rebuild(m_parts->settings);
    });
}

void Dataset::Load(Cursor cursor)
{
    m_parts->OpenWith([&] { m_parts->Fill(std::move(cursor)); });
}

void Dataset::CopyFrom(const Dataset& other)
{
    std::vector<FieldDef> columns;
    std::vector<Cells> rows(other.RowCount());
    for (const Field* field : other.Fields())
        if (field->IsData())
            columns.push_back(field->Definition());
    for (int position = 0; Cells & cells : rows) {
        const Row row = other.RowAt(position++);
        for (const Field* field : other.Fields())
            if (field->IsData())
                cells.push_back(row[*field]);
    }
    m_parts->OpenWith([&] { m_parts->Fill(std::move(columns), std::move(rows)); });
}

void Dataset::Refresh()
{
    if (!Active())
        return Open();
    CheckBrowseMode();
    if (!HasProvider())
        return m_parts->Rearrange([] {});
    if (ChangeCount() > 0)
        throw Error("Há alterações pendentes: grave-as ou cancele-as antes de reler os dados.");

    const int position = Position();
    QStringList keyNames;
    Cells key;
    for (const Field* field : KeyFields(*this, Source())) {
        keyNames.append(field->Name());
        key.push_back(field->Get());
    }
    {
        const QuietScope quiet(*this);
        m_parts->Fill(Source().Query());
        const auto same = key.empty() ? std::nullopt : Find(keyNames.join(';'), key);
        m_parts->SetCurrent(same ? same->Id() : m_parts->NearestRow(position));
    }
    m_parts->Run(DatasetEvent::AfterScroll);
}

void Dataset::Close()
{
    if (!Active())
        return;
    m_parts->Run(DatasetEvent::BeforeClose);
    {
        const QuietScope quiet(*this);
        m_parts->DropRows();
        m_parts->SetState(DatasetState::Inactive);
    }
    m_parts->Run(DatasetEvent::AfterClose);
}

void Dataset::EmptyDataSet()
{
    m_parts->RequireActive();
    const QuietScope quiet(*this);
    m_parts->DropRows();
    m_parts->view.Rebuild(m_parts->settings);
    m_parts->SetState(DatasetState::Browse);
}

RowId Dataset::AppendRow(Cells cells)
{
    m_parts->RequireActive();
    CheckBrowseMode();
    if (std::ssize(cells) > FieldCount())
        throw Error("O registro tem mais valores do que há campos.");
    for (int i = 0; i < std::ssize(cells); ++i)
        cells[i] = Fields()[i]->Convert(cells[i]);

    const RowId id = m_parts->store.Reserve();
    m_parts->store.Settle(id, std::move(cells));
    m_parts->Reposition(id);
    if (m_parts->current == NoRow && !IsEmpty())
        m_parts->SetCurrent(id);
    return id;
}

DatasetState Dataset::State() const
{
    return m_parts->state;
}

void Dataset::On(DatasetEvent event, const QObject* owner, std::function<void()> handler)
{
    m_parts->hooks[event].Add(owner, std::move(handler));
}

Dataset::QuietScope::QuietScope(Dataset& dataset) : m_dataset(dataset)
{
    m_dataset.m_parts->notifier.Suspend();
}

Dataset::QuietScope::~QuietScope()
{
    m_dataset.m_parts->notifier.Resume();
}

void Dataset::Parts::Run(DatasetEvent event) const
{
    if (const auto found = hooks.find(event); found != hooks.end())
        found->second.Run();
}

void Dataset::Parts::SetState(DatasetState next)
{
    if (std::exchange(state, next) != next)
        notifier.StateChanged();
}

void Dataset::Parts::RequireActive() const
{
    if (state == DatasetState::Inactive)
        throw Error("O conjunto de dados está fechado.");
}

Field& Dataset::Parts::Declare(const FieldDef& definition, FieldKind kind, Field::Calculation calculation)
{
    const QuietScope quiet(dataset);
    notifier.BeginReset();
    return fields.Declare(definition, kind, std::move(calculation));
}

void Dataset::Parts::OpenWith(const std::function<void()>& load)
{
    dataset.Close();
    Run(DatasetEvent::BeforeOpen);
    {
        const QuietScope quiet(dataset);
        notifier.BeginReset();
        load();
        SetCurrent(NearestRow(0));
        atStart = true;
        SetState(DatasetState::Browse);
    }
    Run(DatasetEvent::AfterOpen);
    Run(DatasetEvent::AfterScroll);
}

void Dataset::Parts::Fill(Cursor cursor)
{
    std::vector<FieldDef> columns;
    for (const Column& column : cursor.Columns())
        columns.push_back(
            {.name = column.name, .type = FieldTypeOf(column), .size = column.size, .required = column.required});

    std::vector<Cells> rows;
    while (cursor.Next()) {
        Cells& cells = rows.emplace_back();
        cells.reserve(columns.size());
        for (int i = 0; i < std::ssize(columns); ++i)
            cells.push_back(cursor[i]);
    }
    Fill(std::move(columns), std::move(rows));
}

/// Leaves the dataset closed when the rows do not fit the declared fields, the index or the filter.
void Dataset::Parts::Fill(std::vector<FieldDef> columns, std::vector<Cells> rows)
{
    DropRows();
    try {
        fields.Adopt(std::move(columns));
        fields.Conform(rows);
        store.Assign(std::move(rows));
        view.Rebuild(settings);
    } catch (...) {
        DropRows();
        SetState(DatasetState::Inactive);
        throw;
    }
}

void Dataset::Parts::DropRows()
{
    notifier.BeginReset();
    draft = {};
    view.Clear();
    store.Assign({});
    SetCurrent(NoRow);
}
