#pragma once

class QWidget;

/// Shows the window in the middle of its screen each time it is shown, whichever window is in front, once its size
/// is settled.
void CentraNaTela(QWidget& janela);
