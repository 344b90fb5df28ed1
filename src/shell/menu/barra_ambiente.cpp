#include "shell/menu/barra_ambiente.h"

#include "components/forms/icons.h"
#include "components/forms/theme.h"
#include "core/aplicacao.h"
#include "platform/formats.h"
#include "shell/visual.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>

using namespace std::chrono_literals;

namespace {

constexpr auto Monitor = "Monitor";

} // namespace

TBarraAmbiente::TBarraAmbiente()
    : lblData(AdicionaPainel("lblData", "calendar")),
      lblUsuario(AdicionaPainel("lblUsuario", "user")),
      lblOpcao(AdicionaPainel("lblOpcao", "info")),
      lblRevenda(AdicionaPainel("lblRevenda", "store"))
{
    setObjectName("barAmbiente");
    setToolTip("Duplo clique para alterar ambiente");
    setCursor(Qt::PointingHandCursor);
    setSizeGripEnabled(false);
    lblData->setMinimumWidth(fontMetrics().horizontalAdvance("00/00/0000"));
    MostraOpcao({});

    tmrMonitorando.setObjectName("tmrMonitorando");
    tmrMonitorando.callOnTimeout(this, &TBarraAmbiente::Pisca);
}

QLabel* TBarraAmbiente::AdicionaPainel(const QString& nome, const QString& icone)
{
    QLabel* texto = Rotulo({});
    texto->setObjectName(nome);

    auto* painel = new QWidget;
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(10, 3, 12, 3);
    linha->addWidget(Figura(Icon(icone, Theme::Accent), 16));
    linha->addWidget(texto);
    addWidget(painel);
    return texto;
}

void TBarraAmbiente::Atualiza()
{
    lblData->setText(FormatDate(Aplicacao->DataProcessamento));
    lblUsuario->setText("Usuário: " + Aplicacao->DadosUsuario.LoginUsuario);
    lblRevenda->setText(QString("Empresa/Revenda [%1.%2] - %3")
                            .arg(Aplicacao->Empresa)
                            .arg(Aplicacao->Revenda)
                            .arg(Aplicacao->DadosRevenda.RazaoSocial));
    MostraOpcao({});
}

void TBarraAmbiente::IndicaMonitor(bool gravando)
{
    if (gravando)
        tmrMonitorando.start(1s);
    else
        tmrMonitorando.stop();
    lblData->setText(FormatDate(Aplicacao->DataProcessamento));
}

void TBarraAmbiente::MostraOpcao(const QString& opcao)
{
    lblOpcao->setText(opcao);
    lblOpcao->parentWidget()->setVisible(!opcao.isEmpty());
}

void TBarraAmbiente::Pisca()
{
    lblData->setText(lblData->text() == Monitor ? FormatDate(Aplicacao->DataProcessamento) : Monitor);
}

void TBarraAmbiente::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit Clicada();
}
