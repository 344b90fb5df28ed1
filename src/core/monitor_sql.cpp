#include "core/monitor_sql.h"

#include "core/apara.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "utils/text.h"

void TMonitorSQL::Registra(const QString& texto)
{
    // Runs of blanks become one; line breaks stay, so that a statement reads as it was written.
    const QString linha = FormatDateTime(u"dd/mm/yyyy hh:nn:ss", Clock::Now()) + " -  "
                          + AparaControles(QELUtils::RetiraEspacosDuplos(texto, false)) + u'\n';
    try {
        (m_iniciado ? AppendToFile : SaveFile)(m_arquivo, linha.toUtf8());
        m_iniciado = true;
    } catch (const Error& erro) {
        qWarning("%s", erro.what());
    }
}
