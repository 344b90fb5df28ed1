// The data-lake sends against a relay on the loopback: the payloads in the lake's member order, the form posted, the
// day's trace, and the rows marked only once the relay has taken them.

#include "platform/files.h"
#include "services/functions/integrations/datalake.h"
#include "services/functions/integrations/servicos_externos.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/seams.h"
#include "support/test_tls.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUrlQuery>

using namespace testing;

namespace {

struct DataLake : Test, TestServices
{
    DataLake()
    {
        LogIn();
        aplicacao.DadosRevenda.CNPJ = "11222333000181";
        aplicacao.DadosRevenda.Marca = "GM";
        aplicacao.DadosRevenda.NomeFantasia = "MATRIZ";
        aplicacao.DadosRevenda.RazaoSocial = "AUTO TESTE LTDA";
        aplicacao.Instalacao.URLRelayDataLake = server.Url();
        SaveFile(aplicacao.JuntoAoExecutavel("ZavorGvxDlkNfe.cfg"), "");
        db.Run(R"(
            insert into GER_TIPOVIA (TIPOVIA, DES_TIPOVIA) values (1, 'Rua');
            insert into FAT_CEP (CEP, COD_MUNICIPIO, UF) values ('1310100', '3550308', 'SP');
            insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, CEP_ENTREGA, DDD_TELEFONE, TELEFONE, E_MAIL_TRABALHO)
                values (10, 'Auto Teste', 'J', '1310100', '11', '33334444', 'loja@auto.com');
            update GER_REVENDA set CLIENTE = 10, TIPOVIA = 1, ENDERECO = 'Augusta', NRO_ENDERECO = '100',
                CEP = '1310100', CIDADE = 'São Paulo', BAIRRO = 'Centro', COD_CNAE_FISCAL = '4511101',
                INSC_ESTADUAL = '123', INSC_MUNICIPAL = '456' where EMPRESA = 1 and REVENDA = 1;
            update GER_EMPRESA set DMN_DATALAKE = 'lago' where EMPRESA = 1;
        )");
    }

    QString Log() const { return QString::fromUtf8(ReadFile(lake.ArquivoLogDataLake())); }
    QStringList Enviados(const QString& tabela)
    {
        return db.Rows("select count(*) from " + tabela + " where ENVIADO_DATALAKE = 'S'");
    }
    static QUrlQuery Formulario(const ReceivedRequest& pedido)
    {
        return QUrlQuery(QString::fromUtf8(pedido.body).replace(u'+', u' '));
    }
    static QString Campo(const ReceivedRequest& pedido, const QString& nome)
    {
        return Formulario(pedido).queryItemValue(nome, QUrl::FullyDecoded);
    }

    FixedClock relogio{QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12, 13))};
    HttpServer server;
    TDataLake lake{conexao};
};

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

TEST_F(DataLake, TheSuitesLibrariesSayWhatTheyDoNotHave)
{
    EXPECT_THROW(lake.EnviaVeiculoDataLake(1, 1, "70"), Error);
    EXPECT_THROW(lake.EnviaMaoDeObraDataLake(1, 1, 9), Error);
    EXPECT_THROW(lake.BuscaClienteDataLake("01234567890", "ana", "11222333000181", "https://lake"), Error);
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

namespace {

struct VendasDataLake : DataLake
{
    VendasDataLake()
    {
        aplicacao.DadosRevenda.Marca = "FORD";
        aplicacao.Usuario = 7;
        db.Run(R"(
            insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, E_MAIL_CASA, E_MAIL_TRABALHO)
                values (20, 'Ana', 'F', 'sem-arroba', 'ana@x.com');
            insert into FAT_PESSOA_FISICA (CLIENTE, CPF) values (20, 1234567890);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, CODIGO_LIVROFISCAL)
                values (1, 1, 5102, '5102');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('V1', 'S', 'N');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, ITEM_EDICAO, DES_ITEM_ESTOQUE,
                    UNIDADE_MEDIDA, POSICAO_FISCAL, COD_EAN_GTIN)
                values (1, 5, 'F-5', 'F.5', 'Filtro; de óleo', 'PC', '99', '7890001');
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                    CONTADOR, STATUS, CANCELAR, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, CLIENTE, TIPO_NF,
                    COD_MODELO_NF_USOFISCAL, VALDESCONTO, VALDESCONTO_MO)
                values (1, 1, 200, '1', 'V1', 1, 'F', 'C', '2026-02-10', '2026-02-10 14:15:16', 20, 'S', '55', 3, 1);
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                    CONTADOR, STATUS, CANCELAR, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, CLIENTE, TIPO_NF, NFE_CHAVE_ACESSO)
                values (1, 1, 200, '1', 'V1', 2, 'F', 'C', '2026-02-11', '2026-02-11 08:00:00', 20, 'E', 'CHAVE44');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO) values (1, 1);
            insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                    CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_DESCONTO, CODFISCAL_OPERACAO,
                    CODTRIBUTACAO_ITEM)
                values (1, 1, 200, '1', 'V1', 1, 1, 5, 3, 100, 3, 5102, 1);
            insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                    CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_UNITARIO_ITEM_4CASAS,
                    CODFISCAL_OPERACAO, CODTRIBUTACAO_ITEM)
                values (1, 1, 200, '1', 'V1', 2, 1, 5, 1, 40, 40, 5102, 1);
        )");
    }

    Impostos::TChaveNota Nota(int contador) const
    {
        return {.Empresa = 1,
                .Revenda = 1,
                .NumeroNota = 200,
                .Contador = contador,
                .SerieNota = "1",
                .TipoTransacao = "V1"};
    }
};

TEST_F(VendasDataLake, ANotesLinesGoInTheLakesTermsAndOnlyThoseOfItsOwnCounter)
{
    // A line whose tax code is unknown is no sale to the lake.
    db.Run(R"(
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, CODFISCAL_OPERACAO, CODTRIBUTACAO_ITEM)
            values (1, 1, 200, '1', 'V1', 1, 2, 5, 1, 10, 5102, 99);
    )");
    const TPayloadDataLake payload = lake.MontaSoldItemsDataLake(Nota(1), 0);
    EXPECT_EQ(payload.Texto,
              R"([{"NCM":"00000000","cfop":"5102","channel":"offline","currency":"BRL","customerCpf":"01234567890",)"
              R"("customerDatabaseId":"20","customerEmail":"ana@x.com","datetime":"2026-02-10T14:15:16Z",)"
              R"("device":"traditional","discountValue":3,"division":"concession\u00e1rias","documentModel":"55",)"
              R"("documentNumber":"200","documentSerialNumber":"1","domain":"lago","gtin":"7890001",)"
              R"("orderDiscountValue":4,"orderId":"202600000000200","orderTotalValue":100,"productCode":"F.5",)"
              R"("productName":"Filtro; de \u00f3leo","quantity":3,"sequenceNumber":1,"status":"CONFIRMED",)"
              R"("storeCnpj":"11222333000181","terminalId":"7","unit":"PC","unitPrice":33.3333}])");

    // An entry note with an access key is known by it.
    EXPECT_EQ(JsonParse(lake.MontaSoldItemsDataLake(Nota(2), 0).Texto.toUtf8()).AsArray()->GetO(0).GetS("orderId"),
              "CHAVE44");
}

TEST_F(VendasDataLake, AWorkshopNoteWithoutPartsSendsItsLabourAndTheVehicleServiced)
{
    db.Run(R"(
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM, CHASSI, NRO_OS)
            values (1, 1, 77, 20, 'O', '9BW000111', 4001);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, PLACA) values ('9BW000111', 'ABC1D23');
        insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 4001, 77);
        insert into OFI_MAODEOBRA (EMPRESA, MAODEOBRA, DES_RESUMIDA) values (1, 'TROCA', 'Troca; de óleo');
        insert into OFI_SERVICO (EMPRESA, SERVICO, MAODEOBRA) values (1, 9, 'TROCA');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, CANCELAR, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, CLIENTE, CONTATO)
            values (1, 1, 300, '1', 'V1', 1, 'F', 'C', '2026-02-12', '2026-02-12 10:00:00', 20, 77);
        insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, SERVICO, DESCRICAO, QUANTIDADE, VAL_NOTA_UNITARIO, VAL_DESCONTO, VAL_NOTA_TOTAL,
                CODFISCAL_OPERACAO, CODTRIBUTACAO_SERVICO)
            values (1, 1, 300, '1', 'V1', 1, 1, 9, 'Troca de óleo', 1.5, 80, 0, 120, 5102, 1);
        insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, SERVICO, DESCRICAO, QUANTIDADE, VAL_NOTA_UNITARIO, VAL_DESCONTO, VAL_NOTA_TOTAL,
                CODFISCAL_OPERACAO, CODTRIBUTACAO_SERVICO)
            values (1, 1, 300, '1', 'V1', 1, 2, 9, 'Sem tributação', 1, 10, 0, 10, 5102, 99);
    )");
    const TPayloadDataLake payload = lake.MontaSoldItemsDataLake(
        {.Empresa = 1, .Revenda = 1, .NumeroNota = 300, .Contador = 1, .SerieNota = "1", .TipoTransacao = "V1"}, 77);
    ASSERT_EQ(JsonParse(payload.Texto.toUtf8()).AsArray()->Length(), 1);
    const IJsonNode linha = JsonParse(payload.Texto.toUtf8()).AsArray()->GetO(0);
    EXPECT_EQ(linha.GetS("unit"), "HR");
    EXPECT_EQ(linha.GetS("NCM"), "0");
    EXPECT_EQ(linha.GetS("productCode"), "TROCA");
    EXPECT_EQ(linha.GetD("quantity"), 1.5);
    EXPECT_EQ(linha.GetD("orderTotalValue"), 120);
    EXPECT_FALSE(linha.GetO("gtin").IsPresent());
    // The auto piece takes every labour line, whatever its tax code.
    EXPECT_EQ(payload.Auto.Auto,
              R"({"vendas":[{"Servico":"FORD.TROCA","Descricao":"Troca  de \u00f3leo","Quantidade":1.5,)"
              R"("Valor":80,"Cliente":"01234567890","MunicipioCliente":""},)"
              R"({"Servico":"FORD.TROCA","Descricao":"Troca  de \u00f3leo","Quantidade":1,)"
              R"("Valor":10,"Cliente":"01234567890","MunicipioCliente":""}]})");
    EXPECT_EQ(payload.Auto.Placa, "ABC1D23");
    EXPECT_EQ(payload.Auto.Chassi, "9BW000111");
    EXPECT_EQ(payload.Auto.Origem, "S");
}

TEST_F(VendasDataLake, AVehicleOrAFreeDescriptionSaleHasLinesOfItsKind)
{
    db.Run(R"(
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, ORIGEM) values (1, 1, 88, 20, 'V');
        insert into VEI_PARAMETRO (EMPRESA, REVENDA) values (1, 1);
        insert into VEI_FAMILIA (EMPRESA, FAMILIA) values (1, 3);
        insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'KA', 'Ka SE 1.0', 3);
        insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO, FAMILIA) values (1, 'SEM', 'Sem família', 4);
        insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR) values (31, 'Montadora', 'J');
        insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (31, 3470727000120);
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('E1', 'E', 'N');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, DTA_ENTRADA_SAIDA, CLIENTE, TOT_NOTA_FISCAL)
            values (1, 1, 901, '1', 'E1', 1, 'F', '2026-01-20', 31, 60000);
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, NOVO_USADO, POSICAO_FISCAL, EMPRESA_NFENTRADA,
                REVENDA_NFENTRADA, NUMERO_NOTA_NFENTRADA, SERIE_NOTA_NFENTRADA, TIPO_TRANSACAO_NFENTRADA,
                CONTADOR_NFENTRADA)
            values (1, 70, '9BFZZZ1', 'KA', 'N', '87032100', 1, 1, 901, '1', 'E1', 1);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, PLACA) values ('9BFZZZ1', 'XYZ9A87');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, CANCELAR, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, CLIENTE, CONTATO, TOT_NOTA_FISCAL)
            values (1, 1, 400, '1', 'V1', 1, 'F', 'C', '2026-02-13', '2026-02-13 11:00:00', 20, 88, 75000);
        insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, VEICULO, VAL_TOTAL, VAL_DESCONTO, ICMS_DESONERADO, CODFISCAL_OPERACAO)
            values (1, 1, 400, '1', 'V1', 1, 1, 70, 75000, 500, 100, 5102);
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO) values (1, 71, '9BFZZZ2', 'SEM');
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, PLACA) values ('9BFZZZ2', 'XYZ9A88');
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO) values (1, 72, '9BFZZZ3', 'KA');
        insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, VEICULO, VAL_TOTAL, CODFISCAL_OPERACAO)
            values (1, 1, 400, '1', 'V1', 1, 2, 71, 1000, 5102);
        insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, VEICULO, VAL_TOTAL, CODFISCAL_OPERACAO)
            values (1, 1, 400, '1', 'V1', 1, 3, 72, 1000, 5102);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, CANCELAR, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, CLIENTE)
            values (1, 1, 500, '1', 'V1', 1, 'F', 'C', '2026-02-14', '2026-02-14 11:00:00', 20);
        insert into FAT_MOVIMENTO_DESC_LIVRE (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, TIPO, CODIGO_ITEM, DESCRICAO, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, CODFISCAL_OPERACAO)
            values (1, 1, 500, '1', 'V1', 1, 1, 'I', 'F-5', 'Filtro avulso', 4, 10, 5102);
    )");
    const TPayloadDataLake veiculo = lake.MontaSoldItemsDataLake(
        {.Empresa = 1, .Revenda = 1, .NumeroNota = 400, .Contador = 1, .SerieNota = "1", .TipoTransacao = "V1"}, 88);
    // Without the model's family or the vehicle's record card, a vehicle is no sale to the lake.
    ASSERT_EQ(JsonParse(veiculo.Texto.toUtf8()).AsArray()->Length(), 1);
    const IJsonNode linha = JsonParse(veiculo.Texto.toUtf8()).AsArray()->GetO(0);
    EXPECT_EQ(linha.GetS("productCode"), "70");
    EXPECT_EQ(linha.GetS("productName"), "Ka SE 1.0");
    EXPECT_EQ(linha.GetS("NCM"), "87032100");
    EXPECT_EQ(linha.GetD("discountValue"), 600);
    EXPECT_EQ(linha.GetD("unitPrice"), 75000);
    EXPECT_EQ(veiculo.Auto.Auto, R"({"vendas":[{"NovoUsado":"N","DataEntrada":"2026-01-20","ValorCompra":60000,)"
                                 R"("ValorVenda":75000,"Fornecedor":"3470727000120","MunicipioFornecedor":"",)"
                                 R"("Cliente":"01234567890","MunicipioCliente":""}]})");
    EXPECT_EQ(veiculo.Auto.Placa, "XYZ9A87");
    EXPECT_EQ(veiculo.Auto.Origem, "V");

    const TPayloadDataLake livre = lake.MontaSoldItemsDataLake(
        {.Empresa = 1, .Revenda = 1, .NumeroNota = 500, .Contador = 1, .SerieNota = "1", .TipoTransacao = "V1"}, 0);
    const IJsonNode item = JsonParse(livre.Texto.toUtf8()).AsArray()->GetO(0);
    EXPECT_EQ(item.GetS("productCode"), "F.5");
    EXPECT_EQ(item.GetS("unit"), "UN");
    EXPECT_EQ(item.GetD("unitPrice"), 2.5);
    EXPECT_TRUE(livre.Auto.Auto.isEmpty());
}

TEST_F(VendasDataLake, ThePeriodsNotesAreSentOnceTakenAndMarked)
{
    server.Answer("/datalake/restregistra.php", "ok");
    const QDateTime inicio(QDate(2026, 2, 1), QTime(0, 0)), fim(QDate(2026, 2, 28), QTime(23, 59));
    lake.EnviaSoldItemsFullDataLake(1, 1, inicio, fim);
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    ASSERT_EQ(server.requests.size(), 1);
    const IJsonNode linhas = JsonParse(Campo(server.requests.at(0), "bodyJson").toUtf8());
    ASSERT_EQ(linhas.AsArray()->Length(), 2);
    EXPECT_EQ(linhas.AsArray()->GetO(1).GetD("unitPrice"), 40);
    EXPECT_EQ(Campo(server.requests.at(0), "operacao"), "sold-items");
    EXPECT_THAT(Enviados("FAT_MOVIMENTO_CAPA"), ElementsAre("2"));

    lake.EnviaSoldItemsFullDataLake(1, 1, inicio, fim);
    EXPECT_EQ(lake.EnviosPendentes(), 0);
    EXPECT_EQ(server.requests.size(), 1);
}

} // namespace

namespace {

TEST_F(VendasDataLake, APartsSaleCarriesItsPurchaseSideAsFieldsOfTheirOwn)
{
    db.Run(R"(
        insert into FAT_CEP (CEP, COD_MUNICIPIO) values ('9000000', '4314902');
        insert into FAT_CLIENTE (CLIENTE, NOME, FISJUR, CEP_COBRANCA) values (30, 'Distribuidora', 'J', '9000000');
        insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (30, 44555666000177);
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('E1', 'E', 'N');
        insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_ULT_COMPRA, QTD_ULT_COMPRA, CUS_ULT_COMPRA)
            values (1, 1, 5, '2025-12-01', 4.25, 21.57);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, DTA_ENTRADA_SAIDA, CLIENTE)
            values (1, 1, 900, '1', 'E1', 1, 'F', '2026-01-15', 30);
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, VAL_DESCONTO, VAL_UNITARIO_ITEM_4CASAS)
            values (1, 1, 900, '1', 'E1', 1, 1, 5, 8, 250, 7, 31.25);
    )");
    server.Answer("/datalake/restregistra.php", "ok");
    lake.EnviaSoldItemsDataLake(Nota(1), 0);
    ASSERT_TRUE(lake.AguardaEnvios(std::chrono::seconds(10)));
    ASSERT_EQ(server.requests.size(), 1);
    const ReceivedRequest& pedido = server.requests.at(0);
    EXPECT_EQ(Campo(pedido, "dlkauto"),
              R"({"vendas":[{"Item":"7890001","Descricao":"Filtro  de \u00f3leo","Fornecedor":"44555666000177",)"
              R"("MunicipioFornecedor":"4314902","Cliente":"01234567890","MunicipioCliente":"","TipoVenda":"B2B",)"
              R"("QtEntrada":8,"ValUntEnt":30.4,"QtSaida":3,"ValUntSai":32.33,"DataCompra":"2026-01-15"}]})");
    EXPECT_EQ(Campo(pedido, "origem"), "P");
    EXPECT_FALSE(Formulario(pedido).hasQueryItem("placa"));
    EXPECT_FALSE(Formulario(pedido).hasQueryItem("chassi"));
    EXPECT_THAT(Enviados("FAT_MOVIMENTO_CAPA"), ElementsAre("1"));

    // Without a purchase on record, the dealership's own figures of the item.
    db.Run("delete from FAT_MOVIMENTO_ITEM where NUMERO_NOTA_FISCAL = 900");
    const IJsonNode venda = JsonParse(lake.MontaSoldItemsDataLake(Nota(1), 0).Auto.Auto.toUtf8()).GetO("vendas[0]");
    EXPECT_EQ(venda.GetD("QtEntrada"), 4.25);
    EXPECT_EQ(venda.GetD("ValUntEnt"), 21.57);
    EXPECT_EQ(venda.GetS("DataCompra"), "2025-12-01");
    EXPECT_EQ(venda.GetS("Fornecedor"), "");
}

} // namespace

namespace {

TEST_F(VendasDataLake, ARepurchasedItemIsSentOnlyInTheStateItsBrandAccepts)
{
    db.Run(R"(
        update FAT_MOVIMENTO_CAPA set PROCESSO_CUMMINS = 'C' where NUMERO_NOTA_FISCAL = 200;
        insert into CUM_DRAVEL_PEDIDO_ITENS (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,
                CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, ITEM_ESTOQUE_CUMMINS, SITUACAO_ITEM)
            values (1, 1, 200, '1', 'V1', 1, 1, 5, 'T');
        insert into MBB_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,
                CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, ITEM_ESTOQUE, ITEM_SUBSTITUTO, SITUACAO_ITEM)
            values (1, 1, 200, '1', 'V1', 1, 1, 4, 5, 'T');
    )");
    aplicacao.DadosRevenda.Marca = "CUMI";
    const IJsonNode linha = JsonParse(lake.MontaSoldItemsDataLake(Nota(1), 0).Texto.toUtf8()).AsArray()->GetO(0);
    EXPECT_EQ(linha.GetS("productCode"), "F.5");
    EXPECT_EQ(linha.GetD("quantity"), 3);

    // The maker's process decides the table: outside it, the other one has nothing.
    TDataLake foraDoProcesso(conexao, [](const Impostos::TChaveNota&) { return false; });
    EXPECT_TRUE(foraDoProcesso.MontaSoldItemsDataLake(Nota(1), 0).Texto.isEmpty());

    // A substitute delivered counts; the state must be "E" at this brand.
    aplicacao.DadosRevenda.Marca = "MBB";
    EXPECT_TRUE(lake.MontaSoldItemsDataLake(Nota(1), 0).Texto.isEmpty());
    db.Run("update MBB_RECOMPRA set SITUACAO_ITEM = 'E'");
    EXPECT_EQ(JsonParse(lake.MontaSoldItemsDataLake(Nota(1), 0).Texto.toUtf8()).AsArray()->Length(), 1);
}

} // namespace
