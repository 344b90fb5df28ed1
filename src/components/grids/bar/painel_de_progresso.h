#pragma once

// Covers a bar for as long as it lives, telling how far a long action has come; a click on it cancels. Meanwhile the
// rest of the program takes no input, so that nothing changes under the action.

#include <QElapsedTimer>
#include <QPushButton>

class PainelDeProgresso : public QPushButton
{
public:
    PainelDeProgresso(QWidget& barra, int idioma);

    /// False once the user has cancelled.
    bool Avanca(int feitos, int total);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    int m_idioma;
    bool m_cancelado = false;
    QElapsedTimer m_desdeQueMostrou;
};
