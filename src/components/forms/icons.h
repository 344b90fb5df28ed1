#pragma once

// The program's line icons, drawn on a 24 px grid and sharp at any size. A name is that of a file in `icons/`, without
// its suffix; an unknown one throws.

#include <QColor>
#include <QIcon>

QIcon Icon(const QString& name);
/// In one colour, for a coloured background.
QIcon Icon(const QString& name, const QColor& colour);
