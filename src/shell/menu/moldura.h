#pragma once

#include "components/forms/janela_principal.h"

#include <QMdiSubWindow>

#include <memory>

/// The frame of one function window. The two close together, whichever is asked, unless the window refuses.
class TMoldura : public QMdiSubWindow
{
public:
    TMoldura(TJanela janela, std::unique_ptr<QWidget> conteudo);

    TJanela Janela() const { return m_janela; }
    /// From the moment it closes; it is deleted only later.
    bool Fechada() const { return m_fechada; }

    /// Shows it in the middle of its area, and no larger than that.
    void Exibe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TJanela m_janela;
    /// Invalid when the window has given itself none.
    QSize m_tamanhoPedido;
    bool m_fechada = false;
};
