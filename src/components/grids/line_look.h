#pragma once

#include "components/grids/grid_colors.h"
#include "components/grids/grid_line.h"

/// How a line looks away from the screen: on paper, in a sheet or on a web page.
struct LineLook
{
    /// Invalid for none, and for the usual ink.
    QColor fill;
    QColor ink;
    bool bold = false;
};

LineLook LookOf(const GridLine& line, const GridColors& colors);

/// The bands and the header, which head a table.
inline bool IsHeading(const GridLine& line)
{
    return line.kind == LineKind::Bands || line.kind == LineKind::Header;
}
