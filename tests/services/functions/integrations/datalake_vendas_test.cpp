// The data-lake sale sends: a note's lines of each kind in the lake's terms, the purchase side of a parts sale and
// the brands that take a repurchased item, against the relay on the loopback.

#include "services/functions/integrations/datalake_fixture.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>

using namespace testing;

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
        insert into VEI_COR (EMPRESA, COR, DES_COR) values (1, 'PR', 'Preto');
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, NOVO_USADO, POSICAO_FISCAL, EMPRESA_NFENTRADA,
                REVENDA_NFENTRADA, NUMERO_NOTA_NFENTRADA, SERIE_NOTA_NFENTRADA, TIPO_TRANSACAO_NFENTRADA,
                CONTADOR_NFENTRADA, COR)
            values (1, 70, '9BFZZZ1', 'KA', 'N', '87032100', 1, 1, 901, '1', 'E1', 1, 'PR');
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, PLACA) values ('9BFZZZ1', 'XYZ9A87');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, CANCELAR, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, CLIENTE, CONTATO, TOT_NOTA_FISCAL)
            values (1, 1, 400, '1', 'V1', 1, 'F', 'C', '2026-02-13', '2026-02-13 11:00:00', 20, 88, 75000);
        insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, VEICULO, VAL_TOTAL, VAL_DESCONTO, ICMS_DESONERADO, CODFISCAL_OPERACAO,
                CODTRIBUTACAO_VEICULO)
            values (1, 1, 400, '1', 'V1', 1, 1, 70, 75000, 500, 100, 5102, 1);
        -- Of a colour not on record.
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, COR) values (1, 73, '9BFZZZ4', 'KA', 'AZ');
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, PLACA) values ('9BFZZZ4', 'XYZ9A89');
        insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, ORDEM, VEICULO, VAL_TOTAL, CODFISCAL_OPERACAO, CODTRIBUTACAO_VEICULO)
            values (1, 1, 400, '1', 'V1', 1, 4, 73, 1000, 5102, 1);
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
    // Without the model's family, its colour or the vehicle's record card, a vehicle is no sale to the lake.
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

    // A vehicle without its entry note has no purchase side to tell: no sale, plate or chassis.
    db.Run("update VEI_VEICULO set NUMERO_NOTA_NFENTRADA = null where VEICULO = 70");
    const TAutoDataLake semEntrada = lake.MontaAutoVeiculo(
        {.Empresa = 1, .Revenda = 1, .NumeroNota = 400, .Contador = 1, .SerieNota = "1", .TipoTransacao = "V1"}, {});
    EXPECT_EQ(semEntrada.Auto, R"({"vendas":[]})");
    EXPECT_TRUE(semEntrada.Placa.isEmpty());
    EXPECT_TRUE(semEntrada.Chassi.isEmpty());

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

    // GM's is sent once its entry note is there.
    db.Run(R"(
        insert into GMC_RECOMPRA (EMPRESA, REVENDA, NUMERO_NOTA_SAIDA, SERIE_NOTA_SAIDA, TIPO_TRANSACAO_SAIDA,
                CONTADOR_SAIDA, ORDEM_NOTA_SAIDA, ITEM_ESTOQUE, SITUACAO_ITEM, NUMERO_NOTA_ENTRADA, SERIE_NOTA_ENTRADA,
                TIPO_TRANSACAO_ENTRADA, CONTADOR_ENTRADA)
            values (1, 1, 200, '1', 'V1', 1, 1, 5, 'E', 77, '1', 'V1', 1);
    )");
    aplicacao.DadosRevenda.Marca = "GM";
    EXPECT_TRUE(lake.MontaSoldItemsDataLake(Nota(1), 0).Texto.isEmpty());
    db.Run("update GMC_RECOMPRA set NUMERO_NOTA_ENTRADA = 200");
    EXPECT_EQ(JsonParse(lake.MontaSoldItemsDataLake(Nota(1), 0).Texto.toUtf8()).AsArray()->Length(), 1);
}

} // namespace
