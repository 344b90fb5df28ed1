#pragma once

#include <QString>

class QWidget;

/// What a grid's stored state is filed under: the object name of the window that holds it, be that a window of its own
/// or one framed by the main window.
QString RetornaNomeFormPai(const QWidget& grid);
