#pragma once

#include <functional>

class QLineEdit;
class QToolButton;

/// Lays `edit` out in its parent, which hands it the focus, with a search button beside it. F4 presses the button too.
QToolButton* MontaEditComBusca(QLineEdit& edit, std::function<void()> busca);
