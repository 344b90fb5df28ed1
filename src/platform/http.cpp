#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

/// Names only the host: the rest of an address may hold a secret.
[[noreturn]] void Fail(const HttpRequest& request, const QString& reason)
{
    throw HttpError(QString("Falha na comunicação com o servidor \"%1\": %2").arg(request.url.host(), reason));
}

QNetworkRequest ToQt(const HttpRequest& request)
{
    // A bare path: the installation names no server.
    if (request.url.scheme().isEmpty() && request.url.host().isEmpty())
        throw HttpError("Falha na comunicação: o endereço do servidor não está configurado.");
    // Qt would also read "file:" and "data:" addresses.
    if (!request.url.isValid() || (request.url.scheme() != "http" && request.url.scheme() != "https"))
        Fail(request, "endereço inválido.");

    QNetworkRequest converted(request.url);
    if (request.sameOriginOnly)
        converted.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    for (const auto& [name, value] : request.headers) {
        if (const QByteArray line = name + value; line.contains('\r') || line.contains('\n'))
            Fail(request, "cabeçalho inválido.");
        converted.setRawHeader(name, value);
    }
    return converted;
}

QNetworkReply* Start(QNetworkAccessManager& manager, const HttpRequest& request)
{
    if (request.method == "GET" && request.body.isEmpty())
        return manager.get(ToQt(request));
    if (request.method == "POST")
        return manager.post(ToQt(request), request.body);
    if (request.method == "PUT")
        return manager.put(ToQt(request), request.body);
    return manager.sendCustomRequest(ToQt(request), request.method, request.body);
}

/// False when time ran out first.
bool WaitFor(QNetworkReply& reply, const HttpRequest& request)
{
    QEventLoop loop;
    QTimer silence;
    const auto heard = [&] { silence.start(request.timeout); };
    QObject::connect(&reply, &QNetworkReply::requestSent, &silence, heard);
    QObject::connect(&reply, &QNetworkReply::uploadProgress, &silence, heard);
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &silence, heard);
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&silence, &QTimer::timeout, &loop, &QEventLoop::quit);
    silence.start(request.connectTimeout);
    if (!reply.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return reply.isFinished();
}

class NetworkHttp : public Http
{
    HttpResponse Send(const HttpRequest& request) override
    {
        QNetworkAccessManager manager;
        QNetworkReply& reply = *Start(manager, request);
        if (!WaitFor(reply, request))
            Fail(request, "tempo esgotado.");

        HttpResponse response{.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()};
        // To Qt a status from 400 up is an error too; with any other, an error means that the answer broke off.
        if (reply.error() != QNetworkReply::NoError && response.status < 400)
            Fail(request, reply.errorString());
        response.body = reply.readAll();
        for (const auto& [name, value] : reply.rawHeaderPairs())
            response.headers.append({name, value});
        return response;
    }
};

} // namespace

Http& Http::Default()
{
    static NetworkHttp network;
    return network;
}
