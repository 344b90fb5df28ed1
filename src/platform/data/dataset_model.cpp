#include "platform/data/dataset_model.h"

#include "platform/error.h"
#include "platform/prompts.h"

DatasetModel::DatasetModel(Dataset& dataset, QObject* parent) : QAbstractTableModel(parent), m_dataset(&dataset)
{
    connect(&dataset, &Dataset::AboutToReset, this, [this] { beginResetModel(); });
    connect(&dataset, &Dataset::Reset, this, [this] { endResetModel(); });
    connect(&dataset, &Dataset::RowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(&dataset, &Dataset::RowInserted, this, [this] { endInsertRows(); });
    connect(&dataset, &Dataset::RowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(&dataset, &Dataset::RowRemoved, this, [this] { endRemoveRows(); });
    connect(&dataset, &Dataset::RowChanged, this, [this](int row) {
        if (columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&dataset, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return m_dataset && !parent.isValid() ? m_dataset->RowCount() : 0;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return m_dataset && !parent.isValid() ? m_dataset->FieldCount() : 0;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    const Field* field = FieldOf(index.column());
    if (!field)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(field->Alignment() | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    try {
        const Value value = m_dataset->RowAt(index.row())[*field];
        return role == Qt::DisplayRole ? field->Format(value) : value.AsVariant();
    } catch (const Error& error) {
        // A calculation that fails while a view is painting can only say so in its cell.
        return role == Qt::DisplayRole ? error.Message() : QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const Field* field = orientation == Qt::Horizontal ? FieldOf(section) : nullptr;
    if (field && role == Qt::DisplayRole)
        return field->Label();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    const Field* field = FieldOf(index.column());
    return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsEditable, field && field->CanModify());
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    const int column = index.column();
    return Guarded([&] {
        if (!m_dataset->GotoBookmark(m_dataset->RowAt(index.row()).Id()))
            throw Aborted();
        m_dataset->Edit();
        if (value.typeId() == QMetaType::QString)
            m_dataset->FieldAt(column).SetText(value.toString());
        else
            m_dataset->FieldAt(column).Set(Value::FromVariant(value));
    });
}

Field* DatasetModel::FieldOf(int column) const
{
    return column >= 0 && column < columnCount() ? &m_dataset->FieldAt(column) : nullptr;
}
