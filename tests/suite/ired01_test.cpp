#include "suite/ired01.h"

#include "core/support/test_context.h"

namespace {

TEST(RescueUser, TheUserWhenTheySellInTheDealershipElseItsReturnUser)
{
    TestContext context;
    context.Seed();
    context.db.Run("insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO) values (1, 1, 3, 31);"
                   "insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO) values (1, 2, 4, 32);"
                   "insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, ATIVO) values (1, 1, 5, 33, 'N');"
                   "insert into GER_REVENDA (EMPRESA, REVENDA) values (1, 2);"
                   "update GER_REVENDA set USUARIO_RETORNO = 9 where EMPRESA = 1 and REVENDA = 1");
    ZIRED01 library;
    library.DLL_AtualizaTAplicacao(context.conexao);
    struct Caso
    {
        const char* nome;
        int revenda;
        int usuario;
        int esperado;
    };
    const Caso casos[] = {
        {"a seller of the dealership", 1, 31, 31}, {"a seller of another dealership", 1, 32, 9},
        {"a seller no longer active", 1, 33, 9},   {"a dealership without a return user", 2, 31, 0},
        {"an unknown dealership", 7, 31, 0},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(library.DLL_BuscaUsuarioResgateCRM01(1, caso.revenda, caso.usuario), caso.esperado) << caso.nome;
}

} // namespace
