#pragma once

// A real HTTP server on a free loopback port, standing in for an outside service. It runs on the test's own event
// loop, which the client turns while it waits.

#include "platform/http.h"

#include <QHash>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>
#include <optional>

struct ReceivedRequest
{
    QByteArray method;
    /// With its query.
    QByteArray path;
    /// By lower-case name.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
};

class HttpServer
{
public:
    /// Answering nothing leaves the client waiting.
    using Handler = std::function<std::optional<HttpResponse>(const ReceivedRequest&)>;

    HttpServer();
    /// Speaks HTTPS with that configuration's certificate.
    explicit HttpServer(const QSslConfiguration& tls);

    QList<ReceivedRequest> requests;

    /// "http://127.0.0.1:port" (or "https:"), then the path.
    QString Url(const QString& path = {}) const;

    /// From now on, for that path with any query. A path without an answer gets 404.
    void Answer(const QByteArray& path, const QByteArray& body, int status = 200);
    void Handle(const QByteArray& path, Handler handler);
    /// Answers "/token" as the suite's back end does, so that calls carry "Authorization: bearer " and the token.
    void GrantToken(const QByteArray& token = "token");

private:
    void Serve(QTcpSocket* socket);
    std::optional<HttpResponse> Respond(const ReceivedRequest& request);

    void Listen();

    QHash<QByteArray, Handler> m_handlers;
    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
};
