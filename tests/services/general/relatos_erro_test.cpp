#include "services/general/relatos_erro.h"

#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"
#include "utils/message_callback.h"

using namespace testing;

namespace {

struct ErrorReports : Test, TestServices
{
    QStringList Logged() { return db.Rows("select MENSAGEM, USUARIO, EMPRESA, REVENDA from GER_LOG_ERRO order by 1"); }

    ScriptedPrompts prompts;
};

TEST_F(ErrorReports, EachIsLoggedAndShownOnceTheTransactionHasEnded)
{
    {
        Transaction undone(db);
        for (const char* report :
             {R"({"PMens":"a \"1\"\nb","PUsuario":"5","PEmpresa":"1","PRevenda":"2"})", R"({"PMens":"c"})"})
            EXPECT_FALSE(geral.MessageCallback().Execute(JsonParse(report)).AsBoolean());
        QTest::qWait(1200);
        EXPECT_THAT(prompts.shown, IsEmpty());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.shown.size() == 2; }));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("a \"1\"\nb", "c"));
    EXPECT_THAT(Logged(), ElementsAre("a \"1\"\nb|5|1|2", "c|0|0|0"));
}

TEST_F(ErrorReports, WhatServerCodeSendsIsWhatTheReceiverLogs)
{
    const TRelatoErro relato{.formulario = "udmGeralServer",
                             .mensagem = "Nota \"7\" recusada",
                             .sql = "select 1 from RDB$DATABASE",
                             .eMessage = "linha 1, linha 2",
                             .usuario = 12,
                             .empresa = 3,
                             .revenda = 40};
    EXPECT_EQ(ObjetoRelatoErro(relato).AsJSon().toStdString(),
              R"({"PForm":"udmGeralServer","PMens":"Nota \"7\" recusada","PSQL":"select 1 from RDB$DATABASE",)"
              R"("PEmesage":"linha 1, linha 2","PUsuario":"12","PEmpresa":"3","PRevenda":"40"})");

    MensagemErro(relato, geral.MessageCallback());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.shown.size() == 1; }));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(relato.mensagem));
    EXPECT_THAT(db.Rows("select FORMULARIO, MENSAGEM, SQL, USUARIO, EMPRESA, REVENDA from GER_LOG_ERRO"),
                ElementsAre("udmGeralServer|Nota \"7\" recusada|select 1 from RDB$DATABASE|12|3|40"));
}

TEST_F(ErrorReports, NoneIsLostToALongTextAFailedLogOrTheProgramsEnd)
{
    geral.Erros().MensagemErro({.formulario = QString(300, u'f'), .mensagem = "a", .sql = QString(5000, u'ç')}, {});
    db->FailStatement(1);
    geral.Erros().MensagemErro({.mensagem = "b"}, {});
    TRelatosErro(conexao).Enfileira({.mensagem = "c"});

    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("a", "b"));
    EXPECT_THAT(Logged(), ElementsAre("a|0|0|0", "c|0|0|0"));
}

TEST_F(ErrorReports, TheSameCallbackAsksQuestions)
{
    prompts.answers = {Button::Yes};
    const IJsonNode answer = geral.MessageCallback().Execute("mtConfirmationDLL#$#Ignorar mtError?");
    EXPECT_EQ(answer.AsJSon(), "true");
    EXPECT_THROW(geral.MessageCallback().Execute(JsonParse(R"({"PUsuario":"x"})")), ConversionError);
}

TEST_F(ErrorReports, TheSilentLogWritesNullsForWhatIsNotGiven)
{
    EXPECT_TRUE(funcoes.LogErro().GravaLogErro({.formulario = "d'x", .mensagem = "  ", .empresa = 0, .revenda = 5}));
    EXPECT_THAT(db.Rows("select FORMULARIO, MENSAGEM, EMPRESA, REVENDA, ZAVOR_GVX from GER_LOG_ERRO"),
                ElementsAre("d'x|null|null|null|N"));
    conexao.Fecha();
    EXPECT_FALSE(funcoes.LogErro().GravaLogErro({}));
}

} // namespace
