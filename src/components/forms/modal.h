#pragma once

// For dialogs that code without a window of its own brings up.

class QDialog;
class QWidget;

/// The parent for such a dialog; null pointer when no window is active.
QWidget* FrontWindow();

/// Runs the dialog with an arrow, even in the middle of work that shows the wait cursor.
int RunModal(QDialog& dialog);
