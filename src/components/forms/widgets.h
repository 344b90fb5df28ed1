#pragma once

// Small things that every window needs.

#include "services/functions/ampulheta.h"

#include <QString>

#include <utility>

class QColor;
class QPushButton;
class QWidget;

/// A new widget with that object name, for a layout or a parent to take.
template <typename T, typename... Arguments>
T* Named(const QString& name, Arguments&&... arguments)
{
    auto* widget = new T(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}

void SetTextColor(QWidget& label, const QColor& colour);
/// Fills a window's main button with the accent colour.
void Highlight(QPushButton& button);

/// The hourglass, for as long as it lives. Messages and `RunModal` show over it with an arrow.
using WaitCursor = Ampulheta;
