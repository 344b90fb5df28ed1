#include "support/http_server.h"

#include <QSslServer>
#include <QTcpSocket>

namespace {

/// Nothing until the whole request has come.
std::optional<ReceivedRequest> ReadRequest(const QByteArray& bytes)
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};

    QByteArrayList lines = bytes.first(headEnd).split('\n');
    const QByteArrayList start = lines.takeFirst().split(' ');
    ReceivedRequest request{.method = start.value(0), .path = start.value(1), .body = bytes.sliced(headEnd + 4)};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    if (request.body.size() < request.headers.value("content-length").toInt())
        return {};
    return request;
}

QByteArray WriteResponse(const HttpResponse& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    return head + "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n" + response.body;
}

} // namespace

HttpServer::HttpServer() : m_server(std::make_unique<QTcpServer>())
{
    Listen();
}

HttpServer::HttpServer(const QSslConfiguration& tls) : m_tls(true)
{
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    m_server = std::move(server);
    Listen();
}

void HttpServer::Listen()
{
    // A secure connection becomes pending only once its handshake is over.
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
            if (socket->bytesAvailable() > 0)
                Serve(socket);
        }
    });
    if (!m_server->listen(QHostAddress::LocalHost))
        throw Error(m_server->errorString());
}

QString HttpServer::Url(const QString& path) const
{
    return (m_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + QString::number(m_server->serverPort()) + path;
}

void HttpServer::Answer(const QByteArray& path, const QByteArray& body, int status)
{
    Handle(path, [=](const ReceivedRequest&) { return HttpResponse{.status = status, .body = body}; });
}

void HttpServer::Handle(const QByteArray& path, Handler handler)
{
    m_handlers.insert(path, std::move(handler));
}

void HttpServer::GrantToken(const QByteArray& token)
{
    Answer("/token", R"({"access_token":")" + token + R"(","token_type":"bearer","expires_in":3600})");
}

void HttpServer::Serve(QTcpSocket* socket)
{
    const auto request = ReadRequest(socket->peek(socket->bytesAvailable()));
    if (!request)
        return;
    socket->readAll();
    requests.append(*request);
    if (const auto response = Respond(*request)) {
        socket->write(WriteResponse(*response));
        socket->disconnectFromHost();
    }
}

std::optional<HttpResponse> HttpServer::Respond(const ReceivedRequest& request)
{
    const Handler handler = m_handlers.value(request.path.split('?').first());
    return handler ? handler(request) : HttpResponse{.status = 404};
}
