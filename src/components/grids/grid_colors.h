#pragma once

#include <QColor>

/// The backgrounds that a user may choose. An invalid colour follows the palette.
struct GridColors
{
    QColor header;
    QColor group;
    QColor row;
    QColor footer;
    /// Of every second row; invalid for no stripes.
    QColor zebra;

    bool operator==(const GridColors&) const = default;
};
