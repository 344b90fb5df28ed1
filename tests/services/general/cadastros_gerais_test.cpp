#include "platform/data/dataset.h"
#include "services/general/cadastros_gerais.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct GeneralRegisters : Test, TestServices
{
    GeneralRegisters() { LogIn(); }

    QStringList Trail()
    {
        return db.Rows("select TABELA, TIPO_ALTERACAO, CONTEUDO_CHAVE from GER_LOG_CADASTROS C"
                       " join GER_LOG_CADASTROS_ITENS I on I.LOG_CADASTROS = C.LOG_CADASTROS"
                       " group by TABELA, TIPO_ALTERACAO, CONTEUDO_CHAVE, C.LOG_CADASTROS order by C.LOG_CADASTROS");
    }

    TCadastrosGerais& cadastros = geral.Cadastros();
    ScriptedPrompts prompts;
};

TEST_F(GeneralRegisters, AChangeIsAuditedOnceWrittenAndARefusedOneNot)
{
    std::unique_ptr<Dataset> impressoras = cadastros.AbreImpressora(1, 1);
    impressoras->AppendRecord({1, 1, 3, "Laser"});
    std::unique_ptr<Dataset> aliquotas = cadastros.AbreICMSSimplesNac(1, 1);
    aliquotas->AppendRecord({1, 1, 2024, 3, 1.25});
    std::unique_ptr<Dataset> revenda = cadastros.AbreRevendaAtual(1, 1);
    revenda->Edit();
    revenda->FieldByName("NOME_FANTASIA").Set("Loja Centro");
    revenda->Post();
    // Browsing posts nothing, and so audits nothing.
    revenda->CheckBrowseMode();

    db->FailStatement(1);
    impressoras->Edit();
    impressoras->FieldByName("DES_IMPRESSORA").Set("Jato");
    EXPECT_THROW(impressoras->Post(), Aborted);
    impressoras->Cancel();
    impressoras->Delete();

    EXPECT_THAT(Trail(), ElementsAre("GER_IMPRESSORA|I|1-1-3", "FAT_ICMS_SIMPLES_NACIONAL|I|1-1-2024-3",
                                     "GER_REVENDA|A|1-1", "GER_IMPRESSORA|E|1-1-3"));
    EXPECT_THAT(db.Rows("select IMPRESSORA from GER_IMPRESSORA"), IsEmpty());
}

TEST_F(GeneralRegisters, AGroupsNewMenuTakesTheGroup)
{
    std::unique_ptr<Dataset> menus = cadastros.AbreGrupoMenu(4);
    menus->Append();
    menus->FieldByName("MENU").Set(197);
    menus->Post();
    EXPECT_EQ(db.Rows("select GRUPO, MENU from GER_GRUPO_MENU"), QStringList{"4|197"});
}

TEST_F(GeneralRegisters, ACallRecordsTelephoneGoesBackAsDigitsOnly)
{
    db.Run("insert into FAT_PESSOA_FISICA (CLIENTE) values (10);"
           "insert into FAT_PESSOA_JURIDICA (CLIENTE, DDD_LOCADOR, TELEFONE_LOCADOR) values (20, '11', '5555')");
    EXPECT_TRUE(cadastros.AtualizaTelefoneChamada(10, "F", "(41)", "3333-4444'; delete from FAT_CLIENTE"));
    EXPECT_TRUE(cadastros.AtualizaTelefoneChamada(20, "J", "", ""));
    EXPECT_EQ(db.Rows("select DDD_COMERCIAL, TELEFONE_COMERCIAL from FAT_PESSOA_FISICA"), QStringList{"41|33334444"});
    EXPECT_EQ(db.Rows("select DDD_LOCADOR, TELEFONE_LOCADOR from FAT_PESSOA_JURIDICA"), QStringList{"null|null"});
}

} // namespace
