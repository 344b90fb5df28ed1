#include "services/general/menus_web.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/error.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "services/general/requisicoes_web.h"
#include "utils/json/json.h"

#include <QUrl>

namespace {

struct TModuloWeb
{
    QStringView sistema;
    /// Its row in `GER_CONTROLE_MENU` moves the system to the web.
    int menu;
    const char* modulo;
};

constexpr TModuloWeb ModulosWeb[] = {
    {u"FO", 70000, "ZavorGVXOficina"}, {u"VEP", 80000, "ZavorGVXVendasPecas"}, {u"FAA", 90000, "ZavorGVXVeiculos"}};

constexpr int MenusSoWeb[] = {
    15020, 15030, 15040,  15060,  15065,  15080, 15104, 15115, 15120, 15151, 15152, 15160, 15165, 15170, 15175, 15180,
    15185, 15192, 15200,  15210,  15215,  15231, 15232, 15233, 15351, 15352, 15353, 15371, 15380, 15400, 15401, 18350,
    18421, 18422, 18423,  18424,  18430,  18431, 18432, 18435, 18440, 18441, 18500, 20300, 20822, 20823, 20852, 20910,
    20915, 20916, 20917,  20918,  20920,  20924, 20925, 20930, 20942, 20946, 20950, 20960, 20965, 20971, 20973, 20975,
    20980, 20987, 20988,  20995,  20996,  30805, 30810, 30820, 30830, 30840, 30845, 30860, 30865, 30920, 52300, 52315,
    55990, 58050, 58100,  58177,  58200,  58240, 58250, 58257, 58258, 58259, 58300, 58349, 58400, 58454, 58500, 58535,
    58540, 58545, 58546,  58900,  60196,  60199, 60250, 60430, 60491, 60710, 60720, 60740, 60750, 60753, 60755, 60756,
    60785, 60790, 60795,  60799,  60811,  60812, 60813, 60822, 60823, 60824, 60826, 60827, 60829, 60830, 60832, 60841,
    60842, 60850, 60851,  60852,  60901,  60902, 60911, 60912, 60915, 60916, 60917, 60918, 70241, 70250, 70410, 70422,
    70562, 70563, 70790,  70822,  70905,  71015, 71215, 71403, 71407, 71408, 71409, 71411, 71412, 71415, 71416, 71417,
    71420, 71430, 71436,  71437,  71438,  71443, 71445, 71450, 71455, 71457, 71460, 71463, 71465, 71468, 71472, 71474,
    71475, 71479, 71510,  71611,  82201,  82202, 82203, 82204, 82205, 82206, 82207, 82208, 82209, 82210, 82212, 82213,
    82214, 82218, 82219,  82316,  82318,  82336, 82344, 82364, 82530, 83095, 84110, 84140, 84160, 84210, 84230, 84250,
    84260, 84345, 84346,  85310,  85320,  85325, 86210, 86220, 89010, 89015, 89020, 89030, 89040, 89045, 89050, 89051,
    89070, 89090, 89095,  89100,  89104,  89105, 89106, 89107, 89125, 89130, 89140, 89150, 89155, 89157, 89160, 89170,
    89180, 89190, 89200,  89210,  89220,  89230, 89240, 89250, 89260, 89310, 89903, 89904, 89950, 91130, 91141, 91310,
    91320, 91340, 91350,  91370,  91380,  91610, 91620, 91900, 92300, 93500, 93930, 96130, 96245, 99005, 99010, 99020,
    99022, 99025, 99026,  99027,  99030,  99031, 99032, 99040, 99050, 99055, 99061, 99062, 99063, 99064, 99066, 99067,
    99068, 99069, 99070,  99073,  99078,  99085, 99090, 99092, 99095, 99100, 99110, 99112, 99115, 99116, 99121, 99211,
    99215, 99217, 111010, 113010, 113020,
};

/// In one line: a line break would end the browser's argument. Decoded, it is what the front end expects.
QString Base64(const QString& texto)
{
    return QString::fromLatin1(texto.toUtf8().toBase64());
}

QString TokenDeLogin(const TAplicacao& aplicacao, const QString& menu)
{
    return TokenExternalLogin(aplicacao.Empresa, aplicacao.Revenda, aplicacao.DadosUsuario, menu,
                              IJsonNode(TJsonType::stNull));
}

/// A lone parameter is already JSON; several are texts.
QString ListaDeParametros(const QStringList& parametros)
{
    if (parametros.size() == 1)
        return "[" + parametros.first() + "]";
    TJsonNodeArray textos;
    for (const QString& parametro : parametros) {
        if (!parametro.isEmpty())
            textos.Add(parametro);
    }
    return IJsonNode(std::move(textos)).AsJSon();
}

} // namespace

QString TokenExternalLogin(int empresa, int revenda, const TDadosUsuario& usuario, const QString& rota,
                           const IJsonNode& dados)
{
    const IJsonNode login =
        TJsonNameTable{{"empresa", empresa},
                       {"revenda", revenda},
                       {"user", TJsonNameTable{{"login", usuario.LoginUsuario}, {"senha", usuario.sPbSenhaUsuario}}},
                       {"pathFrontend", rota},
                       {"data", dados}};
    return Base64(login.AsJSon());
}

bool EnderecoWeb(const QString& endereco)
{
    const QUrl url(endereco, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (esquema == "http" || esquema == "https");
}

Command PaginaNoNavegador(const TAplicacao& aplicacao, const QString& endereco, bool janelaPropria)
{
    const QString navegador = aplicacao.Instalacao.NavegadorPadrao.trimmed();
    if (navegador.isEmpty())
        return Launcher::Opener(QUrl(endereco));
    return {navegador, {janelaPropria ? "--app=" + endereco : endereco}};
}

bool TMenusWeb::AbrirWebControleMenus()
{
    const auto* web =
        std::ranges::find(ModulosWeb, QStringView(m_conexao.Contexto().Execucao.Sistema), &TModuloWeb::sistema);
    try {
        return web != std::end(ModulosWeb) && ExisteControleMenu(web->menu) && AbreMenuWeb(web->modulo, {});
    } catch (const Error&) {
        return false;
    }
}

bool TMenusWeb::AbreMenuWeb(const QString& modulo, const QString& menu, const QStringList& parametros)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    QString endereco = aplicacao.DadosRevenda.URLZavorGVX;
    if (!modulo.trimmed().isEmpty())
        endereco.replace("ZavorGVXPrincipal", modulo);
    endereco += "/#/externallogin?token=" + TokenDeLogin(aplicacao, menu);
    if (!parametros.isEmpty())
        endereco += "&urlParams=" + Base64(ListaDeParametros(parametros));

    return Abre(endereco);
}

bool TMenusWeb::VerificaMenuWebEAbreNavegador(int menu, bool abreNavegador, int menuPai)
{
    std::optional<QString> modulo = MenuDisponivelWEB(menu, menuPai);
    if (!modulo && ForcarAberturaMenuWEB(menu))
        modulo = QString();
    if (modulo) {
        if (abreNavegador)
            std::ignore = AbreMenuWeb(*modulo, QString::number(menu));
        return true;
    }
    if (!MenuSoWeb(menu))
        return false;
    Prompts::Current().Show({.kind = MessageKind::Error,
                             .text = "Este menu só pode ser acessado através do Zavor GVX (Web).\r\n"
                                     "Contate o administrador do sistema solicitando a instalação/atualização."});
    return true;
}

std::optional<QString> TMenusWeb::MenuDisponivelWEB(int menu, int menuPai)
{
    if (m_conexao.Contexto().DadosRevenda.URLZavorGVX.isEmpty())
        return std::nullopt;
    for (const TMenuUsuario& liberado : CarregaMenusWeb(menuPai)) {
        bool numero = false;
        const int codigo = liberado.menu.trimmed().toInt(&numero);
        if (!numero)
            throw ConversionError("O menu \"" + liberado.menu + "\" da lista de menus Web não é um número.");
        if (codigo == menu)
            return liberado.aplicacao;
    }
    return std::nullopt;
}

bool TMenusWeb::ForcarAberturaMenuWEB(int menu)
{
    return !m_conexao.Contexto().DadosRevenda.URLZavorGVX.isEmpty() && CarregaPrivilegiosMenuWeb().contains(menu);
}

bool TMenusWeb::AbrirNavegador(const QString& url, const QString& parametros)
{
    return Abre(url + parametros);
}

bool TMenusWeb::MenuSoWeb(int menu)
{
    return std::ranges::binary_search(MenusSoWeb, menu);
}

TMenusWeb::TChaveCache TMenusWeb::ChaveAtual() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return {aplicacao.Usuario, aplicacao.Empresa, aplicacao.Revenda};
}

const QList<TMenuUsuario>& TMenusWeb::CarregaMenusWeb(int menuPai)
{
    const TChaveCache chave = ChaveAtual();
    if (m_chaveMenus == chave)
        return m_menus;
    m_chaveMenus = chave;
    m_menus.clear();
    QString url = QString("%1/Geral/Cadastros/Usuarios/MenusLiberadosWEB/?empresa=%2&revenda=%3&usuario=%4")
                      .arg(m_conexao.Contexto().APIZavorGVX())
                      .arg(chave.empresa)
                      .arg(chave.revenda)
                      .arg(chave.usuario);
    if (menuPai > 0)
        url += "&menupai=" + QString::number(menuPai);
    try {
        const IJsonNode resposta = JsonParse(m_web.RequisicaoJSON({.url = url, .autenticaZavorGVX = true}));
        if (!resposta.IsType(TJsonType::stArray))
            throw Error("A resposta não é uma lista de menus.");
        for (const IJsonNode& item : *resposta.AsArray()) {
            if (!item.IsType(TJsonType::stObject))
                continue;
            const auto texto = [&](const char* nome) {
                const IJsonNode valor = item.AsObject()->GetO(nome);
                return valor.IsType(TJsonType::stString) ? valor.AsString()
                       : valor.IsPresent()               ? valor.AsJSon()
                                                         : QString();
            };
            m_menus.append({texto("menu"), texto("menuPai"), texto("desMenu"), texto("rota"), texto("aplicacao")});
        }
    } catch (const Error& erro) {
        m_menus.clear();
        Prompts::Current().Show(
            {.kind = MessageKind::Custom, .text = "Falha ao carregar os menus Web." + erro.Message()});
    }
    return m_menus;
}

const std::set<int>& TMenusWeb::CarregaPrivilegiosMenuWeb()
{
    const TChaveCache chave = ChaveAtual();
    if (m_chavePrivilegios == chave)
        return m_privilegios;
    m_privilegios.clear();
    Cursor menus = m_conexao.Consulta("select MENU from GER_USUARIO_MENU"
                                      " where EMPRESA = ? and REVENDA = ? and USUARIO = ? and PRIVILEGIO = 'L'",
                                      {chave.empresa, chave.revenda, chave.usuario});
    while (menus.Next())
        m_privilegios.insert(menus[0].AsInteger());
    m_chavePrivilegios = chave;
    return m_privilegios;
}

bool TMenusWeb::Abre(const QString& endereco)
{
    return EnderecoWeb(endereco) && Launcher::Current().Start(PaginaNoNavegador(m_conexao.Contexto(), endereco));
}

bool TMenusWeb::ExisteControleMenu(int menu) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return m_conexao
        .Consulta("select MENU from GER_CONTROLE_MENU where MENU = ? and EMPRESA = ? and REVENDA = ?",
                  {menu, aplicacao.Empresa, aplicacao.Revenda})
        .Next();
}
