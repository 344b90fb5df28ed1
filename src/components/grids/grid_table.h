#pragma once

// The engine: the rows of one view under one master (or at the root), filtered, sorted and grouped, with their totals
// and their details. It is worked out on demand and again after its view changes; which groups and details are open
// outlives that. "Row" is always a row of the source, and "position" a place in `Rows()`.

#include "components/grids/row_order.h"

#include <QSet>

#include <map>
#include <unordered_map>

class GridTable : public std::enable_shared_from_this<GridTable>
{
public:
    /// A root table, on the view's own source.
    explicit GridTable(GridView& view);
    GridTable(GridDetail detail, GridTable& master, int masterKey);

    /// Brings a root up to date with its view. What the table answered before is void after its view's `Changed`.
    void Refresh();

    GridView& View() const { return *m_content.view; }
    RowSource& Source() const { return *m_content.rows; }
    const std::shared_ptr<RowSource>& SharedSource() const { return m_content.rows; }
    const QStringList& HiddenFields() const { return m_content.hiddenFields; }
    /// Null at the root.
    GridTable* Master() const { return m_master; }
    int MasterKey() const { return m_masterKey; }
    int MasterRow() const;
    /// 0 at the root.
    int Level() const { return m_master ? m_master->Level() + 1 : 0; }
    int GroupLevels() const;
    bool IsMaster() const { return bool(View().RowHooks().details); }

    /// Those shown, from left to right.
    const std::vector<TableColumn>& Columns();
    /// -1 when it is not shown.
    int ColumnOf(const QString& field);
    bool HasBands() const;
    /// The rows that pass the filters, in the order shown.
    const std::vector<int>& Rows() { return Order().rows; }
    /// Each group before those inside it.
    const std::vector<RowGroup>& Groups() { return Order().groups; }

    GridRow RowAt(int row) const { return {&Source(), row}; }
    /// Over one of `Groups()`, or over all rows for -1.
    double Sum(const TableColumn& column, int group);

    bool IsGroupOpen(const RowGroup& group) const;
    void OpenGroup(const RowGroup& group, bool open);
    /// Here and in the details, those still to be opened included.
    void OpenAllGroups(bool open);

    /// Null when nothing opens under the row.
    GridTable* DetailOf(int row);
    bool IsDetailOpen(int row) const;
    void OpenDetail(int row, bool open);
    /// The row's detail and all that lies under it.
    void OpenDetailTree(int row, bool open);

private:
    struct Detail
    {
        std::shared_ptr<GridTable> table;
        /// The master's revision when the view was last asked for it.
        qint64 askedAt = -1;
    };

    void Forget();
    const RowOrder& Order();
    std::vector<int> FilteredRows() const;
    void Ask(Detail& detail, int row);

    GridDetail m_content;
    GridTable* m_master = nullptr;
    int m_masterKey = -1;
    qint64 m_viewRevision = -1;
    /// Grows with every `Forget`.
    qint64 m_revision = 0;

    std::optional<std::vector<TableColumn>> m_columns;
    std::optional<RowOrder> m_order;
    /// By field and group.
    std::map<std::pair<int, int>, double> m_sums;

    bool m_groupsOpen = true;
    /// The paths of the groups that are the other way.
    QSet<QString> m_toggledGroups;
    /// These two go by the rows' keys.
    QSet<int> m_openDetails;
    std::unordered_map<int, Detail> m_details;
};
