#include "services/general/menus_web.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/launcher.h"
#include "utils/json/json.h"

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

QString Base64Mime(const QString& texto)
{
    constexpr int Largura = 76;
    const QString codigo = QString::fromLatin1(texto.toUtf8().toBase64());
    QStringList linhas;
    for (qsizetype inicio = 0; inicio < codigo.size(); inicio += Largura)
        linhas << codigo.mid(inicio, Largura);
    return linhas.join("\r\n");
}

QString TokenDeLogin(const TAplicacao& aplicacao, const QString& menu)
{
    const TDadosUsuario& usuario = aplicacao.DadosUsuario;
    const IJsonNode dados =
        TJsonNameTable{{"empresa", aplicacao.Empresa},
                       {"revenda", aplicacao.Revenda},
                       {"user", TJsonNameTable{{"login", usuario.LoginUsuario}, {"senha", usuario.sPbSenhaUsuario}}},
                       {"pathFrontend", menu},
                       {"data", IJsonNode(TJsonType::stNull)}};
    return Base64Mime(dados.AsJSon());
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
        endereco += "&urlParams=" + Base64Mime(ListaDeParametros(parametros));

    const QString navegador = aplicacao.Instalacao.NavegadorPadrao.trimmed();
    return Launcher::Current().Start({navegador.isEmpty() ? "chrome.exe" : navegador, {"--app=" + endereco}});
}

bool TMenusWeb::ExisteControleMenu(int menu) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return m_conexao
        .Consulta("select MENU from GER_CONTROLE_MENU where MENU = ? and EMPRESA = ? and REVENDA = ?",
                  {menu, aplicacao.Empresa, aplicacao.Revenda})
        .Next();
}
