#include "services/general/direitos.h"

#include "platform/data/dataset.h"
#include "services/general/catalogo_menus.h"
#include "services/general/transacoes_permitidas.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct Rights : Test, TestServices
{
    TDireitos& rights = geral.Direitos();
    ScriptedPrompts prompts;
};

TEST_F(Rights, FunctionsAreReadOncePerUser)
{
    Grant(0, {1});
    Grant(5, {197});
    Grant(7, {339});
    const qint64 before = db->StatementCount();

    // User 0 holds every right once the cache is theirs, so asking about another user reads again.
    EXPECT_TRUE(rights.PermissaoFuncao(0, 197));
    EXPECT_TRUE(rights.PermissaoFuncao(0, 339));
    EXPECT_TRUE(rights.PermissaoFuncao(5, 197));
    EXPECT_FALSE(rights.PermissaoFuncao(5, 339));
    EXPECT_TRUE(rights.PermissaoFuncao(0, 197));
    EXPECT_FALSE(rights.PermissaoFuncao(7, 197));
    EXPECT_EQ(db->StatementCount() - before, 4);

    Grant(7, {197});
    EXPECT_FALSE(rights.PermissaoFuncao(7, 197));
    EXPECT_TRUE(rights.PermissaoFuncaoAtual(7, 197));
}

TEST_F(Rights, AFailedReadNeverLendsAnotherUsersRights)
{
    Grant(5, {197});
    EXPECT_TRUE(rights.PermissaoFuncao(5, 197));
    db->FailStatement(1);
    EXPECT_THROW(rights.PermissaoFuncao(7, 197), DatabaseError);
    EXPECT_FALSE(rights.PermissaoFuncao(7, 197));
}

TEST_F(Rights, BothMenuQuestionsFollowTheCurrentUser)
{
    db.Run("insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA) values (5, 100, 1, 2);"
           "insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA) values (7, 200, 1, 1)");
    aplicacao.Usuario = 5;
    // Read even while the user has no group and may open every menu.
    const qint64 before = db->StatementCount();
    EXPECT_TRUE(rights.PermissaoMenu(200));
    EXPECT_EQ(db->StatementCount() - before, 1);

    aplicacao.DadosUsuario.GrupoUsu = 3;
    EXPECT_FALSE(rights.PermissaoMenu(200));
    EXPECT_TRUE(rights.PermissaoMenu(10000));
    EXPECT_TRUE(rights.PermissaoMenu(100, 1, 2));
    EXPECT_FALSE(rights.PermissaoMenu(100, 1, 1));

    aplicacao.Usuario = 7;
    EXPECT_TRUE(rights.PermissaoMenu(200));
    EXPECT_FALSE(rights.PermissaoMenu(100, 1, 2));
}

TEST_F(Rights, OwnFinancialOriginsRestrictAUserWithoutTheFunction)
{
    db.Run("insert into FIN_USUARIO_ORIGEM values (5, 1)");
    Grant(5, {270});
    EXPECT_TRUE(rights.ValidaFuncao(5, 271));
    EXPECT_FALSE(rights.ValidaFuncao(5, 270));
    EXPECT_FALSE(rights.ValidaFuncao(7, 271));
    db->FailStatement(2);
    EXPECT_THROW(rights.ValidaFuncao(5, 271), DatabaseError);
}

TEST_F(Rights, TitlesByKindOfDocument)
{
    Grant(5, {1004, 1005, 996});
    const struct
    {
        const char* name;
        TAlteracaoTitulo change;
        bool permitted;
    } cases[] = {
        {"held", {"CR", "R", false, true, false, 5}, true},
        {"lower case is still checked", {"cp", "P", true, true, false, 5}, false},
        {"advance payable", {"AD", "P", false, true, false, 5}, true},
        {"advance receivable", {"AD", "R", true, true, false, 5}, false},
        {"advance of no side", {"AD", "X", true, true, false, 5}, false},
        {"the other dealership prevails", {"CR", "R", true, true, true, 5}, false},
        {"held in the other dealership", {"CH", "R", false, false, true, 5}, true},
        {"user without such rights", {"CP", "P", true, true, false, 7}, true},
        {"kind without rights", {"DP", "P", true, true, false, 5}, true},
    };
    for (const auto& row : cases)
        EXPECT_EQ(rights.PermiteAlterarPorTipoDocumento(row.change).permitida, row.permitted) << row.name;

    const TPermissaoTitulo refused = rights.PermiteAlterarPorTipoDocumento({"CR", "R", true, false, true, 5});
    EXPECT_TRUE(refused.existemFuncoesComplementares);
    EXPECT_EQ(refused.mensagem.toStdString(),
              "Não é possível prosseguir! Alteração do Título depende de permissão da função: \r\n"
              "[0999] MANUTENÇÃO EM OUTRA REVENDA DE TÍTULOS DO TIPO CR -> CONTAS A RECEBER\r\n\r\n"
              "Caso o Título tenha sido criado de forma indesejada, cancele este Título e refaça o processo.");

    db->FailStatement(1);
    EXPECT_FALSE(rights.PermiteAlterarPorTipoDocumento({"CP", "P", true, true, false, 7}).permitida);
}

TEST_F(Rights, InvoiceTransactionsOfTheUserOrElseOfTheGroup)
{
    db.Run(R"(
        insert into GER_GRUPO (GRUPO, TRANSACOES_EMITIR_NOTA) values (3, 'X''9');
        insert into GER_USUARIO (USUARIO, GRUPO, TRANSACOES_EMITIR_NOTA) values (5, 3, ' V01  V02');
        insert into GER_USUARIO (USUARIO, GRUPO, TRANSACOES_EMITIR_NOTA) values (6, 3, ' ');
        insert into GER_USUARIO (USUARIO, GRUPO) values (7, 0);
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO) values ('X09', 'REMESSA');
    )");
    const TTransacoesPermitidas& transactions = geral.Transacoes();
    EXPECT_EQ(transactions.TransacoesPermitidasGrupoUsuario(5, "T.TIPO", true), " and T.TIPO in ('V01','V02')");
    EXPECT_EQ(transactions.TransacoesPermitidasGrupoUsuario(6, "TIPO", false), " TIPO in ('X''9')");
    EXPECT_EQ(transactions.TransacoesPermitidasGrupoUsuario(7, "TIPO", true), "");

    EXPECT_TRUE(transactions.ValidaTransacaoGrupoUsuario(5, "V02 V01", true));
    EXPECT_TRUE(transactions.ValidaTransacaoGrupoUsuario(7, "X09", true));
    EXPECT_FALSE(transactions.ValidaTransacaoGrupoUsuario(5, "V0", false));
    EXPECT_FALSE(transactions.ValidaTransacaoGrupoUsuario(5, "V01 X09", true, "Nota 1"));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Usuário não possui permissão para utilização da transação 'X09 - REMESSA'!\r\rNota 1"));
}

TEST_F(Rights, AMenuInUseIsNeitherDeactivatedNorDeleted)
{
    db.Run(R"(
        insert into GER_MENU (MENU, ATIVO) values (1, 'S');
        insert into GER_MENU (MENU, MENU_PAI, ATIVO) values (2, 1, 'S');
        insert into GER_MENU (MENU, ATIVO) values (3, 'S');
        insert into GER_MENU (MENU, ATIVO) values (4, 'S');
        insert into GER_GRUPO_MENU (GRUPO, MENU) values (9, 2);
        insert into GER_USUARIO_MENU (USUARIO, MENU, EMPRESA, REVENDA) values (5, 3, 1, 1);
    )");
    const auto menus = geral.Menus().AbreCatalogo();
    menus->Edit();
    (*menus)["ATIVO"].Set("N");
    EXPECT_THROW(menus->Post(), Aborted);
    for (; (*menus)["MENU"].AsInteger() < 4; menus->Next())
        EXPECT_THROW(menus->Delete(), Aborted);
    menus->Delete();

    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Este item de menu possui [1] sub-menus. Impossível Desativá-lo",
                            "Este item de menu possui [1] sub-menus. Impossível excluir.",
                            "Este item de menu está liberado para [1] Grupos de Usuários. Impossível excluir.",
                            "Este item de menu está liberado para [1] Usuários. Impossível excluir."));
    EXPECT_THAT(db.Rows("select MENU, ATIVO from GER_MENU order by 1"), ElementsAre("1|S", "2|S", "3|S"));
    EXPECT_THAT(db.Rows("select TABELA, TIPO_ALTERACAO from GER_LOG_CADASTROS"), ElementsAre("GER_MENU|E"));

    geral.Menus().GravaLogAcessoMenu(3);
    EXPECT_THAT(db.Rows("select MENU from GER_LOG_ACESSO_MENU"), ElementsAre("3"));
}

TEST_F(Rights, TheMenuCatalogueFindsARowByItsMenuUnlessSwitchedToAllItsValues)
{
    db.Run("insert into GER_MENU (MENU, ATIVO) values (1, 'S')");
    QStringList onde;
    db->SetTrace([&](const QString& sql) {
        if (sql.startsWith("update GER_MENU"))
            onde << sql.section(" where ", 1).remove(' ');
    });
    const auto muda = [](Dataset& menus, const char* tipo) {
        menus.Edit();
        menus["TIPO_TELA"].Set(tipo);
        menus.Post();
    };
    const auto porMenu = geral.Menus().AbreCatalogo();
    muda(*porMenu, "M");
    geral.Menus().SetsdsMenuAfterOpen(true);
    const auto porTudo = geral.Menus().AbreCatalogo();
    muda(*porTudo, "C");
    // Reopened, the first catalogue takes the switch too; switched back, it is keyed again.
    porMenu->Close();
    porMenu->Open();
    muda(*porMenu, "N");
    geral.Menus().SetsdsMenuAfterOpen(false);
    porMenu->Close();
    porMenu->Open();
    muda(*porMenu, "M");
    db->SetTrace({});

    ASSERT_EQ(onde.size(), 4);
    EXPECT_EQ(onde[0], "MENU=?");
    EXPECT_THAT(onde[1].toStdString(), AllOf(HasSubstr("MENU=?"), HasSubstr("ATIVO=?")));
    EXPECT_THAT(onde[2].toStdString(), HasSubstr("ATIVO=?"));
    EXPECT_EQ(onde[3], "MENU=?");
    EXPECT_THAT(db.Rows("select MENU, TIPO_TELA from GER_MENU"), ElementsAre("1|M"));
}

} // namespace
