#include "core/icone_marca.h"
#include "core/support/test_context.h"
#include "support/printers.h"

#include <gmock/gmock.h>

TEST(IconeDaMarca, FollowsTheBrandOnlyInABrandedInstallation)
{
    TestContext contexto;
    contexto.Seed();
    TAplicacao& aplicacao = contexto.aplicacao;
    aplicacao.DadosRevenda.Marca = "MITS";
    EXPECT_EQ(IconeDaMarca(aplicacao), "");

    aplicacao.Exibicao.MostrarParametrosHPE = true;
    EXPECT_EQ(IconeDaMarca(aplicacao), "IconMIT");
    contexto.conexao.Banco().Execute("update GER_REVENDA set REVENDA_VENDE_OUTRA_MARCA = 'S'");
    EXPECT_EQ(IconeDaMarca(aplicacao), "IconHPE");
}
