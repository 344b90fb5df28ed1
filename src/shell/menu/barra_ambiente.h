#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

/// The status bar: on which date, as whom and where the user works.
class TBarraAmbiente : public QStatusBar
{
    Q_OBJECT

public:
    TBarraAmbiente();

    /// From the context.
    void Atualiza();
    /// While the SQL monitor records, the date takes turns with the word "Monitor".
    void IndicaMonitor(bool gravando);

signals:
    void Clicada();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* AdicionaPainel(const QString& nome, const QString& icone);
    void Pisca();

    QLabel* lblData;
    QLabel* lblUsuario;
    QLabel* lblRevenda;
    QTimer tmrMonitorando{this};
};
