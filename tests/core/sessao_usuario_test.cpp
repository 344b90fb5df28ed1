#include "core/sessao_usuario.h"
#include "core/support/test_context.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace {

class Sessao : public testing::Test, public TestContext
{
protected:
    void Outra(int id, int usuario, const char* aplicativo, int minutosRestantes = 30)
    {
        db->Execute("insert into GER_SESSAO_USUARIO (ID, USUARIO, NOME_APLICATIVO, DTA_VALIDADE) values (?, ?, ?, ?)",
                    {id, usuario, aplicativo, conexao.Relogio().addSecs(minutosRestantes * 60)});
    }
    QStringList Sessoes() { return db.Rows("select USUARIO, NOME_APLICATIVO from GER_SESSAO_USUARIO order by ID"); }
    QStringList ValidasPorMeiaHora()
    {
        return db.Rows("select USUARIO from GER_SESSAO_USUARIO"
                       " where datediff(minute, current_timestamp, DTA_VALIDADE) between 28 and 30");
    }

    TSessaoUsuario& sessao = conexao.Sessao();
};

TEST_F(Sessao, NewSessionReplacesTheEarlierOneAndEndsWithTheConnection)
{
    EXPECT_EQ(sessao.RetornaIDSessaoUsuario(), -1);
    EXPECT_FALSE(sessao.RenovacaoLigada());
    sessao.IncluiSessaoUsuario(5);
    EXPECT_TRUE(sessao.RenovacaoLigada());
    sessao.IncluiSessaoUsuario(7);

    const QString id = QString::number(sessao.RetornaIDSessaoUsuario());
    const QString idBanco = db->Scalar("select current_connection from RDB$DATABASE").AsString();
    EXPECT_TRUE(id.startsWith(idBanco + "000"));
    EXPECT_EQ(db.Rows("select ID, USUARIO, NOME_APLICATIVO, EMPRESA, REVENDA, ID_BANCO from GER_SESSAO_USUARIO"),
              QStringList{id + "|7|core_tests|1|1|" + idBanco});
    EXPECT_EQ(ValidasPorMeiaHora(), QStringList{"7"});

    ASSERT_TRUE(conexao.IniciaTransacao());
    conexao.Fecha();
    EXPECT_EQ(Sessoes(), QStringList{});
    EXPECT_EQ(db.Rows("select EMESSAGE from GER_LOG_ERRO"), QStringList{});
}

TEST_F(Sessao, OnlyTheLastModuleTakesTheMainProgramsRow)
{
    Outra(1, 7, "ZavorGVXPrincipal");
    Outra(2, 8, "ZavorGVXPrincipal");
    Outra(3, 7, "Pecas");
    sessao.IncluiSessaoUsuario(7);
    sessao.RemoveSessaoAtiva();
    EXPECT_EQ(Sessoes(), (QStringList{"7|ZavorGVXPrincipal", "8|ZavorGVXPrincipal", "7|Pecas"}));

    db.Run("delete from GER_SESSAO_USUARIO where ID = 3");
    sessao.IncluiSessaoUsuario(7);
    sessao.RemoveSessaoAtiva();
    EXPECT_EQ(Sessoes(), QStringList{"8|ZavorGVXPrincipal"});
}

TEST_F(Sessao, FailedCountRemovesOnlyTheOwnRow)
{
    Outra(1, 7, "ZavorGVXPrincipal");
    sessao.IncluiSessaoUsuario(7);
    db->FailStatement(2);
    sessao.RemoveSessaoAtiva();
    EXPECT_EQ(Sessoes(), QStringList{"7|ZavorGVXPrincipal"});
}

TEST_F(Sessao, RenewalKeepsTheOwnRowAndPurgesOnceInTwentyMinutes)
{
    Seed();
    sessao.IncluiSessaoUsuario(7, "Comissoes");
    db.Run("update GER_SESSAO_USUARIO set DTA_VALIDADE = current_timestamp - 1");
    Outra(1, 8, "Vencida", -1);

    ASSERT_TRUE(conexao.IniciaTransacao());
    sessao.RenovaSessao();
    EXPECT_EQ(ValidasPorMeiaHora(), QStringList{});
    EXPECT_TRUE(conexao.RollbackTransacao());

    sessao.RenovaSessao();
    EXPECT_EQ(Sessoes(), QStringList{"7|Comissoes"});
    EXPECT_EQ(ValidasPorMeiaHora(), QStringList{"7"});

    Outra(1, 8, "Vencida", -1);
    sessao.RenovaSessao();
    EXPECT_EQ(Sessoes().size(), 2);
    db.Run("update GER_EMPRESA set ULTIMA_ATUALIZACAO_SESSAO = dateadd(minute, -21, current_timestamp)");
    sessao.RenovaSessao();
    EXPECT_EQ(Sessoes().size(), 1);
}

} // namespace
