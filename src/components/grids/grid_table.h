#pragma once

// The engine: the rows of one view under one master (or at the root), filtered, sorted and grouped, with their totals
// and their details. It is worked out on demand and again after its view changes; which groups and details are open
// outlives that. "Row" is always a row of the source, and "position" a place in `Rows()`.

#include "components/grids/grid_view.h"

#include <QSet>

#include <map>
#include <unordered_map>

/// A column of the view, tied to a field of the table's source.
struct TableColumn
{
    const GridColumn* definition = nullptr;
    /// -1 when the source has no such field: the cells are then empty.
    int field = -1;
    ValueType type = ValueType::Text;
    QString caption;
    /// The column's pattern, or else the field's.
    QString format;
    Qt::Alignment alignment;
    bool checkBox = false;
    bool editable = false;
    GridView::RowHook<QString> text;
    GridView::RowHook<QIcon> icon;
};

TableColumn BindColumn(const GridView& view, const RowSource& source, const GridColumn& column);

struct RowGroup
{
    /// 0 for the outermost.
    int level = 0;
    /// Its rows are the positions from `begin` up to, but not including, `end`.
    int begin = 0;
    int end = 0;
    /// The caption of the grouped column, and the value that the rows share.
    QString caption;
    QString text;
    /// Tells it from the table's other groups, and stays the same when the rows are arranged again.
    QString path;
};

class GridTable : public std::enable_shared_from_this<GridTable>
{
public:
    /// A root table, on the view's own source.
    explicit GridTable(GridView& view);
    GridTable(GridDetail detail, GridTable& master, int masterKey);

    /// Catches up with the view. What the table answered before is void after its view's `Changed`.
    void Refresh();

    GridView& View() const { return *m_content.view; }
    RowSource& Source() const { return *m_content.rows; }
    const QStringList& HiddenFields() const { return m_content.hiddenFields; }
    /// Null at the root.
    GridTable* Master() const { return m_master; }
    int MasterRow() const;
    /// 0 at the root.
    int Level() const { return m_master ? m_master->Level() + 1 : 0; }
    int GroupLevels() const;
    bool IsMaster() const { return bool(View().RowHooks().details); }

    /// Those shown, from left to right.
    const std::vector<TableColumn>& Columns();
    /// -1 when it is not shown.
    int ColumnOf(const QString& field);
    bool HasBands();
    /// The rows that pass the filters, in the order shown.
    const std::vector<int>& Rows();
    /// Each group before those inside it.
    const std::vector<RowGroup>& Groups();

    GridRow RowAt(int row) const { return {&Source(), row}; }
    Value ValueAt(int row, const TableColumn& column) const;
    QString TextAt(int row, const TableColumn& column) const;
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
    void Arrange();
    std::vector<int> FilteredRows();
    void Ask(Detail& detail, int row);

    GridDetail m_content;
    GridTable* m_master = nullptr;
    int m_masterKey = -1;
    qint64 m_viewRevision = -1;
    /// Grows with every `Forget`.
    qint64 m_revision = 0;

    std::optional<std::vector<TableColumn>> m_columns;
    bool m_arranged = false;
    std::vector<int> m_rows;
    std::vector<RowGroup> m_groups;
    /// By field and group.
    std::map<std::pair<int, int>, double> m_sums;

    bool m_groupsOpen = true;
    /// The paths of the groups that are the other way.
    QSet<QString> m_toggledGroups;
    /// These two go by the rows' keys.
    QSet<int> m_openDetails;
    std::unordered_map<int, Detail> m_details;
};
