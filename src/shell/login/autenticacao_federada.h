#pragma once

// Microsoft sign-in for a desktop program: the authorisation-code flow. The authorisation page opens in a browser, the
// code comes back to a listener on this workstation's loopback, and is exchanged for an access token whose claims name
// the user. One object serves one sign-in.
//
// Only a request that carries the state of this sign-in, a random one, can hand over the code; the wait for it runs
// the event loop and gives up after `espera`, as it does when the listener or the browser cannot start.

#include "platform/seam.h"

#include <QString>
#include <QTcpServer>

#include <chrono>

/// The identity platform's sign-in host, so that a test can put a stand-in in its place.
class HostIdentidade : public Seam<HostIdentidade>
{
public:
    static HostIdentidade& Default();
    /// Scheme and host, without a final "/".
    virtual QString Endereco() const = 0;
};

struct TUsuarioAutenticado
{
    QString Nome;
    /// An e-mail address.
    QString Login;
    /// Where the token was issued to.
    QString IP;
};

struct TDadosAutenticacao
{
    QString ClientId;
    QString RedirectUri;
    QString Scope;
    QString TenantName;
    /// Started with "--app=" and the page; without one, the desktop's browser opens it.
    QString Navegador;
    std::chrono::milliseconds espera = std::chrono::minutes(5);
};

class TAzureFederatedAuth
{
public:
    /// Starts listening on the loopback, on the port of the redirect address.
    explicit TAzureFederatedAuth(TDadosAutenticacao dados);
    ~TAzureFederatedAuth();

    /// 5001 when the address has no port, or one that is not a number.
    static quint16 PortaDoListener(const QString& redirectUri);

    QString GetAuthorizationUrl() const;
    /// False when the listener or the browser did not start.
    [[nodiscard]] bool RequestUserLogin();
    /// Empty when no code came in time, or the user refused.
    QString WaitForAuthorizationCode();
    /// Throws when the platform refuses or cannot be reached.
    QString GetAccessToken(const QString& AuthCode);
    /// The JSON of the token's claims, which fill `Usuario`; any failure empties both.
    QString decodeJWTpart(const QString& token);

    bool Autenticado = false;
    TUsuarioAutenticado Usuario;

private:
    void Atende(QTcpSocket& socket);

    TDadosAutenticacao m_dados;
    QString FAuthEndpoint;
    QString FTokenEndpoint;
    const QString FState;
    QTcpServer FHTTPServer;
    QString FAuthCode;
    /// The platform answered with an error, or the browser did not start.
    bool m_desistiu = false;
};
