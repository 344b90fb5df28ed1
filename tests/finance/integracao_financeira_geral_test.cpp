// The general module's financial integration: not available until start-up puts the financial module in place, and
// then a run over the caller's connection that writes the note's titles.

#include "finance/integracao_financeira_geral.h"

#include "fixture.h"
#include "services/support/test_services.h"

#include <gtest/gtest.h>

namespace {

class IntegracaoFinanceiraGeral : public ::testing::Test, public TestServices
{
protected:
    void SetUp() override
    {
        db.Run(VendaAVista);
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
    }

    bool Integra()
    {
        return geral.IntegracaoFinanceira().IntegraFinanceiro(
            db, {.empresa = 1, .revenda = 1, .fatOperacao = 500, .dataProcessamento = QDate(2024, 3, 11)},
            mensagens.callback);
    }

    TMensagens mensagens;
};

TEST_F(IntegracaoFinanceiraGeral, WithoutTheFinancialModuleNothingIsWritten)
{
    EXPECT_FALSE(Integra());
    EXPECT_EQ(mensagens.recebidas,
              QStringList({"mtError#$#A integração financeira não está disponível nesta instalação."}));
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO"), QStringList({"0"}));
}

TEST_F(IntegracaoFinanceiraGeral, TheFinancialModuleWritesTheNotesTitles)
{
    TIntegracaoFinanceiraModulo integracao{conexao};
    TIntegracaoFinanceira::Override emUso{integracao};
    {
        Transaction desfeita(db);
        ASSERT_TRUE(Integra()) << mensagens.recebidas.join("\n").toStdString();
        EXPECT_EQ(db.Rows("select PAGAR_RECEBER, VAL_TITULO, CAIXA, OPERACAO from FIN_TITULO"),
                  QStringList({"R|250|2|900"}));
    }
    EXPECT_EQ(db.Rows("select count(*) from FIN_TITULO"), QStringList({"0"}));
}

} // namespace
