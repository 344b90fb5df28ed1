#include "shell/menu/barra_botoes.h"

#include "components/forms/icons.h"
#include "shell/visual.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

/// A white icon over its caption. Being checked is up to the bar, not to a click.
class TBotaoBarra : public QToolButton
{
public:
    TBotaoBarra()
    {
        setCheckable(true);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fonte = fontMetrics();
        return {std::max(78, fonte.horizontalAdvance(text()) + 2 * Margem),
                LadoDoIcone + fonte.height() + 2 * Margem + 3};
    }

private:
    static constexpr int LadoDoIcone = 26;
    static constexpr int Margem = 7;

    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(hasFocus() ? QPen(TextoSobreAMarca) : QPen(Qt::NoPen));
        pintor.setBrush(QColor(255, 255, 255, isDown() || isChecked() ? 52 : underMouse() ? 28 : 0));
        pintor.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

        icon().paint(&pintor, QRect(0, Margem, width(), LadoDoIcone));
        pintor.setPen(Qt::white);
        pintor.drawText(rect().adjusted(0, 0, 0, -Margem), Qt::AlignHCenter | Qt::AlignBottom, text().trimmed());
    }
};

} // namespace

TBarraBotoes::TBarraBotoes(const TFuncoesMenu& funcoes)
    : lblPeriodo(Rotulo({}, {.escala = 1.15, .peso = QFont::DemiBold, .cor = Qt::white}))
{
    setObjectName("pnlBarraBotoes");
    // Holds the keyboard while no window is open, so that a stray key presses no button.
    setFocusPolicy(Qt::ClickFocus);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(8, 5, 18, 5);
    linha->setSpacing(2);

    for (const TFuncaoMenu& funcao : funcoes) {
        if (funcao.botao.isEmpty())
            continue;
        QAbstractButton* botao = m_botoes[funcao.janela] = AdicionaBotao(funcao.botao, funcao.titulo, funcao.icone);
        botao->setVisible(funcao.visivel);
        botao->setEnabled(funcao.visivel);
        connect(botao, &QAbstractButton::clicked, this, [this, janela = funcao.janela] { emit Escolhida(janela); });
    }
    connect(AdicionaBotao("btnFechar", "Sair", "exit"), &QAbstractButton::clicked, this, &TBarraBotoes::Sair);

    lblPeriodo->setObjectName("lblPeriodo");
    lblPeriodo->setWordWrap(true);
    lblPeriodo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    linha->addWidget(lblPeriodo, 1);
}

QAbstractButton* TBarraBotoes::AdicionaBotao(const QString& nome, const QString& titulo, const QString& icone)
{
    auto* botao = new TBotaoBarra;
    botao->setObjectName(nome);
    botao->setText(titulo);
    botao->setIcon(Icon(icone, Qt::white));
    layout()->addWidget(botao);
    return botao;
}

void TBarraBotoes::MostraPeriodo(const QString& texto)
{
    lblPeriodo->setText(texto);
}

void TBarraBotoes::Acende(std::optional<TJanela> janela)
{
    for (const auto& [sua, botao] : m_botoes)
        botao->setChecked(sua == janela);
}

void TBarraBotoes::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), FundoDaMarca(rect()));
}
