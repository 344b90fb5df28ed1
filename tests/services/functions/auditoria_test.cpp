#include "services/functions/auditoria.h"

#include "platform/data/dataset.h"
#include "platform/data/provider.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct Audit : Test, TestServices
{
    Audit()
    {
        LogIn();
        AddUser(2, "BIA");
        users = conexao.AbreDataset("select USUARIO, LOGIN, SENHA, ALTERA_SENHA_PRIMEIRO_ACESSO, TRANSACOES_EMITIR_NOTA"
                                    " from GER_USUARIO order by USUARIO",
                                    {}, {"GER_USUARIO", "USUARIO"});
        funcoes.Auditoria().Acompanha(*users, "GER_USUARIO", "USUARIO; LOGIN");
    }

    void Change(std::initializer_list<std::pair<QString, ::Value>> values)
    {
        users->Edit();
        for (const auto& [field, value] : values)
            (*users)[field].Set(value);
        users->Post();
    }

    QStringList Trail()
    {
        return db.Rows("select C.LOG_CADASTROS, TIPO_ALTERACAO, CONTEUDO_CHAVE, CAMPO, VALOR_ANTERIOR, VALOR_ATUAL"
                       " from GER_LOG_CADASTROS C left join GER_LOG_CADASTROS_ITENS I"
                       " on I.LOG_CADASTROS = C.LOG_CADASTROS order by 1, 4");
    }

    ScriptedPrompts prompts;
    std::unique_ptr<Dataset> users;
};

TEST_F(Audit, AChangeLogsItsShortChangedFieldsAndMasksSecrets)
{
    Change({{"LOGIN", "ANA"}});
    Change({{"LOGIN", "D'ANA"},
            {"SENHA", "nova"},
            {"ALTERA_SENHA_PRIMEIRO_ACESSO", "S"},
            {"TRANSACOES_EMITIR_NOTA", QString(401, u'x')}});
    Change({{"LOGIN", "ANA"}});

    EXPECT_THAT(Trail(), ElementsAre("1|A|1-D'ANA|ALTERA_SENHA_PRIMEIRO_ACESSO||S", "1|A|1-D'ANA|LOGIN|ANA|D'ANA",
                                     "1|A|1-D'ANA|SENHA|********|********", "2|A|1-ANA|LOGIN|D'ANA|ANA"));
}

TEST_F(Audit, ADeleteLogsTheDeletedRecordAndAnInsertItsFirstField)
{
    users->Delete();
    users->AppendRecord({3, "CRIS"});

    EXPECT_THAT(Trail(), ElementsAre("1|E|1-ANA|LOGIN|ANA|", "1|E|1-ANA|SENHA|********|********",
                                     "1|E|1-ANA|USUARIO|1|", "2|I|3-CRIS|USUARIO||3"));
}

TEST_F(Audit, WhatIsRefusedOrRolledBackLeavesNoTrail)
{
    {
        Transaction undone(db);
        Change({{"LOGIN", "OUTRA"}});
    }
    EXPECT_THROW(users->AppendRecord({2, "REPETIDA"}), Aborted);
    EXPECT_THAT(Trail(), IsEmpty());
}

TEST_F(Audit, TheKeyNamesEndAtTheFirstEmptyOne)
{
    const std::unique_ptr<Dataset> logins =
        conexao.AbreDataset("select USUARIO, LOGIN from GER_USUARIO where USUARIO = 2", {}, {"GER_USUARIO", "USUARIO"});
    funcoes.Auditoria().Acompanha(*logins, "GER_USUARIO", "LOGIN; ;USUARIO");
    logins->Edit();
    (*logins)["LOGIN"].Set("EVA");
    logins->Post();

    EXPECT_THAT(Trail(), ElementsAre("1|A|EVA|LOGIN|BIA|EVA"));
}

TEST_F(Audit, ANewAttendanceIsLoggedByItsDepartment)
{
    Dataset attendance({{"CONTATO", FieldType::Integer}, {"DEPARTAMENTO", FieldType::Integer}});
    attendance.AppendRecord({7, 400});
    funcoes.Auditoria().GravaLogAlteracao(attendance, "OFI_ATENDIMENTO", "7", TTipoAlteracao::Inclusao, -1, 4);

    EXPECT_THAT(Trail(), ElementsAre("1|I|7|DEPARTAMENTO||400"));
    EXPECT_THAT(db.Rows("select EMPRESA, REVENDA, USUARIO from GER_LOG_CADASTROS"), ElementsAre("1|4|1"));
    EXPECT_THAT(db.Rows("select EMPRESA, REVENDA from GER_NUMERADOR"), ElementsAre("1|1"));
}

TEST_F(Audit, AWaitingChangeIsLoggedOnceWrittenAndOnlyIfPosted)
{
    Dataset waiting(Provider{.database = conexao.Banco(),
                             .sql = "select USUARIO, LOGIN from GER_USUARIO order by USUARIO",
                             .table = "GER_USUARIO",
                             .keys = {"USUARIO"}});
    TAuditoriaAdiada audit(funcoes.Auditoria(), waiting, "GER_USUARIO", "USUARIO");
    waiting.Open();
    waiting["LOGIN"].SetRequired(true);
    waiting.Edit();
    waiting["LOGIN"].Set(::Value());
    EXPECT_THROW(waiting.Post(), Error);
    waiting.Cancel();
    waiting.Edit();
    waiting["LOGIN"].Set("ANA MARIA");
    waiting.Post();
    EXPECT_THAT(Trail(), IsEmpty());

    EXPECT_EQ(audit.Aplica(), 0);
    EXPECT_THAT(Trail(), ElementsAre("1|A|1|LOGIN|ANA|ANA MARIA"));
    EXPECT_THAT(db.Rows("select LOGIN from GER_USUARIO where USUARIO = 1"), ElementsAre("ANA MARIA"));
}

} // namespace
