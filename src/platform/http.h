#pragma once

// One HTTP exchange, waited for. Meanwhile windows keep painting and timers run, but no input is delivered.
// Certificates are verified, TLS is 1.2 or later, and redirects are followed unless they lead from https to http.

#include "platform/error.h"
#include "platform/seam.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct HttpHeader
{
    QByteArray name;
    QByteArray value;
};

using HttpHeaders = QList<HttpHeader>;

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);
    /// The longest silence once connected.
    std::chrono::milliseconds timeout = std::chrono::minutes(2);
    /// Follows redirects only within the request's scheme, host and port, so that its credentials go nowhere else.
    bool sameOriginOnly = false;
};

struct HttpResponse
{
    int status = 200;
    QByteArray body;
    HttpHeaders headers;

    bool IsSuccess() const { return status / 100 == 2; }
};

/// An application/x-www-form-urlencoded body of the fields, in their order.
QByteArray FormEncoded(const QList<std::pair<QString, QString>>& fields);

/// No whole answer came: a bad address, no connection, a refused certificate or a time-out.
class HttpError : public Error
{
public:
    using Error::Error;
};

/// One HTTP exchange that goes on while its starter returns to the event loop. `done` runs once, on the starting
/// thread, from its event loop: with the answer, whatever its status, or with none and the reason. It must not
/// destroy the exchange. Destroying an exchange that has not finished aborts it without calling `done`.
class HttpExchange
{
public:
    using Done = std::function<void(const std::optional<HttpResponse>& answer, const QString& failure)>;

    HttpExchange(const HttpRequest& request, Done done);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

class Http : public Seam<Http>
{
public:
    static Http& Default();

    /// Answers whatever status the server gives; throws `HttpError` when there is none.
    virtual HttpResponse Send(const HttpRequest& request) = 0;
    /// Not waited for. A request that cannot be started calls `done` from the event loop all the same.
    virtual std::unique_ptr<HttpExchange> Start(const HttpRequest& request, HttpExchange::Done done)
    {
        return std::make_unique<HttpExchange>(request, std::move(done));
    }
};
