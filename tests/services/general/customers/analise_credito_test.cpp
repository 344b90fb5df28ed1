#include "services/general/customers/analise_credito.h"

#include "platform/data/dataset.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/printers.h"
#include "utils/json/json.h"

using namespace testing;

namespace {

struct CreditAnalysis : Test, TestServices
{
    CreditAnalysis()
    {
        LogIn();
        aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
        server.GrantToken("abc");
    }

    bool Ask(QString& retorno, bool verifica = true)
    {
        return analise.ConsultarAnaliseCreditoJolv(1, 1, 10, 12345.6, retorno, verifica);
    }

    HttpServer server;
    TAnaliseCredito& analise = geral.AnaliseCredito();
};

TEST_F(CreditAnalysis, AsksTheBackEndOnlyWhenTheDealershipHasTheIntegration)
{
    QString retorno = "old";
    EXPECT_TRUE(Ask(retorno, false));
    EXPECT_EQ(retorno, "");
    EXPECT_TRUE(Ask(retorno));
    db.Run("insert into GER_INTEGRA_JOLV (EMPRESA, REVENDA, ATIVO) values (1, 1, 'N')");
    EXPECT_TRUE(Ask(retorno));
    EXPECT_THAT(server.requests, IsEmpty());

    db.Run("update GER_INTEGRA_JOLV set ATIVO = 'H'");
    server.Answer("/IntegracaoJolv/ConsultarAnaliseCreditoJolv", R"("Ok cliente aprovado|limite \"12.345,60\"")");
    EXPECT_TRUE(Ask(retorno));
    EXPECT_EQ(retorno, "OK CLIENTE APROVADO\rLIMITE \\12.345,60\\");
    const ReceivedRequest& pedido = server.requests.last();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.headers["authorization"], "bearer abc");
    const IJsonNode corpo = JsonParse(pedido.body);
    EXPECT_EQ(corpo.GetI("Empresa"), 1);
    EXPECT_EQ(corpo.GetI("Cliente"), 10);
    EXPECT_EQ(corpo.GetS("LimiteRequisitado"), "12.345,60");

    server.Answer("/IntegracaoJolv/ConsultarAnaliseCreditoJolv", "Recusado|sem limite");
    EXPECT_FALSE(Ask(retorno));
    EXPECT_EQ(retorno, "RECUSADO\rSEM LIMITE");
    server.Answer("/IntegracaoJolv/ConsultarAnaliseCreditoJolv", "falhou", 500);
    EXPECT_FALSE(Ask(retorno));
    EXPECT_THAT(retorno.toStdString(), StartsWith(" "));
    EXPECT_GT(retorno.size(), 1);
}

TEST_F(CreditAnalysis, QueuesACustomersLimitOnce)
{
    analise.GravaLimiteCredito(1, 1, 10, true);
    db.Run("insert into REN_PARAMETRO (EMPRESA, REVENDA, UTILIZA_PLR_API) values (1, 1, 'S')");
    analise.GravaLimiteCredito(1, 1, 0, true);
    analise.GravaLimiteCredito(1, 1, 10, false);
    EXPECT_THAT(db.Rows("select CLIENTE from REN_LIMITE_CREDITO"), IsEmpty());

    analise.GravaLimiteCredito(1, 1, 10, true);
    db.Run("update REN_LIMITE_CREDITO set DTA_ENVIO = '2024-03-01 10:00:00'");
    analise.GravaLimiteCredito(1, 1, 10, true);
    EXPECT_THAT(db.Rows("select CLIENTE, DTA_ENVIO from REN_LIMITE_CREDITO"), ElementsAre("10|null"));
}

TEST_F(CreditAnalysis, OpenReceivablesMonthByMonthAgainstTheLimit)
{
    db.Run(R"(
        insert into FAT_CLIENTE (CLIENTE, LIMITE_CREDITO, GRUPO_CLIENTE) values (10, 1000, 3);
        insert into FAT_CLIENTE (CLIENTE, GRUPO_CLIENTE) values (11, 3);
        insert into FAT_GRUPO_CLIENTE (GRUPO_CLIENTE, LIMITE_CREDITO) values (3, 5000);
        insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DTA_VENCIMENTO)
            values (1, 1, 1, '1', 10, 'CR', 300, 'EM', '2024-05-20');
        insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DTA_VENCIMENTO)
            values (1, 1, 2, '1', 10, 'CR', 200, 'PP', '2024-05-02');
        insert into FIN_TITULO_PAGAMENTO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_PAGAMENTO)
            values (1, 1, 2, '1', 10, 'CR', 50.25);
        insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DTA_VENCIMENTO)
            values (1, 1, 3, '1', 10, 'CR', 100, 'EM', '2024-04-30');
        insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DTA_VENCIMENTO)
            values (1, 1, 4, '1', 10, 'CT', 900, 'EM', '2024-04-30');
        insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO, STATUS, DTA_VENCIMENTO)
            values (1, 1, 5, '1', 11, 'CR', 70, 'EM', '2024-06-01');
    )");
    std::unique_ptr<Dataset> meses;
    EXPECT_TRUE(analise.ValorTitulosAbertoMensal(meses, 10, 0));
    const auto linhas = [&] {
        QStringList textos;
        for (const Row linha : meses->Rows())
            textos << QString("%1 %2 %3")
                          .arg(linha["MES"].AsString())
                          .arg(linha["VALOR"].AsFloat())
                          .arg(linha["SALDO"].AsFloat());
        return textos;
    };
    EXPECT_THAT(linhas(), ElementsAre("04/2024 100 900", "05/2024 449.75 550.25"));

    EXPECT_TRUE(analise.ValorTitulosAbertoMensal(meses, 10, 3));
    EXPECT_THAT(linhas(), ElementsAre("04/2024 100 4900", "05/2024 449.75 4550.25", "06/2024 70 4930"));

    EXPECT_FALSE(analise.ValorTitulosAbertoMensal(meses, 12, 0));
    EXPECT_EQ(meses->RowCount(), 0);
    EXPECT_FALSE(analise.ValorTitulosAbertoMensal(meses, 10, 4));

    // A failing database still hands back a dataset of its own, open and empty, in place of the caller's.
    for (const bool nulo : {true, false}) {
        std::unique_ptr<Dataset> anterior;
        ASSERT_TRUE(analise.ValorTitulosAbertoMensal(anterior, 10, 0));
        const Dataset* doChamador = anterior.get();
        if (nulo)
            anterior.reset();
        db->FailStatement(1);
        EXPECT_FALSE(analise.ValorTitulosAbertoMensal(anterior, 10, 0));
        ASSERT_NE(anterior, nullptr);
        EXPECT_TRUE(nulo || anterior.get() != doChamador);
        EXPECT_TRUE(anterior->Active());
        EXPECT_EQ(anterior->RowCount(), 0);
    }
}

} // namespace
