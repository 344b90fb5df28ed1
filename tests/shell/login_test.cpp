#include "components/edits/date_picker.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "shell/login/login_form.h"
#include "shell/support/test_program.h"
#include "suite/funcoes_gerais01.h"
#include "support/http_server.h"
#include "support/printers.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr auto WrongPassword = "Usuário ou senha inválida.";
constexpr auto Sessions = "select USUARIO, EMPRESA, REVENDA from GER_SESSAO_USUARIO where ID <> 7";
constexpr auto StockCount = "insert into GER_SESSAO_USUARIO (ID, USUARIO, EMPRESA, REVENDA, ACERTA_ESTOQUE)"
                            " values (7, 2, 1, 1, 'S');";
constexpr auto FirstAccess = "update GER_REVENDA set TROCA_SENHA_USR_NOVO = 'S';"
                             "update GER_USUARIO set ALTERA_SENHA_PRIMEIRO_ACESSO = 'S';";

void Try(QWidget& dialog, const QString& user = "demo", const QString& password = "demo")
{
    Retype(Child(dialog, "edtUsuario"), user);
    Retype(Child(dialog, "edtSenha"), password);
    Press(Child(dialog, "edtSenha"), Qt::Key_Return);
}

class Login : public testing::Test, protected TestProgram
{
protected:
    bool EntersThroughTheWindow(std::function<void(QWidget&)> user)
    {
        const NextDialog login(std::move(user));
        return !Start().has_value();
    }

    /// Up to the login, which is cancelled.
    void StartWithoutUser()
    {
        EXPECT_FALSE(EntersThroughTheWindow([](QWidget& dialog) { Click(Child(dialog, "btnCancelar")); }));
    }
};

TEST_F(Login, AdmitsAfterAWrongPasswordAndKeepsASessionUntilTheEnd)
{
    ASSERT_TRUE(EntersThroughTheWindow([&](QWidget& dialog) {
        Try(dialog, "demo", "errada");
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtUsuario").text(), "DEMO");
        EXPECT_EQ(Aplicacao->DadosUsuario.LoginUsuario, "");
        EXPECT_EQ(Aplicacao->Empresa, 0);
        Try(dialog, "demo", "DeMo");
    }));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(WrongPassword));
    EXPECT_TRUE(Menu().isVisible());
    EXPECT_EQ(Aplicacao->DadosUsuario.NomeUsuario, "Helena Vasconcelos");
    EXPECT_THAT(Rows(Sessions), ElementsAre("1|1|1"));
    EXPECT_THAT(Rows("select IP from GER_USUARIO where USUARIO = 1"), ElementsAre(Aplicacao->Execucao.IP));

    Stop();
    EXPECT_THAT(Rows(Sessions), IsEmpty());
    EXPECT_THAT(Rows("select USUARIO from GER_USUARIO where IP is not null"), IsEmpty());
    EXPECT_THAT(Rows("select EMESSAGE from GER_LOG_ERRO"), IsEmpty());
}

struct Refusal
{
    const char* name;
    QString setUp;
    QString message;
    bool staysOpen = false;
};

class LoginRefusal : public Login, public testing::WithParamInterface<Refusal>
{
protected:
    void ExpectRefused()
    {
        const QStringList shown = prompts.TakeTexts();
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        EXPECT_THAT(shown[0].toStdString(), testing::HasSubstr(GetParam().message.toStdString()));
        EXPECT_THAT(Rows(Sessions), IsEmpty());
        EXPECT_FALSE(Menu().isVisible());
        EXPECT_THROW(Menu().AbreJanela(TJanela::Calculo), Error);
    }
};

TEST_P(LoginRefusal, HoldsForTheWindowTheCommandLineAndACaller)
{
    Sql(GetParam().setUp);
    EXPECT_FALSE(EntersThroughTheWindow([](QWidget& dialog) {
        Try(dialog);
        EXPECT_EQ(dialog.isVisible(), GetParam().staysOpen);
    }));
    ExpectRefused();
    EXPECT_EQ(Start({"demo", "demo"}), 1);
    ExpectRefused();
    EXPECT_FALSE(Menu().ExecutaLogin({.usuario = "demo", .senha = "demo"}));
    ExpectRefused();
}

const Refusal refusals[] = {
    {"UnknownUser", "delete from GER_USUARIO where USUARIO = 1", WrongPassword, true},
    {"NoStoredPassword", "update GER_USUARIO set SENHA = null", WrongPassword, true},
    {"Inactive", "update GER_USUARIO set ATIVO = 'N'", "Usuário inativo não permite Login."},
    {"Blocked", "update GER_USUARIO set BLOQUEADO = 'S'", "Usuário bloqueado não permite Login."},
    {"NoDealership", "update GER_USUARIO_REVENDA set PADRAO = 'N'", "[Erro 2009]"},
    {"UnknownDealership", "delete from GER_REVENDA where REVENDA = 1", "[Erro 2008]"},
    {"StockCount", StockCount,
     "O usuário Otávio Brandão está executando o processo de Apuração de quantidades e saldos do estoque, para todo o "
     "estoque. Login cancelado."},
    {"StockNotClosed", "update PEC_PARAMETRO set DATA_ENCERRAMENTO = current_date - 100", "data de encerramento"},
    {"Converter", "update GER_DBVERSAO set ATUALIZADO = 'N'", "conversor de encerramento mensal"},
    {"SingleSession",
     "update GER_USUARIO set UTILIZAR_SESSAO_UNICA = 'S', IP = '10.9.8.7';"
     "insert into GER_SESSAO_USUARIO (ID, USUARIO, NOME_APLICATIVO, DTA_VALIDADE)"
     " values (7, 1, 'shell_tests', dateadd(29 minute to current_timestamp))",
     "Usuário [DEMO] já está logado no sistema. Estação [10.9.8.7]. Não é permitido abrir nova sessão."},
};

INSTANTIATE_TEST_SUITE_P(, LoginRefusal, testing::ValuesIn(refusals), [](const auto& row) { return row.param.name; });

TEST_F(Login, APasswordPolicyMakesTheCaseMatter)
{
    Sql("update GER_REVENDA set CRITERIO_SEGURANCA_SENHA = 1");
    EXPECT_EQ(Start({"demo", "DEMO"}), 1);
    EXPECT_EQ(Start({"demo", "demo"}), std::nullopt);
}

TEST_F(Login, UserZeroMayInsistDuringAStockCount)
{
    Sql(StockCount);
    prompts.answers = {Button::No, Button::Yes};
    EXPECT_EQ(Start({"admin", "demo"}), 1);
    EXPECT_EQ(Start({"admin", "demo"}), std::nullopt);
}

TEST_F(Login, ARefusalAfterTheSessionRowRemovesIt)
{
    // The program keeps the library it started with until it ends, after this test's locals.
    static struct VersaoBarrada : ZGFuncoesGerais01
    {
        void DLL_VerificaVersao(const QString&, const QString&) override { throw Error("Versão barrada."); }
    } barrada;
    std::optional<ZGFuncoesGerais01::Override> troca(std::in_place, barrada);
    Sql("update GER_USUARIO set UTILIZAR_SESSAO_UNICA = 'S'");
    // Left behind, the row would refuse the next try as a second session.
    ASSERT_TRUE(EntersThroughTheWindow([&](QWidget& dialog) {
        Try(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_THAT(Rows(Sessions), IsEmpty());
        troca.reset();
        Try(dialog);
    }));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Versão barrada."));
    EXPECT_THAT(Rows(Sessions), ElementsAre("1|1|1"));
}

TEST_F(Login, WarnsOfADeadSessionAndOfARestoredDatabase)
{
    Sql("update GER_USUARIO set UTILIZAR_SESSAO_UNICA = 'S', IP = '10.9.8.7';"
        "update GER_EMPRESA set BASE_PRODUCAO = 'outra';"
        "insert into GER_SESSAO_USUARIO (ID, USUARIO, NOME_APLICATIVO, DTA_VALIDADE)"
        " values (7, 1, 'shell_tests', dateadd(23 minute to current_timestamp))");
    LogIn();
    const QStringList shown = prompts.TakeTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "Usuário [DEMO] já está logado no sistema. Estação [10.9.8.7].");
    EXPECT_TRUE(shown[1].startsWith("Esta base é proveniente"));
}

TEST_F(Login, AnotherProcessingDateNeedsItsRight)
{
    const QDate today = Clock::Today();
    const QDate other = today.addDays(today.day() == 1 ? 1 : -1);
    AppendToFile(demo.ServerFile("conexao.dat"), "[SENHAPADRAO]=demo\n[LOGINPADRAO]=consulta\n");
    const auto chooseDate = [&](QWidget& dialog) {
        Retype(Child(dialog, "dtpData"), FormatDate(other).remove(u'/'));
        Press(Child(dialog, "dtpData"), Qt::Key_Return);
    };
    EXPECT_FALSE(EntersThroughTheWindow(chooseDate));
    EXPECT_TRUE(prompts.TakeTexts().join(u'|').startsWith("[Erro 2454]"));

    Sql("insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (2, 247)");
    ASSERT_TRUE(EntersThroughTheWindow(chooseDate));
    EXPECT_EQ(Aplicacao->DataProcessamento, other);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Aviso\r\nData de Processamento [" + FormatDate(other)
                                                 + "]\r\nData do Banco de Dados [" + FormatDate(today) + "]."));
}

TEST_F(Login, ANewUserChangesThePasswordAndLogsInAgain)
{
    Sql(FirstAccess);
    {
        const NextDialog ignored([](QWidget& dialog) { Click(Child(dialog, "btnCancelar")); });
        EXPECT_EQ(Start({"demo", "demo"}), 1);
    }
    EXPECT_TRUE(EntersThroughTheWindow([](QWidget& login) {
        const NextDialog change([](QWidget& dialog) {
            Type(Child(dialog, "edtSenhaAtual"), "demo");
            Type(Child(dialog, "edtNovaSenha"), "nova");
            Type(Child(dialog, "edtConfirmacao"), "nova");
            Click(Child(dialog, "btnOk"));
        });
        Try(login);
        Try(login);
        Try(login, "demo", "nova");
    }));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Senha alterada com sucesso.", WrongPassword));
}

TEST_F(Login, AnExpiredPasswordMustBeChangedButAnExpiringOneNeedNot)
{
    Sql("update GER_REVENDA set TROCA_SENHA_PERIODICA = 'S', QTDE_DIAS_TROCA_SENHA = 30, QTDE_DIAS_AVISA_TROCA = 5;"
        "update GER_USUARIO set DTA_ULT_TROCA_SENHA = current_date - iif(USUARIO = 1, 31, 28)");
    prompts.answers = {Button::No, Button::No, Button::Yes};
    EXPECT_EQ(Start({"demo", "demo"}), 1);
    EXPECT_EQ(Start({"consulta", "demo"}), std::nullopt);

    const NextDialog change([](QWidget& dialog) { EXPECT_EQ(dialog.objectName(), "frmMntSenha"); });
    EXPECT_EQ(Start({"consulta", "demo"}), 1);
}

TEST_F(Login, OnlyATokenIsPutToTheBackEnd)
{
    constexpr auto route = "/Geral/Cadastros/Usuarios/ValidarToken";
    HttpServer server;
    Db().Execute("update GER_REVENDA set URL_ZAVOR_GVX = ?", {server.Url()});
    StartWithoutUser();

    server.Answer(route, "true");
    EXPECT_FALSE(Menu().ExecutaLogin({.usuario = "demo", .senha = "errada"}));
    EXPECT_THAT(server.requests, IsEmpty());

    server.Answer(route, "false");
    EXPECT_FALSE(Menu().ExecutaLogin({.usuario = "demo", .senha = "demo", .token = "t1"}));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre(WrongPassword, "Token inválido, verifique se login ZavorGVX(web) está ativo!"));

    server.Answer(route, "true");
    EXPECT_TRUE(Menu().ExecutaLogin({.usuario = "demo", .empresa = "1", .revenda = "2", .token = "t2"}));
    EXPECT_EQ(server.requests.last().body, R"({"Token":"t2"})");
    EXPECT_THAT(Rows(Sessions), ElementsAre("1|1|2"));
}

TEST_F(Login, AnUnattendedRefusalGoesToTheLog)
{
    StartWithoutUser();
    Aplicacao->Execucao.ELoginAutomatico = true;
    EXPECT_FALSE(Menu().ExecutaLogin({.usuario = "demo", .senha = "errada"}));
    EXPECT_THAT(prompts.shown, IsEmpty());
    EXPECT_TRUE(ReadFile(Aplicacao->JuntoAoExecutavel("logkorvan.txt")).contains(WrongPassword));
}

TEST_F(Login, AParameterChoosesAmongAMakersBrands)
{
    StartWithoutUser();
    Aplicacao->Exibicao.MostrarParametrosHPE = true;
    EXPECT_TRUE(TfrmLogin({"/marca=suzuki"}).findChild<QWidget*>("imgSuz"));
    EXPECT_TRUE(TfrmLogin({"/MARCA=SUZUKI", "/MARCA="}).findChild<QWidget*>("imgHPE"));
    // Without "=" a parameter names no brand, so it leaves the one before it.
    EXPECT_TRUE(TfrmLogin({"/MARCA=MITSUBISHI", "/marca"}).findChild<QWidget*>("imgMit"));
}

} // namespace
