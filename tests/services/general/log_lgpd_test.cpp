#include "platform/clock.h"
#include "services/general/log_lgpd.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/seams.h"
#include "utils/json/json.h"

using namespace testing;

namespace {

struct LgpdLog : Test, TestServices
{
    LgpdLog()
    {
        LogIn();
        aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
        server.GrantToken("abc");
        server.Answer("/GerLogLgpd/Gravar", "");
    }

    TRegistroLgpd Registro(const QString& processo, const QString& dados = {}) const
    {
        return {.empresa = 1,
                .revenda = 2,
                .usuario = 3,
                .cliente = 4711,
                .processo = processo,
                .tipoDeInformacao = "Cadastro",
                .instituicao = "Banco X",
                .cnpj = "11.222.333/0001-81",
                .jsonDadosEnviados = dados};
    }

    QList<ReceivedRequest> Posts() const
    {
        QList<ReceivedRequest> posts = server.requests;
        posts.removeIf([](const ReceivedRequest& pedido) { return pedido.path != "/GerLogLgpd/Gravar"; });
        return posts;
    }

    HttpServer server;
    FixedClock clock{QDateTime({2024, 3, 5}, {9, 7, 3})};
    TLogLgpd& log = geral.LogLgpd();
};

TEST_F(LgpdLog, SendsEachKeyAsOneBatchInTheOrderAddedAndThenForgetsIt)
{
    const QString dados = TLogLgpd::MontaDadosEnviadosLgpd({.Nome = "Ana",
                                                            .Endereco = "Rua A, 1",
                                                            .Cidade = "Curitiba",
                                                            .Bairro = "Centro",
                                                            .UF = "PR",
                                                            .Cep = "80000-000",
                                                            .Telefone = "41 3333-4444"});
    log.CriaLogLgpd(7);
    log.CriaLogLgpd(8);
    log.AdicionaLogLgpd(7, Registro("Proposta", dados));
    log.AdicionaLogLgpd(7, Registro("Contrato", "{não é json"));
    log.AdicionaLogLgpd(9, Registro("Outro"));

    EXPECT_TRUE(log.EnviaLogLgpd(7));
    ASSERT_THAT(Posts(), SizeIs(1));
    const IJsonNode corpo = JsonParse(QString::fromUtf8(Posts()[0].body));
    const IJsonNode filtro = corpo.AsObject()->GetO("Filtro");
    ASSERT_EQ(filtro.AsArray()->Length(), 2);
    const IJsonNode primeiro = filtro.AsArray()->GetO(0);
    const IJsonNode capa = primeiro.AsObject()->GetO("Capa");
    EXPECT_EQ(capa.AsObject()->GetO("Processo").AsString(), "Proposta");
    EXPECT_EQ(capa.AsObject()->GetO("DataEnvio").AsString(), "2024-03-05 09:07:03");
    EXPECT_EQ(capa.AsObject()->GetO("Cliente").AsJSon(), "4711");
    EXPECT_EQ(capa.AsObject()->GetO("Sequencia").AsJSon(), "0");
    const IJsonNode item = primeiro.AsObject()->GetO("Item");
    EXPECT_EQ(item.AsObject()->GetO("Instituicao").AsString(), "Banco X");
    ASSERT_EQ(item.AsObject()->GetO("DadosEnviados").AsArray()->Length(), 1);
    EXPECT_EQ(item.AsObject()->GetO("DadosEnviados").AsArray()->GetO(0).AsObject()->GetO("Cep").AsString(),
              "80000-000");
    const IJsonNode segundo = filtro.AsArray()->GetO(1);
    EXPECT_EQ(segundo.AsObject()->GetO("Item").AsObject()->GetO("DadosEnviados").AsJSon(), "[]");
    EXPECT_EQ(Posts()[0].headers["authorization"], "bearer abc");

    EXPECT_EQ(log.Log(7), nullptr);
    ASSERT_NE(log.Log(9), nullptr);
    EXPECT_EQ(log.Log(9)->Filtro.size(), 1U);
}

TEST_F(LgpdLog, AnEmptyOrFailedBatchAnswersFalseAndIsDroppedAllTheSame)
{
    log.CriaLogLgpd(1);
    log.CriaLogLgpd(1);
    EXPECT_FALSE(log.EnviaLogLgpd(1));
    EXPECT_FALSE(log.EnviaLogLgpd(1));
    EXPECT_THAT(Posts(), IsEmpty());

    // Sending the last key drops the whole log: records are kept again only once one is created.
    log.AdicionaLogLgpd(2, Registro("Perdido"));
    EXPECT_EQ(log.Log(2), nullptr);

    server.Answer("/GerLogLgpd/Gravar", "erro", 500);
    log.CriaLogLgpd(3);
    log.AdicionaLogLgpd(3, Registro("Falha"));
    EXPECT_FALSE(log.EnviaLogLgpd(3));
    EXPECT_THAT(Posts(), SizeIs(1));
    EXPECT_EQ(log.Log(3), nullptr);
}

TEST_F(LgpdLog, FindsTheCustomerByCpfOrAnswersZero)
{
    server.Answer("/GerLogLgpd/BuscaCodCliente/123.456", "42");
    EXPECT_EQ(log.BuscaCodCliente("123.456"), 42);
    server.Answer("/GerLogLgpd/BuscaCodCliente/1%2F2", "abc");
    EXPECT_EQ(log.BuscaCodCliente("1/2"), 0);
    EXPECT_EQ(log.BuscaCodCliente("999"), 0);
}

} // namespace
