#include "suite/integracao_contabil01.h"
#include "support/printers.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

TEST(IntegracaoContabil, TheMostSpecificCrossReferenceWins)
{
    TestDatabase db;
    db.Run(
        "insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, REVENDA_REFCRUZADA, REFCRUZADA) values (1, 1, 1, 5);"
        " insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, TIPO_TITULO, REVENDA_REFCRUZADA, REFCRUZADA)"
        " values (1, 1, 'CX', 1, 12);"
        " insert into CTB_REFCRUZADA_INTEGRACAO (EMPRESA, REVENDA, CAIXA, TIPO_TITULO, TIPO_MOVIMENTO,"
        " REVENDA_REFCRUZADA, REFCRUZADA) values (1, 1, 2, 'CX', 'LC', 3, 14)");
    ZGIntegracaoContabil01 biblioteca;
    const auto busca = [&](int revenda, int caixa, const char* tipo, const char* movimento) {
        const TRefCruzada referencia = biblioteca.DLL_BuscaRefCruzada(
            db, {.empresa = 1, .revenda = revenda, .caixa = caixa, .tipoTitulo = tipo, .tipoMovimento = movimento});
        return QString("%1/%2").arg(referencia.revenda).arg(referencia.refCruzada);
    };
    EXPECT_EQ(busca(1, 2, "CX", "LC"), "3/14");
    EXPECT_EQ(busca(1, 3, "CX", "LC"), "1/12");
    EXPECT_EQ(busca(1, 2, "CR", "LC"), "1/5");
    EXPECT_EQ(busca(2, 2, "CX", "LC"), "0/-1");
    EXPECT_FALSE(biblioteca.DLL_BuscaRefCruzada(db, {.empresa = 2}).Encontrada());
}

TEST(IntegracaoContabil, APostingBelongsToTheCallersTransaction)
{
    TestDatabase db;
    ZGIntegracaoContabil01 biblioteca;
    const TLancamentoContabil lancamento{
        .tipo = "L", .empresa = 1, .revenda = 1, .documento = 900, .operacao = 900, .usuario = 3, .titulo = "7"};
    {
        Transaction desfeita(db);
        EXPECT_TRUE(biblioteca.DLL_LancaContabilidade(db, lancamento));
    }
    EXPECT_TRUE(db.Rows("select * from CTB_LANCAMENTO_INTEGRACAO").isEmpty());
    EXPECT_TRUE(biblioteca.DLL_LancaContabilidade(db, lancamento));
    EXPECT_EQ(db.Rows("select TIPO, DOCUMENTO, OPERACAO, USUARIO, DTA_LANCAMENTO, TITULO, DUPLICATA, REFCRUZADA,"
                      " SITUACAO from CTB_LANCAMENTO_INTEGRACAO"),
              QStringList({"L|900|900|3|null|7|null|0|P"}));
    db->FailStatement(1);
    EXPECT_FALSE(biblioteca.DLL_LancaContabilidade(db, lancamento));
}

} // namespace
