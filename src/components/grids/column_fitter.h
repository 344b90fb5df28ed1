#pragma once

// The widths of the columns that have none of their own, fitted to the caption and to a sample of the rows. They only
// ever grow, so that columns hold still while the user filters, and all tables of a view line up.

#include "components/grids/grid_line.h"

#include <QFont>

/// Between a cell's edge and its text.
inline constexpr int CellPadding = 6;
/// Taken by a sort mark or a cell's icon.
inline constexpr int MarkWidth = 12;
inline constexpr int CellIconSize = 16;

/// Of headers, groups and totals.
QFont StrongFont(QFont font);

class ColumnFitter
{
public:
    void SetFont(const QFont& font);
    /// Forgets what was measured.
    void Reset();
    /// Widens the view's columns for this table's contents, unless they were already measured.
    void Fit(GridTable& table);

    /// One for each of the table's columns.
    std::vector<int> Of(GridTable& table);
    /// What the column needs for this table's contents.
    int BestWidth(GridTable& table, int column) const;

private:
    using Key = std::pair<const GridView*, QString>;

    static Key KeyOf(const GridTable& table, const TableColumn& column);
    int WidestCell(GridTable& table, const TableColumn& column) const;
    void FitBands(GridTable& table);

    QFont m_font;
    QHash<Key, int> m_fitted;
    /// The revision of its view at which each table was measured.
    QHash<const GridTable*, qint64> m_measured;
};
