#include "components/grids/detail_link.h"

namespace {

/// Some rows of another source.
class SubsetSource : public RowSource
{
public:
    SubsetSource(std::shared_ptr<RowSource> whole, QList<int> rows) : m_whole(std::move(whole)), m_rows(std::move(rows))
    {}

    int RowCount() const override { return int(m_rows.size()); }
    int FindField(const QString& name) const override { return m_whole->FindField(name); }
    SourceField Describe(int field) const override { return m_whole->Describe(field); }
    Value Cell(int row, int field) const override { return m_whole->Cell(m_rows[row], field); }
    QString Format(int field, const Value& value) const override { return m_whole->Format(field, value); }
    int KeyOf(int row) const override { return m_whole->KeyOf(m_rows[row]); }
    int RowOf(int key) const override { return int(m_rows.indexOf(m_whole->RowOf(key))); }
    int Current() const override { return int(m_rows.indexOf(m_whole->Current())); }
    void MoveTo(int row) override { m_whole->MoveTo(m_rows[row]); }
    bool IsEditing() const override { return m_whole->IsEditing(); }
    void Write(int row, int field, const Value& value) override { m_whole->Write(m_rows[row], field, value); }

private:
    std::shared_ptr<RowSource> m_whole;
    const QList<int> m_rows;
};

QStringList SplitFields(const QString& fields)
{
    QStringList names = fields.split(';', Qt::SkipEmptyParts);
    for (QString& name : names)
        name = name.trimmed();
    return names;
}

QList<Value> KeyOf(const GridRow& row, const QStringList& fields)
{
    QList<Value> key;
    for (const QString& field : fields)
        key.append(row[field]);
    return key;
}

} // namespace

DetailLink::DetailLink(GridView& detail, const QString& masterFields, const QString& detailFields)
    : m_detail(&detail), m_masterFields(SplitFields(masterFields)), m_detailFields(SplitFields(detailFields))
{}

GridDetail DetailLink::operator()(const GridRow& master)
{
    if (m_revision != m_detail->Revision())
        BuildIndex();
    return {m_detail, std::make_shared<SubsetSource>(m_detail->Source(), m_index.value(KeyOf(master, m_masterFields)))};
}

void DetailLink::BuildIndex()
{
    m_index.clear();
    const RowSource& source = *m_detail->Source();
    for (int row = 0; row < source.RowCount(); ++row)
        m_index[KeyOf({&source, row}, m_detailFields)].append(row);
    m_revision = m_detail->Revision();
}
