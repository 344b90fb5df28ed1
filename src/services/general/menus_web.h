#pragma once

// Opens the suite's web front end in a browser window, already logged in as the current user, and tells which menus
// belong there: those that the back end releases for the user, those that the user's grant forces to the web, and
// those that exist only on the web. Only an http or https address is opened, as one argument and never through a
// shell; the address carries the user's credentials, so it goes into no log, trace or message.

#include "platform/launcher.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <set>

class IJsonNode;
class TAplicacao;
class TdmConexao;
class TRequisicoesWeb;
struct TDadosUsuario;

/// Whether an address may go to the browser: http or https, with a host, and nothing that a browser's command line
/// would read as more than one argument.
bool EnderecoWeb(const QString& endereco);
/// The front end's external-login token: the company, dealership, user, route and the route's data, as one line of
/// Base64. It holds the user's password.
QString TokenExternalLogin(int empresa, int revenda, const TDadosUsuario& usuario, const QString& rota,
                           const IJsonNode& dados);
/// The page in the installation's browser, in a window of its own with `janelaPropria`; with no browser set, in the
/// desktop's default browser.
Command PaginaNoNavegador(const TAplicacao& aplicacao, const QString& endereco, bool janelaPropria = true);

/// A menu that the back end releases for a user.
struct TMenuUsuario
{
    QString menu;
    QString menuPai;
    QString desMenu;
    QString rota;
    /// The web module that serves it.
    QString aplicacao;
};

class TMenusWeb
{
public:
    TMenusWeb(TdmConexao& conexao, TRequisicoesWeb& web) : m_conexao(conexao), m_web(web) {}

    /// Whether the menu belongs to the web: released, forced or web-only. With `abreNavegador` a released or forced
    /// menu is opened there; a web-only one is refused on the desktop with a message.
    bool VerificaMenuWebEAbreNavegador(int menu, bool abreNavegador, int menuPai);
    /// The web module of the menu when the back end releases it for the current user. The list is read once per
    /// user, company and dealership; a failure to read it is shown once and leaves it empty.
    std::optional<QString> MenuDisponivelWEB(int menu, int menuPai);
    /// Whether the current user's grant of the menu has privilege 'L'.
    bool ForcarAberturaMenuWEB(int menu);
    /// The address, `url` followed by `parametros`, as `PaginaNoNavegador` opens it.
    bool AbrirNavegador(const QString& url, const QString& parametros = {});
    /// Menus that only the web front end has, in ascending order.
    static bool MenuSoWeb(int menu);

    /// True when the current dealership runs this system on the web and its module was opened there. Never fails.
    bool AbrirWebControleMenus();
    /// `modulo` replaces the main module in the configured address. False when the browser did not start.
    [[nodiscard]] bool AbreMenuWeb(const QString& modulo, const QString& menu, const QStringList& parametros = {});

private:
    /// Who the cached lists were read for.
    struct TChaveCache
    {
        int usuario = 0;
        int empresa = 0;
        int revenda = 0;

        bool operator==(const TChaveCache&) const = default;
    };

    bool ExisteControleMenu(int menu) const;
    TChaveCache ChaveAtual() const;
    const QList<TMenuUsuario>& CarregaMenusWeb(int menuPai);
    const std::set<int>& CarregaPrivilegiosMenuWeb();
    bool Abre(const QString& endereco);

    TdmConexao& m_conexao;
    TRequisicoesWeb& m_web;
    std::optional<TChaveCache> m_chaveMenus;
    QList<TMenuUsuario> m_menus;
    std::optional<TChaveCache> m_chavePrivilegios;
    std::set<int> m_privilegios;
};
