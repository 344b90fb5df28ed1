#include "core/carga_contexto.h"
#include "core/icone_marca.h"
#include "core/support/test_context.h"
#include "support/printers.h"

#include <QTimer>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// An application that has every maker's icon.
struct IconeRoteirizado : IconeAplicacao
{
    bool Mostra(const QString& recurso) override
    {
        mostrados << recurso;
        return std::exchange(atual, recurso) != recurso;
    }
    QString atual;
    QStringList mostrados;
    Override emUso{*this};
};

TEST(IconeDaMarca, FollowsTheBrandOfABrandedInstallation)
{
    TestContext contexto;
    contexto.Seed();
    TAplicacao& aplicacao = contexto.aplicacao;
    aplicacao.DadosRevenda.Marca = "MITS";
    EXPECT_EQ(IconeDaMarca(aplicacao), "IconWKorvan");

    aplicacao.Exibicao.MostrarParametrosHPE = true;
    EXPECT_EQ(IconeDaMarca(aplicacao), "IconMIT");
    contexto.conexao.Banco().Execute("update GER_REVENDA set REVENDA_VENDE_OUTRA_MARCA = 'S'");
    EXPECT_EQ(IconeDaMarca(aplicacao), "IconHPE");
}

TEST(IconeMarca, OnlyAMakersInstallationPutsItsIconBackForAWhile)
{
    IconeRoteirizado icones;
    TestContext contexto;
    contexto.Seed();
    TAplicacao& aplicacao = contexto.aplicacao;
    EXPECT_EQ(aplicacao.IconeMarca().Timer(), nullptr);

    aplicacao.Exibicao.MostrarParametrosHPE = true;
    aplicacao.DadosRevenda.Marca = "MITS";
    TIconeMarca icone(aplicacao);
    const QTimer& timer = *icone.Timer();
    EXPECT_EQ(timer.interval(), 2000);
    EXPECT_FALSE(timer.isActive());

    icone.KorvanVWGravado();
    EXPECT_TRUE(timer.isActive());
    icone.AtualizaIcone();
    EXPECT_THAT(icones.mostrados, ElementsAre("IconMIT"));
    EXPECT_EQ(icone.ContIcone(), 0);
    for (int tick = 1; tick <= 30; ++tick)
        icone.AtualizaIcone();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(icone.ContIcone(), 30);
    icone.AtualizaIcone();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(icone.ContIcone(), 0);

    // Storing the brand again starts it afresh; a program that may not change its icon lets it tick idle.
    aplicacao.Exibicao.PodeAtualizarIcone = false;
    icone.KorvanVWGravado();
    icone.AtualizaIcone();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(icone.ContIcone(), 0);
    EXPECT_EQ(icones.mostrados.size(), 32);
}

TEST(IconeMarca, AVolkswagenInstallationShowsTheGroupsIconAsTheDealershipLoads)
{
    IconeRoteirizado icones;
    TestContext contexto;
    contexto.Seed();
    TAplicacao& aplicacao = contexto.aplicacao;
    aplicacao.Exibicao.MostrarParametrosVW = true;
    for (const char* marca : {"AUDI", "VW", "FORD"}) {
        contexto.conexao.Banco().Execute("update GER_REVENDA set MARCA = ?, TIPO_MARCA = 'A'", {marca});
        ASSERT_TRUE(aplicacao.Carga().BuscaDadosRevenda(false));
    }
    EXPECT_THAT(icones.mostrados, ElementsAre("IconWAudi", "IconVW", "IconWKorvan"));
}

} // namespace
