#pragma once

// A dataset as a Qt table: one row per visible record, one column per field (hidden ones too). Setting a cell makes
// its record current and puts it in edit state; posting is left to the dataset.

#include "platform/data/dataset.h"

#include <QAbstractTableModel>

class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Goes empty if the dataset is destroyed first.
    explicit DatasetModel(Dataset& dataset, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    /// The display role is the formatted text, the edit role the value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// A value that is refused is reported to the user.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    /// Null pointer for a column that a reset in progress has taken away.
    Field* FieldOf(int column) const;

    QPointer<Dataset> m_dataset;
};
