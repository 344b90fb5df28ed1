#pragma once

// The part of a view's definition that is the user's to keep: the columns' order, band, width, visibility and
// summaries, the sorting, the grouping, the filters and the group-footer mode. Captions, formats and what may be edited
// always come from the program.

#include "components/grids/view_definition.h"

#include <QByteArray>

/// One line of versioned JSON, ended by a line feed. It holds no "<", so tagged text can follow it unmistakably.
QByteArray StoreLayout(const ViewDefinition& view);

/// Applies the first line of `stored`. Columns that it does not mention become hidden, and those that the view lacks
/// are passed over. False, with nothing changed, when it is not a layout that `StoreLayout` wrote for such a view.
bool RestoreLayout(ViewDefinition& view, const QByteArray& stored);
