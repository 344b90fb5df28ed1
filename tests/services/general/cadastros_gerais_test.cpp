#include "platform/data/dataset.h"
#include "services/general/cadastros_gerais.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct GeneralRegisters : Test, TestServices
{
    GeneralRegisters() { LogIn(); }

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

    EXPECT_THAT(AuditTrail(), ElementsAre("GER_IMPRESSORA|I|1-1-3", "FAT_ICMS_SIMPLES_NACIONAL|I|1-1-2024-3",
                                          "GER_REVENDA|A|1-1", "GER_IMPRESSORA|E|1-1-3"));
    EXPECT_THAT(db.Rows("select IMPRESSORA from GER_IMPRESSORA"), IsEmpty());
}

TEST_F(GeneralRegisters, AGroupsMenusFollowTheGroupAndANewMenuTakesIt)
{
    db.Run("insert into GER_GRUPO (GRUPO, DES_GRUPO) values (4, 'Vendas');"
           "insert into GER_GRUPO (GRUPO, DES_GRUPO) values (2, 'Caixa');"
           "insert into GER_GRUPO_MENU (GRUPO, MENU) values (2, 30);"
           "insert into GER_GRUPO_MENU (GRUPO, MENU) values (2, 10);"
           "insert into GER_GRUPO_MENU (GRUPO, MENU) values (4, 20)");
    const auto menusDe = [](Dataset& menus) {
        QStringList lista;
        for (menus.First(); !menus.Eof(); menus.Next())
            lista << menus["GRUPO"].AsString() + "/" + menus["MENU"].AsString();
        return lista;
    };
    std::unique_ptr<Dataset> grupos = cadastros.AbreGrupo();
    grupos->Close();
    // The groups open with their menus, which start on the first group.
    std::unique_ptr<Dataset> menus = cadastros.AbreGrupoMenu(*grupos);
    EXPECT_TRUE(grupos->Active());
    EXPECT_EQ(menusDe(*menus), QStringList({"2/10", "2/30"}));

    ASSERT_TRUE(grupos->Locate("GRUPO", {4}));
    EXPECT_EQ(menusDe(*menus), QStringList{"4/20"});
    menus->Append();
    menus->FieldByName("MENU").Set(197);
    menus->Post();
    EXPECT_EQ(db.Rows("select GRUPO, MENU from GER_GRUPO_MENU where GRUPO = 4 order by MENU"),
              QStringList({"4|20", "4|197"}));
    grupos->First();
    EXPECT_EQ(menusDe(*menus), QStringList({"2/10", "2/30"}));
}

TEST_F(GeneralRegisters, ACompanyDeletedIsAuditedOnceWritten)
{
    db.Run("insert into GER_EMPRESA (EMPRESA, TENANT_ID) values (7, 'locatario');"
           "insert into GER_EMPRESA (EMPRESA) values (8)");
    std::unique_ptr<Dataset> empresas = cadastros.AbreEmpresa();
    ASSERT_TRUE(empresas->Locate("EMPRESA", {7}));
    db->FailStatement(1);
    EXPECT_THROW(empresas->Delete(), Aborted);
    EXPECT_THAT(AuditTrail(), IsEmpty());
    empresas->CancelUpdates();

    ASSERT_TRUE(empresas->Locate("EMPRESA", {7}));
    empresas->Delete();
    EXPECT_THAT(AuditTrail(), ElementsAre("GER_EMPRESA|E|7"));
    EXPECT_EQ(db.Rows("select I.VALOR_ANTERIOR from GER_LOG_CADASTROS_ITENS I where I.CAMPO = 'TENANT_ID'"),
              QStringList{"locatario"});
    EXPECT_EQ(db.Rows("select EMPRESA from GER_EMPRESA where EMPRESA > 1 order by 1"), QStringList{"8"});
}

TEST_F(GeneralRegisters, TheDealershipsFollowTheCompanyAndTheCurrentCompanyStays)
{
    db.Run("insert into GER_EMPRESA (EMPRESA) values (5);"
           "insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL) values (5, 3, 'Norte');"
           "insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL) values (5, 4, 'Sul')");
    const auto names = [](Dataset& revendas) {
        QStringList nomes;
        for (revendas.First(); !revendas.Eof(); revendas.Next())
            nomes << revendas["RAZAO_SOCIAL"].AsString();
        return nomes;
    };
    std::unique_ptr<Dataset> empresas = cadastros.AbreEmpresa();
    empresas->Last();
    std::unique_ptr<Dataset> revendas = cadastros.AbreRevenda(*empresas);
    EXPECT_EQ((*empresas)["EMPRESA"].AsInteger(), 1);
    EXPECT_EQ(revendas->RecordCount(), 1);

    ASSERT_TRUE(empresas->Locate("EMPRESA", {5}));
    EXPECT_EQ(names(*revendas), QStringList({"Norte", "Sul"}));
    EXPECT_EQ(aplicacao.Empresa, 1);

    // Each reopening keeps the masks that the maintenance windows type through.
    EXPECT_THAT((QStringList{(*revendas)["CNPJ"].EditMask(), (*revendas)["HORARIO_BLOQUEIO_INI"].EditMask(),
                             (*revendas)["HORARIO_BLOQUEIO_FIM"].EditMask()}),
                ElementsAre(R"(99\.999\.999\.0000\-00;0;_)", R"(!90:00:\0\0;1;_)", R"(!90:00:\0\0;1;_)"));
}

TEST_F(GeneralRegisters, ACallRecordsTelephoneGoesBackAsDigitsOnly)
{
    db.Run("insert into FAT_PESSOA_FISICA (CLIENTE) values (10);"
           "insert into FAT_PESSOA_JURIDICA (CLIENTE, DDD_LOCADOR, TELEFONE_LOCADOR) values (20, '11', '5555')");
    EXPECT_FALSE(cadastros.AtualizaTelefoneChamada(10, "F", "41", "3333-4444'; delete from FAT_CLIENTE"));
    EXPECT_FALSE(cadastros.AtualizaTelefoneChamada(10, "F", "(41)", "33334444"));
    EXPECT_THAT(prompts.TakeTexts(), Each(Eq("O DDD e o telefone devem ter apenas números.")));
    EXPECT_EQ(db.Rows("select DDD_COMERCIAL, TELEFONE_COMERCIAL from FAT_PESSOA_FISICA"), QStringList{"null|null"});

    EXPECT_TRUE(cadastros.AtualizaTelefoneChamada(20, "J", "", ""));
    EXPECT_EQ(db.Rows("select DDD_LOCADOR, TELEFONE_LOCADOR from FAT_PESSOA_JURIDICA"), QStringList{"null|null"});

    // The call record's own post, with the option on.
    Dataset chamada{{{"CLIENTE", FieldType::Integer},
                     {"FISJUR", FieldType::Text, 1},
                     {"DDD_PESSOA", FieldType::Text, 4},
                     {"FONE_PESSOA", FieldType::Text, 12}}};
    chamada.Open();
    cadastros.AcompanhaChamada(chamada, true);
    chamada.Append();
    chamada.FieldByName("CLIENTE").Set(10);
    chamada.FieldByName("FISJUR").Set("F");
    chamada.FieldByName("DDD_PESSOA").Set("41 ");
    chamada.FieldByName("FONE_PESSOA").Set("33334444");
    EXPECT_THROW(chamada.Post(), Error);
    chamada.FieldByName("DDD_PESSOA").Set("41");
    chamada.Post();
    EXPECT_EQ(db.Rows("select DDD_COMERCIAL, TELEFONE_COMERCIAL from FAT_PESSOA_FISICA"), QStringList{"41|33334444"});
}

} // namespace
