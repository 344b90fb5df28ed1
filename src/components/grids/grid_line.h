#pragma once

// A grid flattened into the lines that the screen, the printer and the writers all draw from. A table gives its bands,
// its header, then its groups and rows (each open row followed by its detail table) and last its footer.
// Lines point into the tables: they are void once any view of the grid changes.

#include "components/grids/grid_table.h"

enum class LineKind : quint8 { Bands, Header, Group, Row, GroupFooter, Footer };

struct GridLine
{
    GridTable* table = nullptr;
    /// The source's row for a `Row`; the place in `Groups()` for a `Group` and its footer; otherwise -1.
    int index = -1;
    LineKind kind = LineKind::Row;
    /// How many groups and master rows it lies inside, over all levels.
    quint8 depth = 0;
    /// Of a group or a master row: whether it is open on screen.
    bool open = false;
    /// False for what is inside something closed on screen.
    bool onScreen = true;
    /// Every second row of a table or group, for zebra stripes.
    bool odd = false;

    /// Groups and rows can be focused; the rest only frames them.
    bool IsFocusable() const { return kind == LineKind::Row || kind == LineKind::Group; }
    bool IsExpandable() const { return kind == LineKind::Group || (kind == LineKind::Row && table->DetailOf(index)); }
    const RowGroup& Group() const { return table->Groups()[index]; }
};

/// What to take in although it is closed on screen.
struct LineScope
{
    bool closedGroups = false;
    bool closedDetails = false;
};

std::vector<GridLine> FlattenLines(GridTable& root, LineScope scope = {});

struct GridCell
{
    /// A place in the table's `Columns()`, and how many of them the cell covers.
    int column = 0;
    int span = 1;
    QString text;
    /// The typed value behind the text: a text again for captions and display texts, a Boolean for a check box.
    Value value;
    /// The pattern that made the text of a number or a date; may be empty.
    QString format;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool checkBox = false;
};

/// The cell of a header, a row or a footer in one column.
GridCell CellAt(const GridLine& line, int column);
/// One cell per column; but one per band for `Bands`, and a single one, "caption: value", for a `Group`.
std::vector<GridCell> CellsOf(const GridLine& line);
QStringList TextsOf(const GridLine& line);
/// Invalid unless the view's hook colours the row.
QColor TextColorOf(const GridLine& line);
