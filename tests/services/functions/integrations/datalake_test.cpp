// The data-lake sends against a relay on the loopback: the payloads in the lake's member order, the form posted, the
// day's trace, and the rows marked only once the relay has taken them.

#include "services/functions/integrations/datalake_fixture.h"
#include "services/functions/integrations/servicos_externos.h"
#include "support/test_tls.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

using namespace testing;

namespace {

TEST_F(DataLake, WithoutARelayNothingIsBuiltSentOrMarked)
{
    aplicacao.Instalacao.URLRelayDataLake.clear();
    lake.EnviaStoresDataLake(1, 1);
    lake.EnviaCustomersDataLake(1, 1, 0);
    EXPECT_EQ(lake.EnviosPendentes(), 0);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("0"));
    EXPECT_THAT(Enviados("FAT_CLIENTE"), ElementsAre("0"));
    EXPECT_FALSE(QFile::exists(lake.ArquivoLogDataLake()));
    EXPECT_TRUE(lake.UtilizaDataLake(7));
}

TEST_F(DataLake, AVehicleAndALabourGoThroughTheRelayAsItemsOfTheirOwn)
{
    db.Run(R"(
        insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO) values (1, 'KA', 'Ka SE 1.0');
        insert into VEI_COR (EMPRESA, COR, DES_COR) values (1, 'PR', 'Preto');
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, NOVO_USADO, COR, POSICAO_FISCAL)
            values (1, '70', '9BFZZZ1', 'KA', 'N', 'PR', '87032100');
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, PLACA) values ('9BFZZZ1', 'XYZ9A87');
        insert into OFI_MAODEOBRA (EMPRESA, MAODEOBRA, DES_RESUMIDA) values (1, 'MO-1', 'Troca de óleo');
        insert into OFI_SERVICO (EMPRESA, SERVICO, CATEGORIA_SERVICO, MAODEOBRA) values (1, 9, 4, 'MO-1');
    )");
    server.Answer("/datalake/restregistra.php", "ok");
    lake.EnviaVeiculoDataLake(1, 1, "70");
    lake.EnviaMaoDeObraDataLake(1, 1, 9);
    // Not on record: nothing to send.
    lake.EnviaVeiculoDataLake(1, 1, "71");
    lake.EnviaMaoDeObraDataLake(1, 1, 10);
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    ASSERT_EQ(server.requests.size(), 2);
    // Each send posts from a worker of its own, so the relay may take them in either order.
    QList<ReceivedRequest> pedidos = server.requests;
    if (Campo(pedidos.at(0), "operacao") != u"vehicles")
        pedidos.swapItemsAt(0, 1);
    EXPECT_EQ(Campo(pedidos.at(0), "operacao"), "vehicles");
    EXPECT_EQ(Campo(pedidos.at(0), "bodyJson"),
              R"([{"company":1,"store":1,"vehicleCode":"70","chassis":"9BFZZZ1","plate":"XYZ9A87","modelCode":"KA",)"
              R"("modelName":"Ka SE 1.0","newUsed":"N","colorCode":"PR","colorName":"Preto","NCM":"87032100",)"
              R"("GTIN":""}])");
    EXPECT_EQ(Campo(pedidos.at(1), "operacao"), "labours");
    EXPECT_EQ(Campo(pedidos.at(1), "bodyJson"),
              R"([{"company":1,"store":1,"serviceCode":9,"labourCode":"MO-1","labourName":"Troca de \u00f3leo",)"
              R"("serviceCategory":4}])");
    EXPECT_EQ(Campo(pedidos.at(1), "company"), "MATRIZ");

    aplicacao.Instalacao.URLRelayDataLake.clear();
    lake.EnviaVeiculoDataLake(1, 1, "70");
    EXPECT_EQ(lake.EnviosPendentes(), 0);
}

TEST_F(DataLake, ACustomerIsLookedUpInOurOwnRowsByCpf)
{
    db.Run(R"(
        insert into FAT_CLIENTE (CLIENTE, NOME, E_MAIL_TRABALHO, DDD_CELULAR, CELULAR)
            values (20, ' Ana ', 'ana@x.com', 51, 999998888);
        insert into FAT_PESSOA_FISICA (CLIENTE, CPF) values (20, 1234567890);
    )");
    EXPECT_EQ(lake.BuscaClienteDataLake("012.345.678-90", "ana", "11222333000181", "https://lake"),
              R"({"cliente":20,"nome":"Ana","cpf":"01234567890","email":"ana@x.com","celular":"51999998888"})");
    EXPECT_EQ(lake.BuscaClienteDataLake("98765432100", "ana", "11222333000181", ""), "");
    EXPECT_EQ(lake.BuscaClienteDataLake("", "ana", "11222333000181", ""), "");
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(DataLake, PostsTheStoresAndMarksThemOnlyOnceTheRelayHasTakenThem)
{
    server.Answer("/datalake/restregistra.php", "ok");
    lake.EnviaStoresDataLake(1, 0);
    // The caller goes on at once: nothing is marked before the relay answers.
    EXPECT_EQ(lake.EnviosPendentes(), 1);
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("0"));
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("1"));
    EXPECT_THAT(db.Rows("select DTA_ENVIADO_DATALAKE from GER_REVENDA"), ElementsAre("04/03/2026 10:11:12"));

    ASSERT_EQ(server.requests.size(), 1);
    const ReceivedRequest& pedido = server.requests.at(0);
    EXPECT_EQ(pedido.headers["content-type"], "application/x-www-form-urlencoded");
    QStringList nomes;
    for (const auto& [nome, valor] : Formulario(pedido).queryItems())
        nomes << nome;
    EXPECT_EQ(nomes, QStringList({"operacao", "company", "razao", "ibge", "versao", "CNPJ", "referenceDate", "dateTime",
                                  "bodyJson"}));
    EXPECT_EQ(Campo(pedido, "operacao"), "stores");
    EXPECT_EQ(Campo(pedido, "company"), "MATRIZ");
    // Every unsent dealership: no row of settings, so the defaults.
    EXPECT_EQ(Campo(pedido, "ibge"), "");
    EXPECT_EQ(Campo(pedido, "referenceDate"), "2026-03-04");
    EXPECT_EQ(Campo(pedido, "dateTime"), "2026-03-04T10:11:12.013");
    EXPECT_EQ(
        Campo(pedido, "bodyJson"),
        R"([{"addresses":[{"addressType":"billing","city":"S\u00e3o Paulo","complement":"","country":"BR",)"
        R"("district":"Centro","number":"100","state":"SP","street":"Rua Augusta","zipcode":"01310100"}],)"
        R"("brand":"GM","channel":"offline","cnae":["4511101"],"cnpj":"11222333000181",)"
        R"("division":"concession\u00e1rias","domain":"korvan","emails":["loja@auto.com"],"municipalRegistration":"456",)"
        R"("name":"AUTO TESTE LTDA","phones":["+551133334444"],"stateRegistration":"123","tradingName":"MATRIZ"}])");

    const QString log = Log();
    EXPECT_THAT(log.toStdString(),
                AllOf(HasSubstr("]-> ===== Inicio Envio Zavor DLK =====\r\n"), HasSubstr("]-> Empresa: [MATRIZ]"),
                      HasSubstr("]-> Operacao: [stores]"), HasSubstr("]-> Envio: [{\"addresses\""),
                      HasSubstr("]-> Retorno: ok\r\n"), HasSubstr("]-> ===== Fim Envio Zavor DLK =====\r\n\r\n")));

    // Sent once: the unsent dealerships are none now.
    lake.EnviaStoresDataLake(1, 0);
    EXPECT_EQ(lake.EnviosPendentes(), 0);
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(DataLake, TheMarksWaitForTheTransactionThatAnotherOperationHasOpen)
{
    server.Answer("/datalake/restregistra.php", "ok");
    lake.EnviaStoresDataLake(1, 0);
    {
        Transaction outra(conexao.Banco());
        conexao.Banco().Execute("update FAT_CLIENTE set NOME = 'Outra' where CLIENTE = 10");
        // The answer comes while the other operation works: its rows stay unmarked, and its rollback keeps none.
        EXPECT_FALSE(lake.AguardaEnvios(std::chrono::milliseconds(800)));
        EXPECT_EQ(server.requests.size(), 1);
        EXPECT_EQ(lake.EnviosPendentes(), 1);
    }
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("0"));
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("1"));
    EXPECT_THAT(db.Rows("select NOME from FAT_CLIENTE"), ElementsAre("Auto Teste"));
}

TEST_F(DataLake, AnErrorAnswerATimeOutOrARefusedCertificateLeavesTheRowsToSendAgain)
{
    server.Answer("/datalake/restregistra.php", "campo invalido", 422);
    lake.EnviaStoresDataLake(1, 1);
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    EXPECT_THAT(Log().toStdString(), HasSubstr("]-> Erro ao enviar Zavor DLK: [campo invalido]"));
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("0"));

    {
        const PacienciaCurta paciencia;
        server.Handle("/datalake/restregistra.php", [](const auto&) { return std::nullopt; });
        lake.EnviaStoresDataLake(1, 1);
        ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    }
    EXPECT_THAT(Log().toStdString(), HasSubstr("tempo esgotado.]"));
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("0"));

    const LoopbackCertificate certificado;
    HttpServer seguro(certificado.Server());
    seguro.Answer("/datalake/restregistra.php", "ok");
    aplicacao.Instalacao.URLRelayDataLake = seguro.Url();
    lake.EnviaStoresDataLake(1, 1);
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    EXPECT_TRUE(seguro.requests.isEmpty());
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("0"));
    EXPECT_EQ(Log().count("===== Fim Envio Zavor DLK"), 3);
    EXPECT_EQ(Log().count("Erro ao enviar Zavor DLK"), 3);

    // Trusted, it goes through.
    const TrustedCertificate confianca(certificado);
    lake.EnviaStoresDataLake(1, 1);
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    EXPECT_EQ(seguro.requests.size(), 1);
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("1"));
}

TEST_F(DataLake, AnAddressThatCannotBeReachedIsTracedAndLeavesTheRowsUnsent)
{
    aplicacao.Instalacao.URLRelayDataLake = "ftp://relay.exemplo";
    lake.EnviaStoresDataLake(1, 1);
    EXPECT_EQ(lake.EnviosPendentes(), 1);
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    EXPECT_THAT(Log().toStdString(), HasSubstr("Erro ao enviar Zavor DLK: [Falha na comunicação com o servidor"));
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("0"));
}

TEST_F(DataLake, ASendStillUnderWayEndsWithTheService)
{
    server.Handle("/datalake/restregistra.php", [](const auto&) { return std::nullopt; });
    {
        TDataLake curto(conexao);
        curto.EnviaStoresDataLake(1, 1);
        QElapsedTimer relogio;
        relogio.start();
        while (server.requests.isEmpty() && relogio.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        EXPECT_FALSE(curto.AguardaEnvios(std::chrono::milliseconds(50)));
        EXPECT_EQ(curto.EnviosPendentes(), 1);
    }
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_THAT(Enviados("GER_REVENDA"), ElementsAre("0"));
    EXPECT_THAT(Log().toStdString(), Not(HasSubstr("Fim Envio")));
}

TEST_F(DataLake, WithoutItsMarkerNoTraceIsKept)
{
    QFile::remove(aplicacao.JuntoAoExecutavel("ZavorGvxDlkNfe.cfg"));
    server.Answer("/datalake/restregistra.php", "ok");
    lake.EnviaStoresDataLake(1, 1);
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(QFile::exists(lake.ArquivoLogDataLake()));
}

TEST_F(DataLake, TheSettingsComeAfreshForEachCallWithTheInstallationsDefaults)
{
    aplicacao.Instalacao.URLPadraoDataLake = "https://lake.example/v1/datalake-dry-run/ponds/";
    TConfiguracaoDataLake c = lake.CarregaConfiguracaoDataLake(1, 1);
    EXPECT_EQ(c.Dominio, "lago");
    EXPECT_EQ(c.CodigoMunicipio, "3550308");
    EXPECT_EQ(c.Senha, "5aq8ubnhoe31d925lkm");
    EXPECT_EQ(c.Link, "https://lake.example/v1/datalake-dry-run/ponds/");
    EXPECT_EQ(c.Ambiente, "P");

    // No row of its own: the defaults, and nothing of the dealership read before.
    db.Run("insert into GER_REVENDA (EMPRESA, REVENDA, NOME_FANTASIA, CNPJ) values (1, 2, 'Filial', '99888777000100')");
    c = lake.CarregaConfiguracaoDataLake(1, 2);
    EXPECT_EQ(c.Dominio, "korvan");
    EXPECT_EQ(c.CNPJ, "11222333000181");
    EXPECT_EQ(c.Fantasia, "MATRIZ");
    EXPECT_EQ(c.CodigoMunicipio, "");
    EXPECT_EQ(c.Ambiente, "P");

    db.Run("update GER_REVENDA set NOME_FANTASIA = 'Centro de Treinamento' where REVENDA = 1");
    EXPECT_EQ(lake.CarregaConfiguracaoDataLake(1, 1).Ambiente, "H");
    db.Run("update GER_REVENDA set NOME_FANTASIA = 'MATRIZ' where REVENDA = 1");
    aplicacao.Instalacao.RaizCNPJTesteDataLake = "11222333";
    EXPECT_EQ(lake.CarregaConfiguracaoDataLake(1, 1).Ambiente, "H");
}

TEST_F(DataLake, ATrainingCompanyPostsAsTheDemonstration)
{
    const TEnvioDataLake envio{.Operacao = "stores",
                               .Payload = "[]",
                               .Auto = {.Auto = R"({"vendas":[]})", .Origem = "P"},
                               .DataReferencia = QDate(2026, 1, 31),
                               .Fantasia = "Revenda São João",
                               .Ambiente = "P"};
    const auto campos = CamposEnvioDataLake(envio, QDateTime(QDate(2026, 2, 1), QTime(8, 0)));
    QStringList nomes;
    for (const auto& [nome, valor] : campos)
        nomes << nome;
    // A parts sale has no plate nor chassis.
    EXPECT_EQ(nomes, QStringList({"operacao", "company", "razao", "ibge", "dlkauto", "origem", "versao", "CNPJ",
                                  "referenceDate", "dateTime", "bodyJson"}));
    EXPECT_EQ(campos.at(1).second, "Revenda Sao Joao");
    TEnvioDataLake teste = envio;
    teste.Ambiente = "H";
    EXPECT_EQ(CamposEnvioDataLake(teste, {}).at(1).second, "Demonstracao");
}

TEST_F(DataLake, CustomersCarryWhatTheyHaveInTheLakesTerms)
{
    db.Run(R"(
        insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, CEP_ENTREGA, TIPOVIA_ENTREGA, LOGRADOURO_ENTREGA,
                NUMERO_ENTREGA, MUNICIPIO_ENTREGA, UF_ENTREGA, DDD_CELULAR, CELULAR, E_MAIL_TRABALHO, E_MAIL_CASA)
            values (20, 'Ana "A"', 'F', '1310100', 1, 'Paulista', '9', 'São Paulo', 'SP', '11', '987654321',
                    ' ana@x.com ', 'sem-arroba');
        insert into FAT_PESSOA_FISICA (CLIENTE, CPF, DTA_NASC, SEXO, ESTADO_CIVIL, FORMACAO_ACADEMICA,
                CARTEIRA_HABILITACAO, IDENTIDADE, CARGO)
            values (20, 1234567890, '1990-05-06', 'F', 0, 4, 555, 'RG1', 'Engenheira');
        insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC, DTA_FUNDACAO) values (10, 11222333000181, '2001-02-03');
        insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, ENVIADO_DATALAKE) values (30, 'Já enviado', 'F', 'S');
        insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, ENVIADO_DATALAKE) values (40, 'Sem marca', 'F', null);
    )");
    const TPayloadDataLake payload = lake.MontaCustomersDataLake(1, 1, 0);
    const IJsonNode lista = JsonParse(payload.Texto.toUtf8());
    ASSERT_EQ(lista.AsArray()->Length(), 3);
    const IJsonNode loja = lista.AsArray()->GetO(0);
    EXPECT_EQ(loja.GetS("cnpj"), "11222333000181");
    EXPECT_EQ(loja.GetS("birthDate"), "2001-02-03T00:00:00Z");
    EXPECT_EQ(loja.GetO("emails").AsJSon(), R"(["loja@auto.com"])");
    EXPECT_EQ(loja.GetO("phones").AsJSon(), R"(["+551133334444"])");
    EXPECT_FALSE(loja.GetO("maritalStatus").IsPresent());
    EXPECT_EQ(payload.Texto.section("},{", 1, 1).prepend("{").append("}"),
              R"({"addresses":[{"addressType":"shipping","city":"S\u00e3o Paulo","complement":"","country":"BR",)"
              R"("district":"","number":"9","state":"SP","street":"Rua Paulista","zipcode":"001310100"}],)"
              R"("birthDate":"1990-05-06T00:00:00Z","channel":"offline","cpf":"01234567890","databaseId":"20",)"
              R"("division":"concession\u00e1rias","domain":"lago","driverLicense":"555","educationLevel":"bachelor",)"
              R"("emails":["ana@x.com"],"gender":"female","jobPosition":"Engenheira","maritalStatus":"single",)"
              R"("name":"Ana \"A\"","phones":["+5511987654321"],"rg":"RG1","storeBrand":"GM",)"
              R"("storeCnpj":"11222333000181"})")
        << payload.Texto.toStdString();
    EXPECT_EQ(lista.AsArray()->GetO(2).GetS("databaseId"), "40");
    EXPECT_EQ(lista.AsArray()->GetO(2).GetS("cpf"), "00000000000");
    ASSERT_EQ(payload.Marcas.size(), 3);
    EXPECT_EQ(payload.Marcas.at(1).chave, 20);

    EXPECT_EQ(JsonParse(lake.MontaCustomersDataLake(1, 1, 30).Texto.toUtf8()).AsArray()->GetO(0).GetS("name"),
              "Já enviado");
    EXPECT_TRUE(lake.MontaCustomersDataLake(1, 1, 99).Texto.isEmpty());
}

TEST_F(DataLake, ProductsAndStockPositionsGoWithTheirMarks)
{
    db.Run(R"(
        insert into PEC_CATEGORIA (EMPRESA, CATEGORIA, DES_CATEGORIA) values (1, 1, 'Filtros');
        insert into PEC_GRUPO (EMPRESA, MARCA, GRUPO, DES_GRUPO) values (1, 'GM', 1, 'Motor');
        insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, DES_ITEM_ESTOQUE, MARCA, GRUPO,
                CATEGORIA, UNIDADE_MEDIDA, POSICAO_FISCAL, COD_EAN_GTIN, PRECO_PUBLICO_ATUAL)
            values (1, 5, 'F-5', 'Filtro de óleo', 'GM', 1, 1, 'PC', '842123', 'SEM GTIN', 45.9);
        insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, DES_ITEM_ESTOQUE, MARCA, GRUPO,
                CATEGORIA, UNIDADE_MEDIDA, POSICAO_FISCAL, COD_EAN_GTIN, PRECO_PUBLICO_ATUAL)
            values (1, 6, 'V-6', 'Vela', 'GM', 1, 1, 'UN', '85111000', '7890001', 12.5);
        insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, QTD_ALOCADA, QTD_BOUTIQUE)
            values (1, 1, 5, 10, 3, 1);
        insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, QTD_ALOCADA)
            values (1, 1, 6, 1, 4);
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('V1', 'S', 'N');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, CANCELAR, DTA_ENTRADA_SAIDA)
            values (1, 1, 100, '1', 'V1', 1, 'F', 'C', '2026-02-10');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, CANCELAR, DTA_ENTRADA_SAIDA)
            values (1, 1, 101, '1', 'V1', 1, 'F', 'S', '2026-02-11');
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE) values (1, 1, 100, '1', 'V1', 1, 1, 5, 1);
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE) values (1, 1, 100, '1', 'V1', 1, 2, 6, 1);
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE) values (1, 1, 101, '1', 'V1', 1, 1, 6, 1);
    )");
    const TPayloadDataLake produtos = lake.MontaProductsDataLake(1, 1, 0);
    EXPECT_EQ(produtos.Texto,
              R"([{"NCM":"84","categories":["Filtros"],"channel":"offline","description":"Filtro de \u00f3leo",)"
              R"("division":"concession\u00e1rias","domain":"lago","name":"Filtro de \u00f3leo","productBrand":"GM",)"
              R"("productCode":"F-5","storeBrand":"GM","storeCnpj":"11222333000181","unit":"PC"},)"
              R"({"NCM":"85111000","categories":["Filtros"],"channel":"offline","description":"Vela",)"
              R"("division":"concession\u00e1rias","domain":"lago","gtin":["7890001"],"name":"Vela",)"
              R"("productBrand":"GM","productCode":"V-6","storeBrand":"GM","storeCnpj":"11222333000181",)"
              R"("unit":"UN"}])");

    server.Answer("/datalake/restregistra.php", "ok");
    lake.EnviaItemEstoqueDataLake(1, 1, 0);
    lake.EnviaProductInventoriesDataLake(1, 1, QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                         QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    EXPECT_THAT(Enviados("PEC_ITEM_ESTOQUE"), ElementsAre("2"));
    EXPECT_THAT(db.Rows("select ITEM_ESTOQUE || ' ' || DTA_ENVIADO_DATALAKE from PEC_ITEM_REVENDA"
                        " where ENVIADO_DATALAKE = 'S' order by 1"),
                ElementsAre("5 2026-02-28 23:59:59.0000", "6 2026-02-28 23:59:59.0000"));

    // The two sends run side by side: either may arrive first.
    ASSERT_EQ(server.requests.size(), 2);
    const ReceivedRequest& estoque =
        server.requests.at(Campo(server.requests.at(0), "operacao") == u"product-inventories" ? 0 : 1);
    EXPECT_EQ(Campo(estoque, "operacao"), "product-inventories");
    EXPECT_EQ(Campo(estoque, "referenceDate"), "2026-02-28");
    EXPECT_EQ(Campo(estoque, "bodyJson"),
              R"([{"channel":"offline","currency":"BRL","datetime":"2026-02-10T00:00:00Z",)"
              R"("division":"concession\u00e1rias","domain":"lago","price":45.9,"productCode":"F-5","stock":6,)"
              R"("storeCnpj":"11222333000181","unit":"PC"},)"
              R"({"channel":"offline","currency":"BRL","datetime":"2026-02-10T00:00:00Z",)"
              R"("division":"concession\u00e1rias","domain":"lago","gtin":"7890001","price":12.5,"productCode":"V-6",)"
              R"("stock":0,"storeCnpj":"11222333000181","unit":"UN"}])");
}

} // namespace
