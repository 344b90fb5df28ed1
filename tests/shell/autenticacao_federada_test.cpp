#include "core/aplicacao.h"
#include "shell/login/autenticacao_federada.h"
#include "shell/support/test_program.h"
#include "support/http_server.h"
#include "support/portas.h"
#include "support/printers.h"
#include "support/test_tls.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QUrlQuery>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr auto Tenant = "contoso";
constexpr auto Code = "0.AAAA-código/+";
constexpr auto CodeReceived = "Código de autorização recebido.";
constexpr auto CodeNotReceived = "Código de autorização não recebido.";

QString Base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString Jwt(const QByteArray& claims)
{
    return Base64Url(R"({"alg":"none"})") + "." + Base64Url(claims) + ".c2ln";
}

const QString HelenasToken =
    Jwt(R"({"unique_name":"helena@revenda.com.br","ipaddr":"10.1.2.3","name":"Helena Vasconcelos"})");

class StandInHost : public HostIdentidade
{
public:
    explicit StandInHost(QString address) : m_address(std::move(address)) {}
    QString Endereco() const override { return m_address; }

private:
    QString m_address;
    Override m_override{*this};
};

/// Opens the page it is started with, as a browser would, and goes where the identity server sends it: first it asks
/// the listener for an icon, then it follows the redirect. What each page said is kept.
class StandInBrowser : public Launcher
{
public:
    QList<Command> started;
    QStringList pages;
    bool starts = true;
    /// False: the user closes the window at once.
    bool visits = true;

    bool Start(const Command& command) override
    {
        started << command;
        if (starts && visits && !command.arguments.isEmpty())
            QTimer::singleShot(0, [this, page = command.arguments.first().mid(int(qstrlen("--app=")))] { Go(page); });
        return starts;
    }
    bool Run(const Command& command, std::chrono::milliseconds) override { return Start(command); }
    /// As the desktop's browser.
    bool Open(const QUrl& url) override { return Start({"", {"--app=" + url.toString(QUrl::FullyEncoded)}}); }

private:
    void Go(const QUrl& url)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = m_network.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            reply->deleteLater();
            const QUrl next = reply->header(QNetworkRequest::LocationHeader).toUrl();
            if (next.isEmpty()) {
                pages << QString::fromUtf8(reply->readAll());
                return;
            }
            QUrl icon = next;
            icon.setPath("/favicon.ico");
            icon.setQuery(QString());
            Fetch(icon, [this, next] { Go(next); });
        });
    }

    void Fetch(const QUrl& url, std::function<void()> then)
    {
        QNetworkReply* reply = m_network.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, then] {
            reply->deleteLater();
            pages << QString::fromUtf8(reply->readAll());
            then();
        });
    }

    QNetworkAccessManager m_network;
    Override m_override{*this};
};

/// The identity platform of one tenant, on HTTPS with a certificate that this process trusts.
class IdentityPlatform
{
public:
    LoopbackCertificate certificate;
    TrustedCertificate trust{certificate};
    HttpServer server{certificate.Server()};
    StandInHost host{server.Url()};
    /// Sent back with the code in place of the one received.
    std::optional<QString> state;
    QString token = HelenasToken;

    IdentityPlatform()
    {
        server.Handle(QByteArray("/") + Tenant + "/oauth2/v2.0/authorize", [this](const ReceivedRequest& request) {
            const QUrlQuery asked(QUrl(QString::fromLatin1(request.path)).query());
            QUrl back(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded));
            QUrlQuery answer;
            answer.addQueryItem("code", QUrl::toPercentEncoding(Code));
            answer.addQueryItem("state", state.value_or(asked.queryItemValue("state")));
            back.setQuery(answer);
            return HttpResponse{.status = 302, .headers = {{"Location", back.toEncoded()}}};
        });
        server.Handle(QByteArray("/") + Tenant + "/oauth2/v2.0/token", [this](const ReceivedRequest&) {
            return HttpResponse{.body = R"({"token_type":"Bearer","access_token":")" + token.toLatin1() + "\"}"};
        });
    }

    QUrlQuery TokenRequest() const
    {
        for (const ReceivedRequest& request : server.requests)
            if (request.path.endsWith("/token"))
                return QUrlQuery(QString::fromLatin1(request.body));
        return {};
    }
};

class SignIn : public testing::Test
{
protected:
    IdentityPlatform platform;
    StandInBrowser browser;
    const QString redirect = QString("http://localhost:%1/retorno").arg(PortaLivre());

    TDadosAutenticacao Settings(std::chrono::milliseconds wait = 1min) const
    {
        return {.ClientId = "app id&x=1",
                .RedirectUri = redirect,
                .Scope = "openid profile email",
                .TenantName = Tenant,
                .Navegador = "chromium",
                .espera = wait};
    }
};

TEST_F(SignIn, TakesTheCodeOfItsOwnStateAndNamesTheUser)
{
    TAzureFederatedAuth azure(Settings());
    ASSERT_TRUE(azure.RequestUserLogin());
    ASSERT_EQ(browser.started.size(), 1);
    const Command& command = browser.started.first();
    EXPECT_EQ(command.program, "chromium");
    ASSERT_EQ(command.arguments.size(), 1);
    const QUrl page(command.arguments.first().mid(6), QUrl::StrictMode);
    ASSERT_TRUE(page.isValid());
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue("client_id", QUrl::FullyDecoded), "app id&x=1");
    EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded), redirect);
    EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded), "openid profile email");
    EXPECT_EQ(query.queryItemValue("response_mode"), "query");
    EXPECT_GE(query.queryItemValue("state").size(), 32);

    EXPECT_EQ(azure.WaitForAuthorizationCode(), Code);
    ASSERT_EQ(browser.pages.size(), 2);
    EXPECT_THAT(browser.pages[0].toStdString(), HasSubstr(CodeNotReceived));
    EXPECT_THAT(browser.pages[1].toStdString(), HasSubstr(CodeReceived));

    EXPECT_EQ(azure.GetAccessToken(Code), HelenasToken);
    EXPECT_TRUE(azure.Autenticado);
    const QUrlQuery sent = platform.TokenRequest();
    EXPECT_EQ(sent.toString(QUrl::FullyDecoded), "client_id=app id&x=1&scope=openid profile email&code=" + QString(Code)
                                                     + "&redirect_uri=" + redirect + "&grant_type=authorization_code");
    EXPECT_EQ(sent.queryItemValue("client_id", QUrl::FullyDecoded), "app id&x=1");

    azure.decodeJWTpart(HelenasToken);
    EXPECT_EQ(azure.Usuario.Login, "helena@revenda.com.br");
    EXPECT_EQ(azure.Usuario.IP, "10.1.2.3");
    EXPECT_EQ(azure.Usuario.Nome, "Helena Vasconcelos");
}

TEST_F(SignIn, EachSignInHasAStateOfItsOwn)
{
    const auto state = [&] {
        return QUrlQuery(QUrl(TAzureFederatedAuth(Settings()).GetAuthorizationUrl())).queryItemValue("state");
    };
    EXPECT_NE(state(), state());
}

TEST_F(SignIn, ACodeWithAnotherStateIsNotTakenAndTheWaitEnds)
{
    platform.state = "12345";
    TAzureFederatedAuth azure(Settings(1500ms));
    ASSERT_TRUE(azure.RequestUserLogin());
    EXPECT_EQ(azure.WaitForAuthorizationCode(), "");
    ASSERT_EQ(browser.pages.size(), 2);
    EXPECT_THAT(browser.pages[1].toStdString(), HasSubstr(CodeNotReceived));
}

TEST_F(SignIn, AnEmptyCodeIsNoCodeAndARefusalEndsTheWait)
{
    browser.visits = false;
    TAzureFederatedAuth azure(Settings(1min));
    ASSERT_TRUE(azure.RequestUserLogin());
    const QString state = QUrlQuery(QUrl(azure.GetAuthorizationUrl())).queryItemValue("state");
    QNetworkAccessManager network;
    QStringList pages;
    std::function<void(QStringList)> visit = [&](QStringList queries) {
        QUrl address(redirect);
        address.setQuery(queries.takeFirst());
        QNetworkReply* reply = network.get(QNetworkRequest(address));
        QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, queries] {
            reply->deleteLater();
            pages << QString::fromUtf8(reply->readAll());
            if (!queries.isEmpty())
                visit(queries);
        });
    };
    QTimer::singleShot(0, [&] { visit({"state=" + state + "&code=", "state=" + state + "&error=access_denied"}); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(azure.WaitForAuthorizationCode(), "");
    EXPECT_LT(clock.elapsed(), 30'000);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_THAT(pages[0].toStdString(), HasSubstr(CodeNotReceived));
    EXPECT_THAT(pages[1].toStdString(), HasSubstr(CodeNotReceived));
}

TEST_F(SignIn, GivesUpWhenNoCodeComesOrNothingStarts)
{
    browser.starts = false;
    QElapsedTimer clock;
    clock.start();
    {
        TAzureFederatedAuth azure(Settings());
        EXPECT_FALSE(azure.RequestUserLogin());
        EXPECT_EQ(azure.WaitForAuthorizationCode(), "");
    }
    {
        // The port is taken.
        QTcpServer other;
        ASSERT_TRUE(other.listen(QHostAddress::LocalHost, TAzureFederatedAuth::PortaDoListener(redirect)));
        TAzureFederatedAuth azure(Settings());
        EXPECT_FALSE(azure.RequestUserLogin());
        EXPECT_EQ(azure.WaitForAuthorizationCode(), "");
    }
    EXPECT_LT(clock.elapsed(), 10'000);

    browser.starts = true;
    browser.visits = false;
    TAzureFederatedAuth azure(Settings(300ms));
    ASSERT_TRUE(azure.RequestUserLogin());
    EXPECT_EQ(azure.WaitForAuthorizationCode(), "");
}

TEST_F(SignIn, TheListenerIsOnTheLoopbackOnly)
{
    TAzureFederatedAuth azure(Settings());
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    const auto outside = std::ranges::find_if(addresses, [](const QHostAddress& address) {
        return !address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol;
    });
    if (outside == addresses.end())
        GTEST_SKIP() << "This machine has no address but the loopback.";
    QTcpSocket socket;
    socket.connectToHost(*outside, TAzureFederatedAuth::PortaDoListener(redirect));
    EXPECT_FALSE(socket.waitForConnected(1000));
}

TEST_F(SignIn, ATokenRequestNeedsATrustedCertificateAndAToken)
{
    TAzureFederatedAuth azure(Settings());
    {
        const LoopbackCertificate stranger;
        HttpServer impostor(stranger.Server());
        impostor.Answer("/" + QByteArray(Tenant) + "/oauth2/v2.0/token", R"({"access_token":"x"})");
        const StandInHost elsewhere(impostor.Url());
        TAzureFederatedAuth misled(Settings());
        EXPECT_THROW(misled.GetAccessToken(Code), HttpError);
        EXPECT_FALSE(misled.Autenticado);
    }
    platform.token.clear();
    EXPECT_THROW(azure.GetAccessToken(Code), Error);
    platform.server.Answer("/" + QByteArray(Tenant) + "/oauth2/v2.0/token", R"({"error":"invalid_grant"})", 400);
    EXPECT_THROW(azure.GetAccessToken(Code), Error);
    EXPECT_FALSE(azure.Autenticado);
}

TEST(SignInAddress, ThePortOfTheRedirect)
{
    EXPECT_EQ(TAzureFederatedAuth::PortaDoListener("http://localhost/retorno"), 5001);
    EXPECT_EQ(TAzureFederatedAuth::PortaDoListener("http://localhost:8080/retorno"), 8080);
    EXPECT_EQ(TAzureFederatedAuth::PortaDoListener("http://localhost:porta/retorno"), 5001);
}

struct Claims
{
    const char* name;
    QByteArray payload;
    QString user;
};

class SignInClaims : public testing::TestWithParam<Claims>
{};

TEST_P(SignInClaims, AreReadFromThePayload)
{
    TAzureFederatedAuth azure({.RedirectUri = "http://localhost:1/"});
    const QString json = azure.decodeJWTpart(Jwt(GetParam().payload));
    EXPECT_EQ(azure.Usuario.Nome, GetParam().user);
    if (!GetParam().user.isEmpty()) {
        EXPECT_EQ(json, QString::fromUtf8(GetParam().payload));
        EXPECT_EQ(azure.Usuario.Login, "a@b.c");
    } else {
        EXPECT_EQ(azure.Usuario.Login, "");
        EXPECT_EQ(azure.Usuario.IP, "");
    }
}

// Payloads of 58 and 59 bytes leave base64 remainders of 2 and 3.
const Claims claims[] = {
    {"AccentedName", R"({"unique_name":"a@b.c","ipaddr":"1.2.3.4","name":"João Ão"})", "João Ão"},
    {"RemainderTwo", R"({"unique_name":"a@b.c","ipaddr":"1.2.3.4","name":"Marina"})", "Marina"},
    {"RemainderThree", R"({"unique_name":"a@b.c","ipaddr":"1.2.3.4","name":"Maria L"})", "Maria L"},
    {"NoIpAddress", R"({"unique_name":"a@b.c","name":"Maria"})", ""},
    {"NotJson", "not json at all", ""},
};

INSTANTIATE_TEST_SUITE_P(, SignInClaims, testing::ValuesIn(claims), [](const auto& row) { return row.param.name; });

TEST(SignInClaimsOdd, ARemainderOfOneIsNotBase64)
{
    TAzureFederatedAuth azure({.RedirectUri = "http://localhost:1/"});
    EXPECT_EQ(azure.decodeJWTpart("a.abcde.c"), "");
    EXPECT_EQ(azure.Usuario.Login, "");
}

/// The whole program, whose company 1 signs in through the identity platform.
class FederatedLogin : public testing::Test, protected TestProgram
{
protected:
    IdentityPlatform platform;
    StandInBrowser browser;

    FederatedLogin()
    {
        Sql(QString("update GER_EMPRESA set AUTENTICACAO_FEDERADA = 'S', TENANT_ID = '%1', APPLICATION_ID = 'app',"
                    " ESCOPO_AUTH_FEDERADA = 'openid', URL_CALLBACK_DESKTOP = 'http://localhost:%2/'"
                    " where EMPRESA = 1;"
                    "update GER_USUARIO set EMAIL = 'Helena@Revenda.com.br' where USUARIO = 1")
                .arg(Tenant)
                .arg(PortaLivre()));
    }
};

TEST_F(FederatedLogin, OpensTheLoginOfTheUserWithThatAddress)
{
    bool panelHidden = false;
    const NextDialog login([&](QWidget& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtUsuario").text(), "DEMO");
        panelHidden = !Child(dialog, "pnlDadosUsuario").isVisible();
        SaveScreenshot(dialog, "login-federado");
        Click(Child(dialog, "btnOk"));
    });
    EXPECT_EQ(Start(), std::nullopt);
    EXPECT_TRUE(panelHidden);
    EXPECT_TRUE(Menu().isVisible());
    EXPECT_EQ(Aplicacao->Usuario, 1);
    ASSERT_EQ(browser.started.size(), 1);
}

TEST_F(FederatedLogin, EndsWhenTheSignInFailsOrNamesNoUser)
{
    browser.starts = false;
    EXPECT_EQ(Start(), 1);
    const QStringList notStarted = prompts.TakeTexts();
    ASSERT_EQ(notStarted.size(), 1);
    EXPECT_THAT(notStarted[0].toStdString(), HasSubstr("Não foi possível abrir o navegador"));

    browser.starts = true;
    platform.token = Jwt(R"({"unique_name":"outra@revenda.com.br","ipaddr":"1.2.3.4","name":"Outra"})");
    EXPECT_EQ(Start(), 1);

    platform.server.Answer("/" + QByteArray(Tenant) + "/oauth2/v2.0/token", "{}", 500);
    EXPECT_EQ(Start(), 1);
    const QStringList shown = prompts.TakeTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_THAT(shown[0].toStdString(), HasSubstr("recusou"));
    EXPECT_THAT(Rows("select USUARIO from GER_SESSAO_USUARIO"), IsEmpty());
}

} // namespace
