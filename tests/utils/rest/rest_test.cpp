#include "support/http_server.h"
#include "support/printers.h"
#include "support/test_tls.h"
#include "utils/rest/rest.h"

#include <gmock/gmock.h>

using namespace QELUtils;
using namespace std::chrono_literals;

TEST(Rest, SendsTheBodyInItsEncoding)
{
    HttpServer server;
    server.Answer("/a", "não");
    const struct
    {
        QString metodo;
        bool utf8;
        QByteArray enviado;
    } casos[] = {{"GET", true, ""}, {"POST", true, "é"}, {"PUT", false, "\xE9"}, {"DELETE", true, "é"}};
    for (const auto& [metodo, utf8, enviado] : casos) {
        EXPECT_EQ(RequisicaoREST({.url = server.Url("/a"), .metodo = metodo, .corpo = "é", .utf8 = utf8}).texto, "não");
        EXPECT_EQ(server.requests.last().method, metodo.toLatin1());
        EXPECT_EQ(server.requests.last().body, enviado);
        EXPECT_EQ(server.requests.last().headers["content-type"], "application/json");
    }
    EXPECT_EQ(RequisicaoREST({.url = server.Url("/a"), .metodo = "get"}).codigoRetorno, 0);
    EXPECT_EQ(server.requests.size(), 4);
}

TEST(Rest, FollowsRedirectsAndThrowsOnARefusal)
{
    HttpServer server;
    server.Handle("/antigo", [](const auto&) {
        return HttpResponse{.status = 302, .headers = {{"Location", "/novo"}}};
    });
    server.Answer("/novo", "sem acesso", 401);
    try {
        RequisicaoREST({.url = server.Url("/antigo")});
        FAIL();
    } catch (const ErroREST& erro) {
        EXPECT_EQ(erro.Resposta().codigoRetorno, 401);
        EXPECT_EQ(erro.Resposta().texto, "sem acesso");
    }
}

TEST(Rest, AuthenticatesOnlyWithAToken)
{
    HttpServer server;
    server.Answer("/token", R"({"access_token":"abc","token_type":"bearer"})");
    server.Answer("/Rota", "true");
    const AcessoREST acesso{.base = server.Url(), .login = "ANA", .senha = "sé", .usuario = 7};

    EXPECT_EQ(RequisicaoRESTAutenticada(acesso, "Rota", "POST", "{}").texto, "true");
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_FALSE(server.requests[0].headers.contains("authorization"));
    EXPECT_TRUE(server.requests[0].body.contains("name=\"username\"\r\n\r\nANA\r\n"));
    EXPECT_TRUE(server.requests[0].body.contains("8bit\r\n\r\nsé\r\n"));
    EXPECT_EQ(server.requests[1].headers["authorization"], "bearer abc");
    EXPECT_EQ(server.requests[1].headers["coduser"], "7");

    for (const char* resposta : {"<html>", "{}", R"({"access_token":"a\r\nX: 1"})"}) {
        server.Answer("/token", resposta);
        EXPECT_THROW(RequisicaoRESTAutenticada(acesso, "Rota", "GET"), Error) << resposta;
        EXPECT_EQ(server.requests.last().path, "/token");
    }
}

TEST(Http, ThrowsWhenNoAnswerComes)
{
    HttpServer server;
    server.Handle("/mudo", [](const auto&) { return std::nullopt; });
    const QString fechado = HttpServer().Url();
    // The last is what an installation without the server's address sends.
    for (const QString& url : {server.Url("/mudo"), fechado, QString("file:///etc/hostname"), QString("/folha")})
        EXPECT_THROW(Http::Current().Send({.url = QUrl(url), .timeout = 50ms}), HttpError) << qPrintable(url);
}

TEST(Http, KeepsTheEventLoopTurningWhileItWaits)
{
    HttpServer server;
    server.Handle("/mudo", [](const auto&) { return std::nullopt; });
    int batidas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
    relogio.start(10ms);
    EXPECT_THROW(Http::Current().Send({.url = QUrl(server.Url("/mudo")), .timeout = 200ms}), HttpError);
    EXPECT_GE(batidas, 5);
}

TEST(Http, RefusesACertificateThatNoAuthoritySigned)
{
    const LoopbackCertificate certificado;
    HttpServer server(certificado.Server());
    server.Answer("/a", "ok");
    try {
        Http::Current().Send({.url = QUrl(server.Url("/a")), .timeout = 5s});
        FAIL();
    } catch (const HttpError& erro) {
        EXPECT_THAT(erro.Message().toStdString(), testing::HasSubstr("127.0.0.1"));
    }

    // The same server, once its certificate is trusted, is heard: the refusal was the certificate's.
    const TrustedCertificate confiando(certificado);
    EXPECT_EQ(Http::Current().Send({.url = QUrl(server.Url("/a")), .timeout = 5s}).body, "ok");
}
