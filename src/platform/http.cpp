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

QNetworkReply* Open(QNetworkAccessManager& manager, const HttpRequest& request)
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

/// Throws `HttpError` when the reply holds no whole answer.
HttpResponse Answer(QNetworkReply& reply, const HttpRequest& request)
{
    HttpResponse response{.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()};
    // To Qt a status from 400 up is an error too; with any other, an error means that the answer broke off.
    if (reply.error() != QNetworkReply::NoError && response.status < 400)
        Fail(request, reply.errorString());
    response.body = reply.readAll();
    for (const auto& [name, value] : reply.rawHeaderPairs())
        response.headers.append({name, value});
    return response;
}

class NetworkHttp : public Http
{
    HttpResponse Send(const HttpRequest& request) override
    {
        QNetworkAccessManager manager;
        QNetworkReply& reply = *Open(manager, request);
        if (!WaitFor(reply, request))
            Fail(request, "tempo esgotado.");
        return Answer(reply, request);
    }
};

} // namespace

struct HttpExchange::State
{
    HttpRequest request;
    Done done;
    QNetworkAccessManager manager;
    QNetworkReply* reply = nullptr;
    QTimer silence;
    bool finished = false;

    void Finish(const std::optional<HttpResponse>& answer, const QString& failure)
    {
        finished = true;
        silence.stop();
        done(answer, failure);
    }
};

HttpExchange::HttpExchange(const HttpRequest& request, Done done) : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    state.request = request;
    state.done = std::move(done);
    state.silence.setSingleShot(true);
    try {
        state.reply = Open(state.manager, request);
    } catch (const HttpError& error) {
        QTimer::singleShot(0, &state.silence, [&state, reason = error.Message()] { state.Finish({}, reason); });
        return;
    }
    const auto heard = [&state] { state.silence.start(state.request.timeout); };
    QObject::connect(state.reply, &QNetworkReply::requestSent, &state.silence, heard);
    QObject::connect(state.reply, &QNetworkReply::uploadProgress, &state.silence, heard);
    QObject::connect(state.reply, &QNetworkReply::downloadProgress, &state.silence, heard);
    QObject::connect(&state.silence, &QTimer::timeout, state.reply, [&state] {
        state.reply->disconnect(&state.silence);
        state.reply->abort();
        try {
            Fail(state.request, "tempo esgotado.");
        } catch (const HttpError& error) {
            state.Finish({}, error.Message());
        }
    });
    QObject::connect(state.reply, &QNetworkReply::finished, &state.silence, [&state] {
        if (state.finished)
            return;
        try {
            state.Finish(Answer(*state.reply, state.request), {});
        } catch (const HttpError& error) {
            state.Finish({}, error.Message());
        }
    });
    state.silence.start(request.connectTimeout);
}

HttpExchange::~HttpExchange()
{
    if (m_state->reply) {
        m_state->reply->disconnect();
        m_state->reply->abort();
    }
}

QByteArray FormEncoded(const QList<std::pair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

Http& Http::Default()
{
    static NetworkHttp network;
    return network;
}
