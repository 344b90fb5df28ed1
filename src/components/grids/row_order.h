#pragma once

// Sorting and grouping. Empty values come first; texts go by their letters, whatever the case and the accents.

#include "components/grids/table_column.h"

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

struct RowOrder
{
    /// Rows of the source.
    std::vector<int> rows;
    /// Each group before those inside it.
    std::vector<RowGroup> groups;
};

/// Arranges `rows` by the view's grouping, then by its sorting. Equal rows keep their order, and moments group by day.
RowOrder OrderRows(const GridView& view, const RowSource& source, std::vector<int> rows);
