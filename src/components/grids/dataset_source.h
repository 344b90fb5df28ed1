#pragma once

#include "components/grids/row_source.h"
#include "platform/data/dataset.h"

/// A dataset's visible records as grid rows: a row is a position, and its key a bookmark. It reads as empty once the
/// dataset is gone.
class DatasetSource : public RowSource
{
public:
    explicit DatasetSource(Dataset& dataset) : m_dataset(&dataset) {}

    int RowCount() const override;
    int FindField(const QString& name) const override;
    SourceField Describe(int field) const override;
    Value Cell(int row, int field) const override;
    QString Format(int field, const Value& value) const override;
    int KeyOf(int row) const override;
    int RowOf(int key) const override;
    int Current() const override;
    void MoveTo(int row) override;
    bool IsEditing() const override;
    void Write(int row, int field, const Value& value) override;

private:
    /// While its signals are held back, a dataset may have lost rows and fields that the grid still asks for.
    bool HasField(int field) const { return m_dataset && field < m_dataset->FieldCount(); }

    QPointer<Dataset> m_dataset;
};
