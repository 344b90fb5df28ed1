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

    /// From the context; no menu option.
    void Atualiza();
    /// While the SQL monitor records, the date takes turns with the word "Monitor".
    void IndicaMonitor(bool gravando);
    /// The menu option being pointed at; none hides its panel.
    void MostraOpcao(const QString& opcao);

signals:
    void Clicada();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* AdicionaPainel(const QString& nome, const QString& icone);
    void Pisca();

    QLabel* lblData;
    QLabel* lblUsuario;
    QLabel* lblOpcao;
    QLabel* lblRevenda;
    QTimer tmrMonitorando{this};
};
