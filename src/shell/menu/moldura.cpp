#include "shell/menu/moldura.h"

#include "components/forms/icons.h"
#include "components/forms/theme.h"

#include <QMdiArea>
#include <QPainter>
#include <QStyleOptionTitleBar>

TMoldura::TMoldura(TJanela janela, std::unique_ptr<QWidget> conteudo)
    : QMdiSubWindow(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                 | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_janela(janela),
      m_tamanhoPedido(conteudo->testAttribute(Qt::WA_Resized) ? conteudo->size() : QSize())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(conteudo.release());
}

void TMoldura::Exibe()
{
    ensurePolished();
    const QRect area = mdiArea()->viewport()->rect();
    const QSize tamanho = m_tamanhoPedido.isValid() ? m_tamanhoPedido.grownBy(contentsMargins()) : sizeHint();
    const QSize possivel = tamanho.boundedTo(area.size()).expandedTo(minimumSizeHint());
    const QRect centro = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, possivel, area);
    setGeometry(QRect({std::max(0, centro.x()), std::max(0, centro.y())}, possivel));

    if (tamanho.width() >= area.width() && tamanho.height() >= area.height())
        showMaximized();
    else
        showNormal();
}

bool TMoldura::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget() || event->type() != QEvent::Close)
        return QMdiSubWindow::eventFilter(watched, event);

    watched->event(event);
    if (event->isAccepted()) {
        m_fechada = true;
        close();
    }
    return true;
}

void TMoldura::paintEvent(QPaintEvent*)
{
    const bool ativa = mdiArea() && mdiArea()->currentSubWindow() == this;
    QStyleOptionTitleBar barra;
    barra.initFrom(this);
    barra.rect.setHeight(contentsMargins().top());
    barra.titleBarFlags = windowFlags();
    barra.titleBarState = int(windowState());
    const auto lugar = [&](QStyle::SubControl parte) {
        return style()->subControlRect(QStyle::CC_TitleBar, &barra, parte, this);
    };

    QPainter pintor(this);
    pintor.fillRect(rect(), palette().window());
    pintor.fillRect(barra.rect, ativa ? Theme::AccentTint : Theme::Header);
    if (!isMaximized()) {
        pintor.setPen(ativa ? Theme::Accent : Theme::Border.darker(115));
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    const QColor tinta = ativa ? palette().color(QPalette::WindowText) : Theme::MutedText;
    windowIcon().paint(&pintor, lugar(QStyle::SC_TitleBarSysMenu));
    Icon("close", tinta).paint(&pintor, lugar(QStyle::SC_TitleBarCloseButton));
    Icon(isMaximized() ? "restore" : "maximize", tinta)
        .paint(&pintor, lugar(isMaximized() ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarMaxButton));

    QFont fonte = font();
    fonte.setWeight(QFont::DemiBold);
    pintor.setFont(fonte);
    pintor.setPen(tinta);
    const QRect titulo = lugar(QStyle::SC_TitleBarLabel).adjusted(6, 0, 0, 0);
    pintor.drawText(titulo, Qt::AlignVCenter,
                    pintor.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, titulo.width()));
}
