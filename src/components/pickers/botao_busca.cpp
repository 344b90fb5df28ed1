#include "components/pickers/botao_busca.h"

#include "components/forms/icons.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

QToolButton* MontaEditComBusca(QLineEdit& edit, std::function<void()> busca)
{
    QWidget* controle = edit.parentWidget();
    auto* botao = new QToolButton(controle);
    botao->setObjectName("btnBusca");
    botao->setIcon(Icon("search"));
    botao->setToolTip("Procurar (F4)");
    botao->setAccessibleName("Procurar");
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setFixedSize(edit.sizeHint().height(), edit.sizeHint().height());
    QObject::connect(botao, &QToolButton::clicked, controle, [busca = std::move(busca)] { Guarded(busca); });
    new QShortcut(Qt::Key_F4, &edit, botao, &QToolButton::click, Qt::WidgetShortcut);

    auto* layout = new QHBoxLayout(controle);
    layout->setContentsMargins({});
    layout->setSpacing(3);
    layout->addWidget(&edit);
    layout->addWidget(botao);
    controle->setFocusProxy(&edit);
    controle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return botao;
}
