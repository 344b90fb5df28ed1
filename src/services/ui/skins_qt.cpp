#include "services/ui/skins_qt.h"

#include "components/forms/theme.h"
#include "platform/error.h"

#include <QApplication>
#include <QStyleFactory>

QList<TSkin> SkinsQt::AssignSkins() const
{
    QList<TSkin> skins;
    for (const QString& estilo : QStyleFactory::keys())
        skins.append({.nome = estilo, .recurso = estilo});
    return skins;
}

void SkinsQt::Aplica(const QString& recurso)
{
    if (!QApplication::setStyle(recurso))
        throw Error(QString("O estilo [%1] não está instalado.").arg(recurso));
    m_ligado = true;
}

void SkinsQt::Desliga()
{
    if (std::exchange(m_ligado, false))
        ApplyTheme();
}
