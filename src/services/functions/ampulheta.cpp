#include "services/functions/ampulheta.h"

#include <QCursor>
#include <QGuiApplication>

Ampulheta::Ampulheta() : m_mostra(qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
{
    if (m_mostra)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Ampulheta::~Ampulheta()
{
    if (m_mostra)
        QGuiApplication::restoreOverrideCursor();
}
