// The payment hub against a stand-in on the loopback: what each call sends, what it answers, and the day's trace.

#include "platform/files.h"
#include "services/functions/integrations/hub_pagamento.h"
#include "services/functions/integrations/servicos_externos.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/seams.h"
#include "support/test_tls.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace testing;

namespace {

struct HubPagamento : Test, TestServices
{
    HubPagamento()
    {
        LogIn();
        aplicacao.Instalacao.URLCarrinhoFenlor = "https://loja.exemplo";
        Configura(server);
        db.Run(R"(
            insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, DDD_CELULAR, CELULAR, DTA_CADASTRO, ENDERECO_COBRANCA,
                CEP_ENTREGA, LOGRADOURO_ENTREGA, MUNICIPIO_ENTREGA, UF_ENTREGA) values
                (900, ' Ana "Lu" ', 'F', 51, 999998888, '2020-05-04', 1, '90000000', 'Rua A, 1', 'Porto Alegre', 'RS');
            insert into FAT_PESSOA_FISICA (CLIENTE, CPF, DTA_NASC) values (900, 1234567890, '1990-01-02');
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 55, 900);
        )");
        QFile::remove(hub.ArquivoLogFenlor());
    }
    ~HubPagamento() override { QFile::remove(hub.ArquivoLogFenlor()); }

    void Configura(const HttpServer& servidor)
    {
        db.Run(QString("update GER_REVENDA set USA_FENLOR = 'S', USR_FENLOR = 'cliente', PWD_FENLOR = 'segredo',"
                       " URL_CREDENCIAL_FENLOR = '%1', URL_ENVIO_PAGTO_FENLOR = '%2', URL_BUSCA_PAGTO_FENLOR = '%3'"
                       " where EMPRESA = 1 and REVENDA = 1")
                   .arg(servidor.Url("/token"), servidor.Url("/orders"), servidor.Url("/api/orders/checkout")));
    }

    QString Log() const { return QString::fromUtf8(ReadFile(hub.ArquivoLogFenlor())); }

    TPreCheckoutFenlor Pedido() const
    {
        return {
            .Empresa = 1,
            .Revenda = 1,
            .NroOs = 55,
            .Token = "tok-123",
            .EmailCliente = " ana@x.com ",
            .ValTotal = 150.5,
            .ValDesconto = 10,
            .Pagamentos = {{.PARCELA = 2, .VALOR = 75.25}},
            .Itens =
                {{.COD_ITEM = "P1", .DES_ITEM = "Filtro \"A\"", .QTDE = 1, .VAL_UNITARIO = 150.5, .VAL_TOTAL = 150.5}},
            .Tipo = "B"};
    }

    FixedClock relogio{QDateTime(QDate(2026, 2, 3), QTime(9, 8, 7))};
    HttpServer server;
    TPagamentoFenlor& hub = funcoes.Fenlor();
};

TEST_F(HubPagamento, IsUsedOnlyWhenFullyConfigured)
{
    EXPECT_TRUE(hub.UtilizaFenlor(1, 1));
    aplicacao.Empresa = 1;
    aplicacao.Revenda = 1;
    EXPECT_TRUE(funcoes.UtilizaFenlor());
    aplicacao.Revenda = 9;
    EXPECT_FALSE(funcoes.UtilizaFenlor());
    aplicacao.Revenda = 1;
    db.Run("update GER_REVENDA set URL_BUSCA_PAGTO_FENLOR = '' where EMPRESA = 1 and REVENDA = 1");
    EXPECT_FALSE(hub.UtilizaFenlor(1, 1));
    EXPECT_FALSE(hub.UtilizaFenlor(1, 9));
    // Without its row a dealership has no credentials: nothing is sent.
    EXPECT_THROW(hub.BuscaPagamentoFenLor(1, 9, "t", "x"), Error);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(HubPagamento, AsksForATokenWithTheClientCredentials)
{
    server.Answer("/token", R"({"access_token":"S3CR3T","expires_in":3600})");
    EXPECT_EQ(hub.AutenticacaoFenlor(), R"({"access_token":"S3CR3T","expires_in":3600})");
    EXPECT_EQ(server.requests.at(0).body, "grant_type=client_credentials");
    EXPECT_EQ(server.requests.at(0).headers["authorization"], "Basic " + QByteArray("cliente:segredo").toBase64());
    EXPECT_THAT(Log().toStdString(), AllOf(HasSubstr("[" + aplicacao.DadosUsuario.LoginUsuario.toStdString()
                                                     + " 09:08:07]-> ===== Autenticação Fenlor ====="),
                                           Not(HasSubstr("S3CR3T")), HasSubstr("===== Fim Autenticação Fenlor")));

    server.Answer("/token", "credenciais inválidas", 401);
    EXPECT_EQ(hub.AutenticacaoFenlor(), "credenciais inválidas");
    EXPECT_THAT(Log().toStdString(), HasSubstr("Erro ao Solicitar Autenticação Fenlor [credenciais inválidas]"));
}

TEST_F(HubPagamento, SendsTheOrderInTheHubsOrderAndGivesBackItsId)
{
    server.Answer("/orders", R"({"requestId":"r1","url":"https://pague/1"})");
    EXPECT_EQ(hub.PreCheckoutFenlor(Pedido()),
              R"({"merchantOrderId":"1_1_55_1","requestId":"r1","url":"https://pague/1"})");

    const ReceivedRequest& enviado = server.requests.at(0);
    EXPECT_EQ(enviado.headers["authorization"], "Bearer tok-123");
    const IJsonNode corpo = JsonParse(enviado.body);
    EXPECT_TRUE(enviado.body.startsWith(
        R"({"urlReturn":"","urlShoppingCart":"https:\/\/loja.exemplo\/home\/","urlPaymentTimer":)"
        R"("https:\/\/loja.exemplo\/home\/","order":{"merchantOrderId":"1_1_55_1","totalAmount":150.5,"shippingAmount":0,)"
        R"("taxAmount":0,"discontAmount":10,"purchasedAt":"2026-02-03","itemsOrder":[{"code":"P1",)"))
        << enviado.body.constData();
    EXPECT_THAT(enviado.body.constData(),
                AllOf(HasSubstr(R"(}]},"customer":{"name":)"), HasSubstr(R"("withInterest":false}]},"seller":{}})")));
    EXPECT_EQ(corpo.GetS("urlShoppingCart"), "https://loja.exemplo/home/");
    EXPECT_EQ(corpo.GetS("order.itemsOrder[0].description"), "Filtro  A ");
    EXPECT_EQ(corpo.GetS("order.itemsOrder[0].sku"), "CDG2345");
    EXPECT_EQ(corpo.GetS("customer.name"), "Ana \"Lu\"");
    EXPECT_EQ(corpo.GetS("customer.cpfCnpj"), "01234567890");
    EXPECT_EQ(corpo.GetS("customer.cellPhone"), "51-999998888");
    EXPECT_EQ(corpo.GetS("customer.birthday"), "1990-01-02");
    EXPECT_EQ(corpo.GetS("address[0].zipCode"), "90000-000");
    EXPECT_EQ(corpo.GetD("credit.installments[0].amount"), 75.25);
    EXPECT_EQ(corpo.GetO("seller").AsJSon(), "{}");
    EXPECT_THAT(Log().toStdString(), AllOf(HasSubstr("Atendimento: [1_1_55 ]"), Not(HasSubstr("tok-123"))));

    server.Answer("/orders", "", 401);
    EXPECT_EQ(hub.PreCheckoutFenlor(Pedido()), "Erro desconhecido");
}

TEST_F(HubPagamento, ALineWithoutDescriptionOrACartWithoutAddressSendsNothing)
{
    TPreCheckoutFenlor pedido = Pedido();
    pedido.Itens.append(TItemFenlor{.COD_ITEM = "S1", .DES_ITEM = "  "});
    EXPECT_EQ(hub.PreCheckoutFenlor(pedido), "Erro: Peça/Serviço sem descrição informada");
    EXPECT_THAT(Log().toStdString(),
                AllOf(HasSubstr("Resposta: [Erro: Peça/Serviço sem descrição informada ]"), Not(HasSubstr("Inicio"))));
    EXPECT_TRUE(server.requests.isEmpty());
    // The stopped order used its number.
    server.Answer("/orders", R"({"requestId":"r2"})");
    EXPECT_EQ(hub.PreCheckoutFenlor(Pedido()), R"({"merchantOrderId":"1_1_55_2","requestId":"r2"})");
    server.requests.clear();
    aplicacao.Instalacao.URLCarrinhoFenlor.clear();
    EXPECT_THAT(hub.PreCheckoutFenlor(Pedido()).toStdString(), StartsWith("Erro:"));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(HubPagamento, QueriesAndCancelsAnOrder)
{
    server.Answer("/api/orders/checkout/a%2Fb", R"({"status":"paid"})");
    EXPECT_EQ(hub.BuscaPagamentoFenLor(1, 1, "tok", "a/b"), R"({"status":"paid"})");

    server.Answer("/api/sales/cancel", R"({"ok":true})");
    EXPECT_EQ(hub.EnviaCancelFenLor({.Empresa = 1,
                                     .Revenda = 1,
                                     .Token = "tok",
                                     .SecretKey = "k",
                                     .MerchantOrderId = "1_1_55_1",
                                     .RequestId = "r1"}),
              R"({"ok":true})");
    const QString assinatura = GeraAssinaturaFenlor("1_1_55_16k");
    EXPECT_THAT(assinatura.toStdString(), MatchesRegex("[0-9a-f]{64}"));
    // The secret is hashed in the suite's code page: the euro sign is byte 0x80.
    EXPECT_EQ(GeraAssinaturaFenlor("1_1_55_16€"),
              QString::fromLatin1(QCryptographicHash::hash("1_1_55_16\x80", QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(server.requests.at(1).body,
              R"({"signature":")" + assinatura.toUtf8()
                  + R"(","requestId":"r1","merchantOrderId":"1_1_55_1","transactionType":6})");
    EXPECT_THAT(Log().toStdString(),
                AllOf(HasSubstr("===== Fim Cancel Fenlor"), Not(HasSubstr(assinatura.toStdString()))));

    server.Answer("/api/sales/cancel", "pedido inexistente", 404);
    EXPECT_EQ(hub.EnviaCancelFenLor({.Empresa = 1, .Revenda = 1, .MerchantOrderId = "x"}), "pedido inexistente");
}

TEST_F(HubPagamento, EveryCallSpeaksTheHubsHeaders)
{
    for (const char* rota : {"/token", "/orders", "/api/orders/checkout/1", "/api/sales/cancel"})
        server.Answer(rota, "{}");
    hub.AutenticacaoFenlor();
    hub.PreCheckoutFenlor(Pedido());
    hub.BuscaPagamentoFenLor(1, 1, "tok", "1");
    hub.EnviaCancelFenLor({.Empresa = 1, .Revenda = 1, .Token = "tok", .MerchantOrderId = "1_1_55_1"});
    ASSERT_EQ(server.requests.size(), 4);
    for (const ReceivedRequest& pedido : server.requests)
        EXPECT_EQ(std::tuple(pedido.headers.value("content-encoding"), pedido.headers.value("connection"),
                             pedido.headers.value("accept-charset")),
                  std::tuple(QByteArray("raw"), QByteArray("close"), QByteArray("UTF-8")))
            << pedido.path.constData();
}

TEST_F(HubPagamento, ACompressedCancellationAnswerIsReadDecoded)
{
    // The hub compresses when the request says it accepts it, as web servers do.
    server.Handle("/api/sales/cancel", [](const ReceivedRequest& pedido) {
        const QByteArray corpo = R"({"status":"cancelado"})";
        if (!pedido.headers.value("accept-encoding").contains("deflate"))
            return std::optional<HttpResponse>(HttpResponse{.body = corpo});
        return std::optional<HttpResponse>(
            HttpResponse{.body = qCompress(corpo).mid(4), .headers = {{"Content-Encoding", "deflate"}}});
    });
    EXPECT_EQ(hub.EnviaCancelFenLor({.Empresa = 1, .Revenda = 1, .Token = "tok", .MerchantOrderId = "1_1_55_1"}),
              R"({"status":"cancelado"})");
    EXPECT_THAT(server.requests.at(0).headers.value("accept-encoding").toStdString(), HasSubstr("deflate"));
    EXPECT_THAT(Log().toStdString(), HasSubstr(R"(Resposta: [{"status":"cancelado"} ])"));
}

TEST_F(HubPagamento, NoAnswerOrAnUnsignedCertificateReachesTheCaller)
{
    const PacienciaCurta paciencia;
    server.Handle("/api/orders/checkout/1", [](const auto&) { return std::nullopt; });
    EXPECT_THROW(hub.BuscaPagamentoFenLor(1, 1, "tok", "1"), HttpError);

    const LoopbackCertificate certificado;
    HttpServer seguro(certificado.Server());
    seguro.Answer("/token", R"({"access_token":"x"})");
    Configura(seguro);
    EXPECT_THROW(hub.AutenticacaoFenlor(), HttpError);
    EXPECT_TRUE(seguro.requests.isEmpty());
    EXPECT_EQ(Log().count("===== Fim"), 2);
}

} // namespace

#include "services/support/contas_email.h"

namespace {

TEST_F(HubPagamento, MailsTheLinkOrTheConfirmationThroughTheDealershipsAccount)
{
    SmtpServer smtp;
    ApontaContasEmail(db, smtp, 1);
    aplicacao.DadosRevenda.NomeFantasia = "Auto Sul";
    EXPECT_EQ(hub.EnviaEmailFenlor({.Email = "ana@x.com; Financeiro <fin@x.com>",
                                    .Url = "https://pague/1",
                                    .NroOS = "55",
                                    .Tipo = "R",
                                    .Status = "Pago"}),
              "");
    const QList<ReceivedMail> recebidos = smtp.Received();
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].recipients, QStringList({"ana@x.com", "fin@x.com"}));
    EXPECT_EQ(recebidos[0].Header("Subject"), "Auto Sul - Consulta Pagamento");
    EXPECT_THAT(recebidos[0].parts.at(0).text.toStdString(),
                AllOf(StartsWith("Prezado(a) cliente,\r\nO pagamento, do atentimento de número 55"),
                      HasSubstr("03/02/2026,\r\nPago\r\nhttps://pague/1\r\nAuto Sul")));

    // A refused recipient: the error comes back and the return user is told.
    SmtpServer recusa({.refused = {"ana@x.com"}});
    ApontaContasEmail(db, recusa, 1);
    EXPECT_NE(hub.EnviaEmailFenlor({.Email = "ana@x.com", .Url = "u", .NroOS = "55", .Tipo = "B"}), "");
    EXPECT_THAT(db.Rows("select ASSUNTO from GER_MENSAGEM where USUARIO_DESTINO = 1"),
                ElementsAre("Erro ao enviar e-mail de Pagamento via Link de Pagamento."));
}

TEST_F(HubPagamento, TheClientKeepsTheNewestCopiesOfTheAttachment)
{
    SmtpServer smtp;
    ApontaContasEmail(db, smtp, 1);
    for (int i = 0; i < 6; ++i)
        SaveFile(aplicacao.JuntoAoExecutavel(QString("OSTemp2025010100000%1.pdf").arg(i)), "velho");
    const QString anexo = Folder() + "/os55.pdf";
    SaveFile(anexo, "%PDF-1.4 OS 55");
    EXPECT_EQ(hub.EnviaEmailFenlorCliente(
                  {.Email = "ana@x.com", .Url = "https://pague/1", .Anexo = anexo, .NroOS = "55", .Tipo = "O"}),
              "");
    ASSERT_EQ(smtp.Received().size(), 1);
    EXPECT_EQ(smtp.Received()[0].parts.size(), 2);
    const QStringList copias = QDir(aplicacao.PastaExecutavel()).entryList({"OSTemp*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(copias.size(), TPagamentoFenlor::CopiasAnexoMantidas);
    EXPECT_EQ(copias.last(), "OSTemp20260203090807.pdf");
    EXPECT_EQ(ReadFile(aplicacao.JuntoAoExecutavel(copias.last())), "%PDF-1.4 OS 55");
    EXPECT_EQ(copias.first(), "OSTemp20250101000002.pdf");
}

} // namespace

namespace {

TEST_F(HubPagamento, OtherGatewaysTakeWhatTheHubLeaves)
{
    EXPECT_FALSE(hub.UtilizaPagarme(1, 1));
    db.Run("update GER_REVENDA set URL_CREDENCIAL_FENLOR = null where EMPRESA = 1 and REVENDA = 1");
    EXPECT_TRUE(hub.UtilizaPagarme(1, 1));
    aplicacao.Empresa = 1;
    aplicacao.Revenda = 1;
    EXPECT_TRUE(funcoes.UtilizaPagarme());
    aplicacao.Revenda = 9;
    EXPECT_FALSE(funcoes.UtilizaPagarme());
    aplicacao.Revenda = 1;
    db.Run("update GER_REVENDA set USA_FENLOR = 'N' where EMPRESA = 1 and REVENDA = 1");
    EXPECT_FALSE(hub.UtilizaPagarme(1, 1));
    EXPECT_FALSE(hub.UtilizaPagarme(1, 9));

    aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
    server.GrantToken("abc");
    server.Answer("/MundiPagg/ObterPedidoMundipagg//1/1/or%2F1", R"({"status":"paid"})");
    EXPECT_EQ(hub.BuscaPagamentoMundipagg("or/1"), R"({"status":"paid"})");
    EXPECT_EQ(server.requests.last().headers["authorization"], "bearer abc");
    EXPECT_THAT(hub.BuscaPagamentoMundipagg("nenhum").toStdString(), HasSubstr("404"));
}

} // namespace
