#pragma once

// Shares a report's lines out among pages. A heading, a group or a master row is never left alone at the foot of a
// page, and a page that begins in the middle of them repeats them, so that it can be read by itself.

#include "components/grids/grid_line.h"

struct ReportBlock
{
    /// Without a table, the block is a note after the grid.
    GridLine line;
    /// Stands in for the line's cells: a view's caption or a note.
    std::optional<QString> text;
    qreal height = 0;
    /// From an earlier page.
    bool repeated = false;
};

/// At least one page.
std::vector<std::vector<ReportBlock>> Paginate(const std::vector<ReportBlock>& blocks, qreal pageHeight,
                                               bool groupPerPage);

/// Whether `inner`, which comes later, still lies under `outer`.
bool Encloses(const ReportBlock& outer, const ReportBlock& inner);
