#include "services/functions/integrations/log_integracao.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/http.h"
#include "services/functions/segredos.h"

void AnexaLinhaLog(const QString& arquivo, const QString& login, const QString& texto)
{
    const QString linha = texto.isEmpty()
                              ? QString()
                              : "[" + login + " " + Clock::Now().toString("HH:mm:ss") + "]-> " + MascaraSegredos(texto);
    try {
        AppendToFile(arquivo, (linha + "\r\n").toUtf8());
    } catch (const Error&) {
        // Passed over: see the header.
    }
}

QString TextoErroHttp(const HttpResponse& resposta)
{
    const QString corpo = QString::fromUtf8(resposta.body);
    static const QList<int> Explicados{400, 401, 403, 404, 422};
    if (Explicados.contains(resposta.status) || !corpo.isEmpty())
        return corpo;
    return QString("O servidor recusou a requisição (HTTP %1).").arg(resposta.status);
}
