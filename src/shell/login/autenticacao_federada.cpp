#include "shell/login/autenticacao_federada.h"

#include "platform/http.h"
#include "platform/launcher.h"
#include "utils/json/json.h"

#include <QEventLoop>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr quint16 PortaPadrao = 5001;
/// A browser's request line and headers; anything longer is not one.
constexpr qsizetype MaiorPedido = 64 * 1024;

class MicrosoftOnline : public HostIdentidade
{
    QString Endereco() const override { return "https://login.microsoftonline.com"; }
};

QString NovoEstado()
{
    quint32 sorteio[4];
    QRandomGenerator::system()->fillRange(sorteio);
    return QByteArray(reinterpret_cast<const char*>(sorteio), sizeof sorteio).toHex();
}

QByteArray Pagina(bool recebido)
{
    const QString mensagem = recebido ? "Código de autorização recebido. Você pode fechar essa página."
                                      : "Código de autorização não recebido. Você pode fechar essa página.";
    const QByteArray corpo =
        QString("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Zavor GVX</title></head>"
                "<body style=\"display:flex;align-items:center;justify-content:center;"
                "height:90vh;font-family:sans-serif\"><p>%1</p>"
                "<script>setTimeout(function () { window.close(); }, 5000);</script>"
                "</body></html>")
            .arg(mensagem)
            .toUtf8();
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
           "Connection: close\r\nContent-Length: "
           + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo;
}

} // namespace

HostIdentidade& HostIdentidade::Default()
{
    static MicrosoftOnline microsoft;
    return microsoft;
}

TAzureFederatedAuth::TAzureFederatedAuth(TDadosAutenticacao dados)
    : m_dados(std::move(dados)),
      FAuthEndpoint(HostIdentidade::Current().Endereco() + "/" + m_dados.TenantName + "/oauth2/v2.0/authorize"),
      FTokenEndpoint(HostIdentidade::Current().Endereco() + "/" + m_dados.TenantName + "/oauth2/v2.0/token"),
      FState(NovoEstado())
{
    QObject::connect(&FHTTPServer, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = FHTTPServer.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Atende(*socket); });
        }
    });
    const bool ipv6 = QUrl(m_dados.RedirectUri).host() == "::1";
    FHTTPServer.listen(ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost,
                       PortaDoListener(m_dados.RedirectUri));
}

TAzureFederatedAuth::~TAzureFederatedAuth() = default;

quint16 TAzureFederatedAuth::PortaDoListener(const QString& redirectUri)
{
    const int porta = QUrl(redirectUri).port();
    return porta > 0 ? quint16(porta) : PortaPadrao;
}

QString TAzureFederatedAuth::GetAuthorizationUrl() const
{
    QUrlQuery consulta;
    for (const auto& [nome, valor] : {std::pair<QString, QString>{"client_id", m_dados.ClientId},
                                      {"response_type", "code"},
                                      {"redirect_uri", m_dados.RedirectUri},
                                      {"response_mode", "query"},
                                      {"scope", m_dados.Scope},
                                      {"state", FState}})
        consulta.addQueryItem(QUrl::toPercentEncoding(nome), QUrl::toPercentEncoding(valor));
    return FAuthEndpoint + "?" + consulta.query(QUrl::FullyEncoded);
}

bool TAzureFederatedAuth::RequestUserLogin()
{
    const QString endereco = GetAuthorizationUrl();
    const QString navegador = m_dados.Navegador.trimmed();
    const bool abriu = FHTTPServer.isListening()
                       && (navegador.isEmpty() ? Launcher::Current().Open(QUrl(endereco, QUrl::StrictMode))
                                               : Launcher::Current().Start({navegador, {"--app=" + endereco}}));
    m_desistiu = !abriu;
    return abriu;
}

QString TAzureFederatedAuth::WaitForAuthorizationCode()
{
    if (FHTTPServer.isListening() && !m_desistiu && FAuthCode.isEmpty()) {
        QEventLoop espera;
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
        QTimer olha;
        QObject::connect(&olha, &QTimer::timeout, &espera, [&] {
            if (m_desistiu || !FAuthCode.isEmpty())
                espera.quit();
        });
        limite.start(m_dados.espera);
        olha.start(std::chrono::milliseconds(50));
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    }
    FHTTPServer.close();
    return FAuthCode;
}

void TAzureFederatedAuth::Atende(QTcpSocket& socket)
{
    const QByteArray pedido = socket.peek(MaiorPedido);
    const qsizetype fim = pedido.indexOf("\r\n\r\n");
    if (fim < 0 && pedido.size() < MaiorPedido)
        return;
    socket.readAll();

    const QByteArrayList linha = pedido.left(pedido.indexOf("\r\n")).split(' ');
    const QUrlQuery consulta(QUrl(QString::fromLatin1(linha.value(1))).query(QUrl::FullyEncoded));
    // A page that another site makes the browser open cannot carry this sign-in's state.
    const bool desteLogin = FAuthCode.isEmpty() && consulta.queryItemValue("state", QUrl::FullyDecoded) == FState;
    const QString codigo = consulta.queryItemValue("code", QUrl::FullyDecoded);
    const bool recebido = desteLogin && !codigo.isEmpty();
    if (recebido)
        FAuthCode = codigo;
    else if (desteLogin && consulta.hasQueryItem("error"))
        m_desistiu = true;

    socket.write(Pagina(recebido));
    socket.disconnectFromHost();
}

QString TAzureFederatedAuth::GetAccessToken(const QString& AuthCode)
{
    const HttpResponse resposta = Http::Current().Send({
        .method = "POST",
        .url = QUrl(FTokenEndpoint),
        .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
        .body = FormEncoded({{"client_id", m_dados.ClientId},
                             {"scope", m_dados.Scope},
                             {"code", AuthCode},
                             {"redirect_uri", m_dados.RedirectUri},
                             {"grant_type", "authorization_code"}}),
    });
    if (!resposta.IsSuccess())
        throw Error(QString("A plataforma de identidade recusou a autenticação (%1).").arg(resposta.status));
    const IJsonNode json = JsonParse(QString::fromUtf8(resposta.body));
    const IJsonNode token = json.AsObject() ? json.AsObject()->GetO("access_token") : IJsonNode();
    if (!token.IsType(TJsonType::stString) || token.AsString().isEmpty())
        throw Error("A plataforma de identidade não devolveu o token de acesso.");
    Autenticado = true;
    return token.AsString();
}

QString TAzureFederatedAuth::decodeJWTpart(const QString& token)
{
    Usuario = {};
    QByteArray carga = token.section(u'.', 1, 1).toLatin1();
    carga.replace('-', '+').replace('_', '/');
    if (carga.size() % 4 == 1)
        return {};
    carga.append(QByteArray((4 - carga.size() % 4) % 4, '='));
    const auto bytes = QByteArray::fromBase64Encoding(carga, QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return {};
    const QString texto = QString::fromUtf8(*bytes);

    const IJsonNode json = JsonParse(texto);
    const TJsonNameTable* claims = json.AsObject();
    if (!claims)
        return texto;
    const IJsonNode login = claims->GetO("unique_name");
    const IJsonNode ip = claims->GetO("ipaddr");
    const IJsonNode nome = claims->GetO("name");
    if (login.IsPresent() && ip.IsPresent() && nome.IsPresent())
        Usuario = {.Nome = nome.AsString(), .Login = login.AsString(), .IP = ip.AsString()};
    return texto;
}
