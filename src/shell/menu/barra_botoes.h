#pragma once

#include "shell/menu/funcoes.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

/// The main window's buttons and, beside them, the period being calculated.
class TBarraBotoes : public QWidget
{
    Q_OBJECT

public:
    explicit TBarraBotoes(const TFuncoesMenu& funcoes);

    void MostraPeriodo(const QString& texto);
    /// Lights the button of the window that is in front.
    void Acende(std::optional<TJanela> janela);

signals:
    void Escolhida(TJanela janela);
    void Sair();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* AdicionaBotao(const QString& nome, const QString& titulo, const QString& icone);

    std::map<TJanela, QAbstractButton*> m_botoes;
    QLabel* lblPeriodo;
};
