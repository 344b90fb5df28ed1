#include "shell/menu/area_janelas.h"

#include "components/forms/icons.h"
#include "components/forms/theme.h"
#include "core/aplicacao.h"
#include "platform/error.h"
#include "shell/menu/moldura.h"
#include "shell/visual.h"

#include <QPainter>
#include <QPointer>
#include <QScreen>

TAreaJanelas::TAreaJanelas() : m_fundo(Aplicacao->JuntoAoExecutavel(ArquivoDeFundo(screen()->size().width())))
{
    setOption(DontMaximizeSubWindowOnActivation);
    setActivationOrder(ActivationHistoryOrder);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QString TAreaJanelas::ArquivoDeFundo(int larguraDaTela)
{
    if (larguraDaTela <= 800)
        return "Fundo800.bmp";
    return larguraDaTela <= 1024 ? "Fundo1024.bmp" : "Fundo1280.bmp";
}

QList<TMoldura*> TAreaJanelas::Abertas() const
{
    QList<TMoldura*> abertas;
    for (QMdiSubWindow* janela : subWindowList()) {
        if (auto* moldura = dynamic_cast<TMoldura*>(janela); moldura && !moldura->Fechada())
            abertas << moldura;
    }
    return abertas;
}

TMoldura* TAreaJanelas::Procura(TJanela janela) const
{
    const QList<TMoldura*> abertas = Abertas();
    const auto achada = std::ranges::find(abertas, janela, &TMoldura::Janela);
    return achada == abertas.end() ? nullptr : *achada;
}

QWidget& TAreaJanelas::Abre(const TFuncaoMenu& funcao)
{
    TMoldura* moldura = Procura(funcao.janela);
    if (!moldura) {
        if (!funcao.cria)
            throw Error("Função não disponível.");
        moldura = new TMoldura(funcao.janela, funcao.cria());
        moldura->setWindowIcon(Icon(funcao.icone));
        addSubWindow(moldura, moldura->windowFlags());
        moldura->Exibe();
    }
    setActiveSubWindow(moldura);
    return *moldura->widget();
}

std::optional<TJanela> TAreaJanelas::DaFrente() const
{
    const auto* moldura = dynamic_cast<TMoldura*>(currentSubWindow());
    return moldura && !moldura->Fechada() ? std::optional(moldura->Janela()) : std::nullopt;
}

bool TAreaJanelas::FechaTodas()
{
    const QList<TMoldura*> abertas = Abertas();
    for (const QPointer<TMoldura>& moldura : QList<QPointer<TMoldura>>(abertas.begin(), abertas.end())) {
        if (moldura)
            moldura->close();
    }
    return Abertas().isEmpty();
}

void TAreaJanelas::paintEvent(QPaintEvent*)
{
    QPainter pintor(viewport());
    if (m_fundo.isNull())
        PintaMarcaDagua(pintor);
    else
        pintor.drawTiledPixmap(viewport()->rect(), m_fundo);
}

void TAreaJanelas::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    viewport()->update();
}

void TAreaJanelas::PintaMarcaDagua(QPainter& pintor) const
{
    const QRect area = viewport()->rect();
    QLinearGradient degrade(area.topLeft(), area.bottomLeft());
    degrade.setColorAt(0, Theme::Header);
    degrade.setColorAt(1, Theme::AccentTint.darker(106));
    pintor.fillRect(area, degrade);

    constexpr int LadoDoIcone = 96;
    QRect linha(0, area.center().y() - LadoDoIcone, area.width(), LadoDoIcone);
    pintor.setOpacity(0.35);
    Icon("app").paint(&pintor, linha);
    linha.adjust(0, 0, 0, 12);

    const auto escreve = [&](const QString& texto, const TEstiloTexto& estilo) {
        pintor.setFont(Fonte(estilo));
        linha = QRect(0, linha.bottom(), area.width(), pintor.fontMetrics().height());
        pintor.drawText(linha, Qt::AlignCenter, texto);
    };
    pintor.setOpacity(0.6);
    pintor.setPen(Theme::MutedText);
    escreve(NomeDaSuite, {.escala = 3, .peso = QFont::Bold});
    escreve(NomeDoModulo, {.escala = 1.5});
}
