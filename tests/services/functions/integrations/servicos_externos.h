#pragma once

// What the tests of the outside services share: a short patience with a silent server, and a trusted loopback
// certificate beside one that no authority signed.

#include "platform/http.h"

#include <chrono>

/// While it lives, a request waits only this long for a silent server.
class PacienciaCurta : public Http
{
public:
    explicit PacienciaCurta(std::chrono::milliseconds limite = std::chrono::milliseconds(300)) : m_limite(limite) {}

    HttpResponse Send(const HttpRequest& request) override
    {
        HttpRequest curta = request;
        curta.timeout = m_limite;
        return m_anterior.Send(curta);
    }

    std::unique_ptr<HttpExchange> Start(const HttpRequest& request, HttpExchange::Done done) override
    {
        HttpRequest curta = request;
        curta.timeout = m_limite;
        return m_anterior.Start(curta, std::move(done));
    }

private:
    std::chrono::milliseconds m_limite;
    Http& m_anterior = Http::Current();
    Override m_override{*this};
};
