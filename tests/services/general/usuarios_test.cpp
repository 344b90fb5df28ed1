#include "services/general/usuarios.h"

#include "services/general/senhas.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct Users : Test, TestServices
{
    Users() { LogIn(); }

    TUsuarios& users = geral.Usuarios();
    TSenhas& passwords = geral.Senhas();
    ScriptedPrompts prompts;
};

TEST_F(Users, TheLoginMarksTheWorkstationAndFindsTheUsersPlace)
{
    db.Run(R"(
        update GER_USUARIO set RAMAL_TELEFONICO = '21', NRO_DIGITACAO_SENHA_ERRADA = 2,
            PER_MARGEM_MIN_RENT_ATACADO = 4, PER_MARGEM_MIN_RENT_VAREJO = 9;
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, DEPARTAMENTO) values (1, 2, 99, 1, 98);
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, DEPARTAMENTO) values (1, 1, 30, 1, 300);
        insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, MODALIDADE) values (1, 1, 300, 'A');
        insert into OFI_MECANICO (EMPRESA, REVENDA, MECANICO, USUARIO) values (1, 1, 8, 1);
    )");
    aplicacao.Execucao.IP = "10.0.0.7";
    geral.AtualizaVarLogin();

    const TDadosUsuario& user = aplicacao.DadosUsuario;
    EXPECT_EQ(std::tie(user.RamalUsuario, user.VendedorUsuario, user.DepartamentoUsuario, user.Modalidade,
                       user.MecanicoUsuario, aplicacao.DadosRevenda.TipoMarca),
              std::tuple("21", 30, 300, "A", 8, "A"));
    EXPECT_THAT(db.Rows("select IP, NRO_DIGITACAO_SENHA_ERRADA from GER_USUARIO"), ElementsAre("10.0.0.7|null"));

    EXPECT_EQ(users.BuscaVendedorPorUsuario(1, 2, 1).departamento, 98);
    EXPECT_EQ(users.BuscaVendedorPorUsuario(1, 3, 1).vendedor, 0);
    EXPECT_EQ(users.BuscaUsuarioPorVendedor(1, 1, 30), 1);
    EXPECT_EQ(users.RentabilidadeMinUsuarioDepartamento(1, 300), 4);
    EXPECT_EQ(users.RentabilidadeMinUsuarioDepartamento(1, 301), 9);
    EXPECT_THROW(users.BuscaUsuarioAprovacao({}), ConversionError);
}

TEST_F(Users, APasswordMatchesInAnyCaseButNeverWhenThereIsNone)
{
    db.Run("insert into GER_USUARIO (USUARIO) values (2)");
    EXPECT_TRUE(users.ValidaSenhaUsuario(1, QString(SeededPassword).toLower()));
    EXPECT_FALSE(users.ValidaSenhaUsuario(1, "outra"));
    EXPECT_FALSE(users.ValidaSenhaUsuario(2, ""));
    EXPECT_FALSE(users.ValidaSenhaUsuario(3, ""));
}

TEST_F(Users, WrongPasswordsAreCountedByDayUntilTheyBlock)
{
    const QString state = "select NRO_DIGITACAO_SENHA_ERRADA, BLOQUEADO, IP_BLOQUEIO from GER_USUARIO";
    aplicacao.Execucao.IP = "10.0.0.7";
    EXPECT_TRUE(passwords.GravaSenhaErrada(1, 2, false));
    EXPECT_TRUE(passwords.GravaSenhaErrada(1, 2, true));
    aplicacao.DataProcessamento = aplicacao.DataProcessamento.addDays(1);
    EXPECT_TRUE(passwords.GravaSenhaErrada(1, 2, true));
    EXPECT_THAT(db.Rows(state), ElementsAre("1|N|null"));
    EXPECT_FALSE(passwords.GravaSenhaErrada(1, 2, true));
    EXPECT_THAT(db.Rows(state), ElementsAre("2|S|10.0.0.7"));

    const QString oneLeft =
        "Usuário ou senha inválida.\r\nUsuário ainda possui [1] tentativas antes do bloqueio do sistema.";
    EXPECT_THAT(
        prompts.TakeTexts(),
        ElementsAre("Usuário ou senha inválida.", oneLeft, oneLeft,
                    "Usuário ou senha inválida.\r\nUsuário ultrapassou o limite diário de [2] senhas erradas e"
                    " será bloqueado. \r\nFavor entrar em contato com o Administrador do Sistema para desbloqueio."));

    passwords.InicializaContagemSenha(1);
    EXPECT_THAT(db.Rows(state), ElementsAre("null|S|10.0.0.7"));
}

TEST_F(Users, OnlyTheNewestPasswordsMayNotBeRepeated)
{
    for (const char* password : {"a", "b'", "c"}) {
        aplicacao.DataProcessamento = aplicacao.DataProcessamento.addDays(1);
        ASSERT_TRUE(passwords.GravaHistoricoSenha(1, password));
    }
    EXPECT_FALSE(passwords.VerificaUltimasSenhas(1, 2, "b'"));
    EXPECT_TRUE(passwords.VerificaUltimasSenhas(1, 2, "a"));
    EXPECT_FALSE(passwords.VerificaUltimasSenhas(1, 9, "a"));
    EXPECT_TRUE(passwords.VerificaUltimasSenhas(1, 0, "c"));
    EXPECT_TRUE(passwords.VerificaUltimasSenhas(2, 9, "c"));
}

} // namespace
