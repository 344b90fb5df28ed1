#include "core/mensagens_web.h"
#include "core/support/host_web.h"
#include "services/functions/contrato_sms.h"
#include "services/functions/escopo_usuario.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QScopeGuard>

#include <thread>

using namespace testing;

namespace {

struct Scope : Test, TestServices
{
    static constexpr int Menu = 100;
    static constexpr int Restricted = 5;
    static constexpr int Free = 6;

    Scope()
    {
        db.Run(R"(
            insert into GER_MARCA values ('GM', 'Chevrolet');
            insert into GER_MARCA values ('VW', 'Volks');
            insert into GER_REVENDA (EMPRESA, REVENDA, NOME_FANTASIA, RAZAO_SOCIAL, MARCA) values (1, 1, 'A', 'UM', 'GM');
            insert into GER_REVENDA (EMPRESA, REVENDA, NOME_FANTASIA, RAZAO_SOCIAL, MARCA) values (1, 2, 'B', 'UM', 'GM');
            insert into GER_REVENDA (EMPRESA, REVENDA, NOME_FANTASIA, RAZAO_SOCIAL, MARCA) values (2, 1, 'C', 'DOIS', 'GM');
            insert into GER_REVENDA (EMPRESA, REVENDA, NOME_FANTASIA, RAZAO_SOCIAL, MARCA) values (3, 1, 'D', 'TRES', 'VW');
            insert into GER_USUARIO (USUARIO, GRUPO) values (5, 3);
            insert into GER_USUARIO (USUARIO, GRUPO) values (6, 0);
            insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA) values (5, 100, 1, 2);
            insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA) values (5, 100, 2, 1);
            insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA) values (5, 200, 1, 1);
            insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, VISUALIZAR_VENDEDORES) values (5, 2, 1, 'S');
        )");
    }

    const TEscopoUsuario& scope = funcoes.Escopo();
};

TEST_F(Scope, ListsKeepWhatTheUserReaches)
{
    EXPECT_EQ(scope.VerificaEmpresaRevenda("1.1, 1.2,2.1", "ER", Menu, Restricted), "1.2,2.1");
    EXPECT_EQ(scope.VerificaEmpresaRevenda("1,2,3", "E", Menu, Restricted), "1, 2");
    EXPECT_EQ(scope.VerificaEmpresaRevenda("1,2,,2", "R", Menu, Restricted), "2");
    EXPECT_EQ(scope.VerificaEmpresaRevenda("1.1,  3.1", "ER", Menu, Free), "1.1,  3.1");
    EXPECT_THROW(scope.VerificaEmpresaRevenda("3 or 1=1", "E", Menu, Restricted), ConversionError);

    EXPECT_FALSE(scope.BuscaMenuLiberado(Menu, Restricted));
    EXPECT_TRUE(scope.BuscaMenuLiberado(200, Restricted));
    EXPECT_TRUE(scope.BuscaMenuLiberado(Menu, Free));
}

TEST_F(Scope, PickListsShowWhatTheUserReaches)
{
    const std::pair<QString, QStringList> cases[] = {
        {scope.BuscaEmpresaRevendaUsuario(Menu, Restricted), {"1|2|B", "2|1|C"}},
        {scope.BuscaEmpresaRevendaUsuarioVendedorPadrao(Menu, Restricted), {"2|1|C"}},
        {scope.BuscaEmpresaRevendaUsuarioVendedorPadrao(Menu, Free), {"1|1|A", "1|2|B", "2|1|C", "3|1|D"}},
        {scope.BuscaRevendaUsuario(Menu, Restricted), {"2|B"}},
        {scope.BuscaRevendaUsuario(Menu, 0), {"1|A", "2|B"}},
        {scope.BuscaEmpresaUsuario(Menu, Restricted), {"1|UM", "2|DOIS"}},
        {scope.BuscaMarcaUsuario(Menu, Restricted), {"GM|Chevrolet"}},
        {scope.BuscaRevendaMarcaUsuario(200, Restricted, "GM", "S"), {"1|1|A"}},
        {scope.BuscaRevendaMarcaUsuario(Menu, Restricted, "VW,FIAT", "N"), {"3|1|D"}},
        {scope.BuscaRevendaMarcaUsuario(Menu, Free, "' or ''='", "S"), {}},
    };
    for (const auto& [sql, rows] : cases)
        EXPECT_EQ(db.Rows(sql), rows) << sql.toStdString();
}

TEST(OracleLanguage, IsMadeAmericanKeepingItsCharacterSet)
{
    TAplicacao aplicacao;
    TdmConexao conexao(aplicacao);
    TdmGeral geral(conexao);
    TdmFuncoesGerais funcoes(geral);
    ScriptedPrompts prompts;
    const auto restore = qScopeGuard([value = qgetenv("NLS_LANG")] { qputenv("NLS_LANG", value); });

    const struct
    {
        const char *kind, *before, *after;
        int warnings;
    } cases[] = {{"ORACLE", "BRAZILIAN PORTUGUESE_BRAZIL.WE8MSWIN1252", "AMERICAN_AMERICA.WE8MSWIN1252", 1},
                 {"ORACLE", "portuguese", "AMERICAN_AMERICA.PORTUGUESE", 1},
                 {"ORACLE", "american_america.utf8", "american_america.utf8", 0},
                 {"SQLSERVER", "PORTUGUESE", "PORTUGUESE", 0}};
    for (const auto& row : cases) {
        aplicacao.Instalacao.BancoDados = row.kind;
        qputenv("NLS_LANG", row.before);
        funcoes.VerificaNLSLang();
        EXPECT_EQ(qEnvironmentVariable("NLS_LANG"), row.after);
        EXPECT_THAT(prompts.TakeTexts(), SizeIs(row.warnings)) << row.before;
    }
}

TEST(GeneralFunctions, DayBoundsAndTheFourDecimalsFlag)
{
    TestServices app;
    app.Seed();
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    const QString end = app.funcoes.DateTimeToSQLDateTime(day, TDateOpc::doEndDay);
    EXPECT_EQ(app.db->Scalar("select " + end + " from GER_DBVERSAO").AsDateTime(), day.addSecs(86399));

    app.funcoes.PovoaUsa4CasasDecimais();
    EXPECT_FALSE(app.funcoes.Utiliza4DecimaisPecas());
    EXPECT_TRUE(app.funcoes.ExecutaDML(app.db, "update GER_REVENDA set USAR_4DECIMAIS_PECAS = 'S'"));
    EXPECT_FALSE(app.funcoes.ExecutaDML(app.db, "update NADA set A = 1"));
    app.funcoes.PovoaUsa4CasasDecimais();
    EXPECT_TRUE(app.funcoes.Utiliza4DecimaisPecas());
}

TEST(GeneralFunctions, EachHalfIsShownByTheWebHostUnderItsOwnName)
{
    TestServices app;
    // The host answers 6 for the server's name and 7 for the client's.
    const std::jthread host = HostWeb(app.aplicacao.MensagensWeb(), [](const IJsonNode& pergunta) {
        return pergunta.GetS("nomeComponente") == u"TdmFuncoesGeraisServer" ? 6 : 7;
    });
    TdmFuncoesGeraisServer& servidor = app.funcoes;
    EXPECT_EQ(servidor.ShowModalZavor(), 6);
    EXPECT_EQ(app.funcoes.ShowModalZavor(), 7);
}

TEST(SmsContract, NamesOnTheWire)
{
    EXPECT_EQ(ContratoSms::NomeExterno("getMoResp2"), "getMoResp");
    EXPECT_EQ(ContratoSms::NomeExterno("mo"), "mo");
    EXPECT_FALSE(ContratoSms::NomeExterno("mo2"));
    EXPECT_EQ(ContratoSms::NomeExterno("simpleSendSmsRequest", "to_"), "to");
}

TEST(SmsContract, OperationsAndMemberNamesTable)
{
    QStringList operacoes;
    for (const ContratoSms::TOperacao& o : ContratoSms::Operacoes) {
        operacoes << QString("%1(%2)->%3").arg(o.operacao, o.requisicao, o.resposta);
        // Every request and response element is a type of the contract.
        EXPECT_TRUE(ContratoSms::NomeExterno(o.requisicao)) << o.requisicao;
        EXPECT_TRUE(ContratoSms::NomeExterno(o.resposta)) << o.resposta;
    }
    EXPECT_THAT(operacoes,
                ElementsAre("cancelSms(cancelSmsReq)->cancelSmsResp", "getMo(getMoReq)->getMoResp",
                            "sendSms(sendSmsReq)->sendSmsResp", "sendSmsMulti(sendSmsMultiReq)->sendSmsMultiResp",
                            "getSmsStatus(getStatusSmsReq)->getSmsStatusResp"));
    EXPECT_THAT(ContratoSms::CallbackOption, ElementsAre(StrEq("NONE"), StrEq("FINAL"), StrEq("ALL")));

    const struct
    {
        const char* tipo;
        const char* membro;
        const char* externo;
    } membros[] = {
        {"getMoResp2", "mos", "mo"},      {"getMoResp", "mos", "mo"},
        {"sendSmsRequest2", "to_", "to"}, {"SmsServiceException", "message_", "message"},
        {"mo", "mobile", "mobile"},       {"sendSmsMultiReq2", "mos", "mos"},
    };
    for (const auto& m : membros)
        EXPECT_EQ(ContratoSms::NomeExterno(m.tipo, m.membro), m.externo) << m.tipo << "." << m.membro;
}

} // namespace
