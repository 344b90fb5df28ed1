#include "finance/integracao_contabil_server.h"
#include "support/printers.h"
#include "support/test_database.h"
#include "utils/message_callback.h"

#include <gtest/gtest.h>

namespace {

/// An accounting library that refuses every posting.
struct TContabilidadeRecusa : ZGIntegracaoContabil01
{
    bool DLL_LancaContabilidade(Database&, const TLancamentoContabil&) override { return false; }
};

TEST(IntegracaoContabil, APostingWithoutADateTakesTheZeroDateAndAFailureIsSaid)
{
    TestDatabase db;
    QStringList recebidas;
    const TMessageCallback mensagens{[&](const IJsonNode& mensagem) -> IJsonNode {
        recebidas << mensagem.AsString();
        return false;
    }};
    EXPECT_TRUE(TdmIntegracaoContabilServer::LancaContabilidade(
        db, {.tipo = "L", .empresa = 1, .revenda = 1, .documento = 900, .operacao = 900}, mensagens));
    EXPECT_TRUE(TdmIntegracaoContabilServer::LancaContabilidade(
        db, {.tipo = "P", .empresa = 1, .revenda = 1, .operacao = 901, .dataLancamento = QDate(2024, 3, 11)},
        mensagens));
    EXPECT_EQ(db.Rows("select TIPO, OPERACAO, DTA_LANCAMENTO from CTB_LANCAMENTO_INTEGRACAO order by OPERACAO"),
              QStringList({"L|900|30/12/1899", "P|901|11/03/2024"}));
    EXPECT_TRUE(recebidas.isEmpty());

    TContabilidadeRecusa recusa;
    const ZGIntegracaoContabil01::Override trocada(recusa);
    EXPECT_FALSE(
        TdmIntegracaoContabilServer::LancaContabilidade(db, {.tipo = "L", .empresa = 1, .operacao = 902}, mensagens));
    EXPECT_EQ(recebidas, QStringList({"mtError#$#A contabilidade recusou o lançamento L da operação 902."}));
}

} // namespace
