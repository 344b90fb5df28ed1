#pragma once

#include "shell/menu/funcoes.h"

#include <QMdiArea>

class TMoldura;

/// Where the function windows open, one of each kind, over the installation's picture or else the suite's name.
class TAreaJanelas : public QMdiArea
{
public:
    TAreaJanelas();

    /// Null when it is not open.
    TMoldura* Procura(TJanela janela) const;
    /// Brings the window forward, making it first when it is not open.
    QWidget& Abre(const TFuncaoMenu& funcao);
    std::optional<TJanela> DaFrente() const;
    /// Asks each window, the oldest first. False when one of them stays open.
    bool FechaTodas();

    /// The file of the background picture for a screen of that width.
    static QString ArquivoDeFundo(int larguraDaTela);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<TMoldura*> Abertas() const;
    void PintaMarcaDagua(QPainter& pintor) const;

    QPixmap m_fundo;
};
