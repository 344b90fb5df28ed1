#include "components/grids/bar/painel_de_progresso.h"

#include "components/grids/language.h"

#include <QApplication>

namespace {

constexpr int MilissegundosEntrePassos = 50;
constexpr Bilingual Dica{"Clique aqui para cancelar!", "¡Clic aquí para cancelar!"};
constexpr Bilingual Passo{"Ação %1 de %2", "Acción %1 de %2"};

} // namespace

PainelDeProgresso::PainelDeProgresso(QWidget& barra, int idioma) : QPushButton(&barra), m_idioma(idioma)
{
    setObjectName("pnlMensagem");
    setToolTip(Dica.In(idioma));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setGeometry(barra.rect());
    connect(this, &QPushButton::clicked, this, [this] { m_cancelado = true; });
    qApp->installEventFilter(this);
    show();
}

bool PainelDeProgresso::Avanca(int feitos, int total)
{
    if (!m_desdeQueMostrou.isValid() || m_desdeQueMostrou.hasExpired(MilissegundosEntrePassos)) {
        setText(Passo.In(m_idioma).arg(feitos).arg(total - 1));
        QApplication::processEvents();
        m_desdeQueMostrou.start();
    }
    return !m_cancelado;
}

bool PainelDeProgresso::eventFilter(QObject* watched, QEvent* event)
{
    const bool doUsuario = event->isInputEvent() || event->type() == QEvent::Shortcut || event->type() == QEvent::Close;
    if (!doUsuario || watched == this || watched->isWindowType())
        return false;
    event->ignore();
    return true;
}
