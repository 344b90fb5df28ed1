#include "platform/files.h"
#include "services/functions/segredos.h"
#include "services/general/menus_web.h"
#include "services/general/requisicoes_web.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/printers.h"
#include "support/seams.h"
#include "utils/json/json.h"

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
    };
    for (const auto& [texto, mascarado] : casos)
        EXPECT_EQ(MascaraSegredos(texto), mascarado) << texto.toStdString();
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
    EXPECT_EQ(address[0], "--app=https://gvx/ZavorGVXOficina/#/externallogin");
    EXPECT_EQ(JsonParse(QByteArray::fromBase64(address[1].toLatin1())).GetS("user.senha"), SeededPassword);

    EXPECT_TRUE(geral.MenusWeb().AbreMenuWeb({}, "100", {"10", "", "20"}));
    EXPECT_TRUE(
        launcher.commands.at(1).arguments.at(0).endsWith("&urlParams=" + QByteArray(R"(["10","20"])").toBase64()));

    launcher.succeeds = false;
    EXPECT_FALSE(geral.MenusWeb().AbrirWebControleMenus());
}

} // namespace
