#include "platform/files.h"
#include "platform/prompts.h"
#include "services/functions/segredos.h"
#include "services/general/menus_web.h"
#include "services/general/requisicoes_web.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/printers.h"
#include "support/seams.h"
#include "utils/json/json.h"
#include "utils/json/parser.h"

using namespace testing;

namespace {

struct BackEnd : Test, TestServices
{
    BackEnd()
    {
        LogIn();
        aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
        server.GrantToken("abc");
    }

    HttpServer server;
    TRequisicoesWeb& web = geral.Web();
};

TEST_F(BackEnd, TheTokenComesFromTheBackEndAndGoesToTheAddressGiven)
{
    HttpServer other;
    other.Answer("/tributos", "ok");

    EXPECT_EQ(
        web.RequisicaoJSON({.url = other.Url("/tributos"), .tipo = "POST", .corpo = "{}", .autenticaZavorGVX = true}),
        "ok");
    EXPECT_TRUE(server.requests.at(0).body.contains(SeededPassword));
    EXPECT_EQ(other.requests.at(0).headers["authorization"], "bearer abc");
    EXPECT_EQ(other.requests.at(0).headers["coduser"], "1");
    EXPECT_THROW(web.RequisicaoJSON({.url = other.Url("/nada")}), Error);
}

TEST_F(BackEnd, TheMonitorSeesTheExchangeButNoSecret)
{
    server.Answer("/validar", R"({"access_token": "S3", "ok": true})");
    conexao.HabilitaMonitor(true);
    web.RequisicaoJSON({.url = server.Url("/validar?senha=S1&a=1"), .tipo = "POST", .corpo = R"({"Token":"S2"})"});

    EXPECT_THAT(ReadFile(aplicacao.JuntoAoExecutavel("monitor.txt")).toStdString(),
                AllOf(HasSubstr("POST - " + server.Url("/validar?senha=********&a=1").toStdString()),
                      HasSubstr(R"(Request: {"Token":********})"),
                      HasSubstr(R"(Response: {"access_token": ********, "ok": true})")));
    EXPECT_EQ(server.requests.at(0).body, R"({"Token":"S2"})");

    EXPECT_EQ(MascaraSegredos(R"({"SenhaNova":"a\",b","x":1})"), R"({"SenhaNova":********,"x":1})");
    EXPECT_EQ(MascaraSegredos(R"("{\"password\":\"a b\",\"x\":1}")"), R"("{\"password\":********,\"x\":1}")");
    const struct
    {
        QString texto, mascarado;
    } casos[] = {
        {R"({"senha-atual":"a","x":1})", R"({"senha-atual":********,"x":1})"},
        {R"({"senhaUsuário":"a","Senha.Nova":"b"})", R"({"senhaUsuário":********,"Senha.Nova":********})"},
        {"Authorization: Bearer eyJ.x-y", "Authorization: Bearer ********"},
        {R"({"Authorization":"Bearer eyJ"})", R"({"Authorization":********})"},
        {"/login?token=abc&x=1", "/login?token=********&x=1"},
        // A member's name as JSON reads it, and its whole value whatever its type.
        {R"({"senhaUsu\u00e1rio":"S1","x":1})", R"({"senhaUsu\u00e1rio":********,"x":1})"},
        {R"({"senha atual" : "S1 S2","x":1})", R"({"senha atual" : ********,"x":1})"},
        {R"({"senhaDoUsuarioResponsavelPelaAprovacaoDosPedidosDeCompra":"S1"})",
         R"({"senhaDoUsuarioResponsavelPelaAprovacaoDosPedidosDeCompra":********})"},
        {R"({"senha":["S1","S2"],"x":[1]})", R"({"senha":********,"x":[1]})"},
        {R"({"token":{"valor":"S1","lista":["S2"]},"x":1})", R"({"token":********,"x":1})"},
        {R"({"pwdCartao":1234,"x":1})", R"({"pwdCartao":********,"x":1})"},
        {R"("{\"senha atual\":[\"S1\"],\"x\":1}")", R"("{\"senha atual\":********,\"x\":1}")"},
    };
    for (const auto& [texto, mascarado] : casos)
        EXPECT_EQ(MascaraSegredos(texto), mascarado) << texto.toStdString();

    // What the program itself writes with escaping for an accented name.
    const QString escrito =
        ParseString(uR"({"senhaUsuário":"S1","outro":{"Senha Antiga":["S2",{"a":"S3"}]}})").AsJSon({.escape = true});
    ASSERT_THAT(escrito.toStdString(), HasSubstr(R"(senhaUsu\u00e1rio)"));
    EXPECT_THAT(MascaraSegredos(escrito).toStdString(),
                AllOf(Not(HasSubstr("S1")), Not(HasSubstr("S2")), Not(HasSubstr("S3")), HasSubstr("outro")));
}

TEST_F(BackEnd, IsOutdatedElevenDaysAfterItsBuild)
{
    server.Answer("/Geral/InfoAplicacao/Obter", R"({"versaoBuildAplicacao":"20240301.7"})");
    aplicacao.DataProcessamento = QDate(2024, 3, 11);
    EXPECT_FALSE(web.ZavorGVXWebDesatualizado());
    aplicacao.DataProcessamento = QDate(2024, 3, 12);
    EXPECT_TRUE(web.ZavorGVXWebDesatualizado());

    server.Answer("/Geral/InfoAplicacao/Obter", "{}");
    EXPECT_FALSE(web.ZavorGVXWebDesatualizado());
    EXPECT_THAT(db.Rows("select FORMULARIO, SQL from GER_LOG_ERRO"), ElementsAre("udmGeral|null"));
}

TEST_F(BackEnd, TakesLogRecordsAndAnswersQuotedTexts)
{
    server.Answer("/Kalbet/GravarLogAplicacaoAsync/3", "");
    web.GravaKalbetAsync({.Processo = 12, .Descricao = "Ação"}, 3);
    const IJsonNode sent = JsonParse(server.requests.last().body);
    EXPECT_EQ(sent.GetI("Processo"), 12);
    EXPECT_EQ(sent.GetS("Descricao"), "Ação");

    EXPECT_EQ(web.TrataRetornoZavorGVX(R"("a\r\nb")"), "a\r\nb");
    EXPECT_EQ(web.TrataRetornoZavorGVX("\""), "");
}

TEST_F(BackEnd, ASystemThatRunsOnTheWebOpensThereLoggedIn)
{
    RecordingLauncher launcher;
    aplicacao.DadosRevenda.URLZavorGVX = "https://gvx/ZavorGVXPrincipal";
    aplicacao.DadosUsuario.sPbSenhaUsuario = SeededPassword;
    db.Run("insert into GER_CONTROLE_MENU (MENU, EMPRESA, REVENDA) values (70000, 1, 1)");
    for (const char* system : {"", "VEP"}) {
        aplicacao.Execucao.Sistema = system;
        EXPECT_FALSE(geral.MenusWeb().AbrirWebControleMenus());
    }

    aplicacao.Execucao.Sistema = "FO";
    EXPECT_TRUE(geral.MenusWeb().AbrirWebControleMenus());
    const QStringList address = launcher.commands.at(0).arguments.at(0).split("?token=");
    EXPECT_EQ(address[0], "https://gvx/ZavorGVXOficina/#/externallogin");
    EXPECT_EQ(JsonParse(QByteArray::fromBase64(address[1].toLatin1())).GetS("user.senha"), SeededPassword);

    EXPECT_TRUE(geral.MenusWeb().AbreMenuWeb({}, "100", {"10", "", "20"}));
    EXPECT_TRUE(
        launcher.commands.at(1).arguments.at(0).endsWith("&urlParams=" + QByteArray(R"(["10","20"])").toBase64()));

    launcher.succeeds = false;
    EXPECT_FALSE(geral.MenusWeb().AbrirWebControleMenus());
}

} // namespace

namespace {

struct WebMenus : BackEnd
{
    WebMenus()
    {
        aplicacao.DadosRevenda.URLZavorGVX = "https://gvx/ZavorGVXPrincipal";
        server.Answer("/Geral/Cadastros/Usuarios/MenusLiberadosWEB/",
                      R"([{"menu": "500", "menuPai": "5", "aplicacao": "ZavorGVXVeiculos"},
                          {"menu": "600", "aplicacao": "ZavorGVXPrincipal"}])");
        db.Run("insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA, PRIVILEGIO) values (1, 700, 1, 1, 'L');"
               "insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA, PRIVILEGIO) values (1, 800, 1, 2, 'L')");
    }

    int MenuRequests() const
    {
        return int(std::ranges::count_if(server.requests, [](const ReceivedRequest& pedido) {
            return pedido.path.startsWith("/Geral/Cadastros/Usuarios/MenusLiberadosWEB/");
        }));
    }

    TMenusWeb& menus = geral.MenusWeb();
    RecordingLauncher launcher;
    ScriptedPrompts prompts;
};

TEST_F(WebMenus, AReleasedMenuOpensInItsModuleAndAForcedOneInTheMain)
{
    EXPECT_TRUE(menus.VerificaMenuWebEAbreNavegador(500, true, 5));
    EXPECT_TRUE(menus.VerificaMenuWebEAbreNavegador(700, true, 0));
    EXPECT_FALSE(menus.VerificaMenuWebEAbreNavegador(800, true, 0));
    EXPECT_TRUE(menus.VerificaMenuWebEAbreNavegador(600, false, 0));
    ASSERT_THAT(launcher.commands, SizeIs(2));
    const QStringList veiculos = launcher.commands[0].arguments.at(0).split("?token=");
    EXPECT_EQ(veiculos[0], "https://gvx/ZavorGVXVeiculos/#/externallogin");
    EXPECT_FALSE(veiculos[1].contains('\n'));
    EXPECT_EQ(JsonParse(QByteArray::fromBase64(veiculos[1].toLatin1())).GetS("pathFrontend"), "500");
    EXPECT_TRUE(launcher.commands[1].arguments.at(0).startsWith("https://gvx/ZavorGVXPrincipal/#/"));
    EXPECT_EQ(MenuRequests(), 1);
    EXPECT_THAT(server.requests.last().path.toStdString(), HasSubstr("empresa=1&revenda=1&usuario=1&menupai=5"));

    // Another dealership reads both lists again; another parent alone does not.
    menus.MenuDisponivelWEB(500, 9);
    EXPECT_EQ(MenuRequests(), 1);
    aplicacao.Revenda = 2;
    EXPECT_TRUE(menus.ForcarAberturaMenuWEB(800));
    EXPECT_FALSE(menus.ForcarAberturaMenuWEB(700));
    EXPECT_EQ(menus.MenuDisponivelWEB(500, 0), "ZavorGVXVeiculos");
    EXPECT_EQ(MenuRequests(), 2);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(WebMenus, AWebOnlyMenuIsRefusedOnTheDesktopEvenWithoutTheFrontEnd)
{
    aplicacao.DadosRevenda.URLZavorGVX.clear();
    EXPECT_TRUE(menus.VerificaMenuWebEAbreNavegador(15020, true, 0));
    EXPECT_TRUE(menus.VerificaMenuWebEAbreNavegador(113020, true, 0));
    EXPECT_FALSE(menus.VerificaMenuWebEAbreNavegador(700, true, 0));
    EXPECT_FALSE(menus.VerificaMenuWebEAbreNavegador(15021, true, 0));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Este menu só pode ser acessado através do Zavor GVX (Web).\r\nContate o administrador do "
                            "sistema solicitando a instalação/atualização.",
                            "Este menu só pode ser acessado através do Zavor GVX (Web).\r\nContate o administrador do "
                            "sistema solicitando a instalação/atualização."));
    EXPECT_THAT(launcher.commands, IsEmpty());
    EXPECT_EQ(MenuRequests(), 0);
}

TEST_F(WebMenus, AListThatCannotBeReadIsToldOnceAndOnlyWebAddressesOpen)
{
    server.Answer("/Geral/Cadastros/Usuarios/MenusLiberadosWEB/", "erro", 500);
    EXPECT_FALSE(menus.MenuDisponivelWEB(500, 0));
    EXPECT_FALSE(menus.MenuDisponivelWEB(600, 0));
    const QStringList avisos = prompts.TakeTexts();
    ASSERT_THAT(avisos, SizeIs(1));
    EXPECT_TRUE(avisos[0].startsWith("Falha ao carregar os menus Web."));
    EXPECT_FALSE(avisos[0].contains("token"));

    EXPECT_TRUE(menus.AbrirNavegador("https://parceiro.com/pagina", "?a=1"));
    EXPECT_EQ(launcher.commands.last(), (Command{"xdg-open", {"https://parceiro.com/pagina?a=1"}}));
    aplicacao.Instalacao.NavegadorPadrao = "/usr/bin/chromium";
    EXPECT_FALSE(menus.AbrirNavegador("file:///etc/passwd"));
    EXPECT_FALSE(menus.AbrirNavegador("https://a.com\" --user-data-dir=/tmp"));
    aplicacao.DadosRevenda.URLZavorGVX = "ftp://gvx/ZavorGVXPrincipal";
    EXPECT_FALSE(menus.AbreMenuWeb({}, "1"));
    EXPECT_THAT(launcher.commands, SizeIs(1));
}

} // namespace
