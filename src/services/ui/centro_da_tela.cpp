#include "services/ui/centro_da_tela.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

/// Places the window as it is shown: a dialog is otherwise put over its parent, and its size may still change
/// between its building and its showing.
class TCentraNaTela : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && objeto == parent()) {
            auto& janela = static_cast<QWidget&>(*objeto);
            if (const QScreen* tela = janela.screen())
                janela.move(tela->availableGeometry().center() - janela.rect().center());
        }
        return false;
    }
};

} // namespace

void CentraNaTela(QWidget& janela)
{
    janela.installEventFilter(new TCentraNaTela(&janela));
}
