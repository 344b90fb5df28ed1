#include "shell/visual.h"

#include "components/forms/theme.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>

QBrush FundoDaMarca(const QRect& area)
{
    QLinearGradient degrade(area.topLeft(), area.bottomRight());
    degrade.setColorAt(0, QColor(0x12, 0x2F, 0x66));
    degrade.setColorAt(1, Theme::Accent);
    return degrade;
}

QFont Fonte(const TEstiloTexto& estilo)
{
    QFont fonte = QApplication::font();
    fonte.setPointSizeF(fonte.pointSizeF() * estilo.escala);
    fonte.setWeight(estilo.peso);
    return fonte;
}

QLabel* Rotulo(const QString& texto, const TEstiloTexto& estilo)
{
    auto* rotulo = new QLabel(texto);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setFont(Fonte(estilo));
    if (estilo.cor.isValid()) {
        QPalette paleta = rotulo->palette();
        paleta.setColor(QPalette::WindowText, estilo.cor);
        rotulo->setPalette(paleta);
        rotulo->setForegroundRole(QPalette::WindowText);
    }
    return rotulo;
}

QLabel* Figura(const QIcon& icone, int lado)
{
    auto* figura = new QLabel;
    figura->setPixmap(icone.pixmap(lado));
    return figura;
}

void Destaca(QPushButton& botao)
{
    botao.setMinimumSize(botao.sizeHint());
    botao.setStyleSheet(
        QString("QPushButton { background: %1; color: white; border: none; border-radius: 3px;"
                "              font-weight: 600; outline: none }"
                "QPushButton:hover, QPushButton:focus { background: %2 }"
                "QPushButton:pressed { background: %3 }")
            .arg(Theme::Accent.name(), Theme::Accent.darker(118).name(), Theme::Accent.darker(140).name()));
}
