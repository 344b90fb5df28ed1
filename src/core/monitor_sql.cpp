#include "core/monitor_sql.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"

void TMonitorSQL::Registra(const QString& texto)
{
    const QString linha = FormatDateTime(u"dd/mm/yyyy hh:nn:ss", Clock::Now()) + " -  " + texto.simplified() + u'\n';
    try {
        (m_iniciado ? AppendToFile : SaveFile)(m_arquivo, linha.toUtf8());
        m_iniciado = true;
    } catch (const Error& erro) {
        qWarning("%s", erro.what());
    }
}
