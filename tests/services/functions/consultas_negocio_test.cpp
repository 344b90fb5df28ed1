#include "services/functions/consultas_negocio.h"
#include "services/functions/verificacoes_gerais.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct BusinessLookups : Test, TestServices
{
    BusinessLookups()
    {
        LogIn();
        db.Run(R"(
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, DES_TIPO_TRANSACAO, TIPO) values ('V01', 'Venda', 'S');
            insert into FAT_FONTE (FONTE, DES_FONTE) values (3, 'Fábrica');
            insert into GER_FUNCAO (FUNCAO, DES_FUNCAO) values (456, 'Nota repetida');
        )");
    }

    TConsultasNegocio& negocio = funcoes.Negocio();
    ScriptedPrompts prompts;
};

TEST_F(BusinessLookups, AttributesOfTransactionsSourcesAndFunctions)
{
    EXPECT_EQ(negocio.BuscaAtributoTransacao("V01", "tipo", true), "S");
    EXPECT_EQ(negocio.BuscaAtributoTransacao("X99", "TIPO", true), "");
    EXPECT_EQ(negocio.BuscaAtributoFonteFornecedora(3, "DES_FONTE", true), "Fábrica");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    EXPECT_EQ(negocio.BuscaAtributoTransacao("V01", "NAO_EXISTE", false), "");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_EQ(negocio.BuscaAtributoTransacao("V01", "NAO_EXISTE", true), "");
    // A text that is not a column's name is not put in the statement.
    EXPECT_EQ(negocio.BuscaAtributoTransacao("V01", "TIPO from RDB$DATABASE --", true), "");
    // Nor is a qualified name, which could name another schema's objects.
    EXPECT_EQ(negocio.BuscaAtributoTransacao("V01", "FAT_TIPO_TRANSACAO.TIPO", true), "");
    EXPECT_EQ(negocio.BuscaAtributoFonteFornecedora(3, "NADA", true), "");
    EXPECT_THAT(
        prompts.TakeTexts(),
        ElementsAre("[Erro 2368] Não foi possível obter o campo [NAO_EXISTE] da transação ['V01'].",
                    "[Erro 2368] Não foi possível obter o campo [TIPO from RDB$DATABASE --] da transação"
                    " ['V01'].",
                    "[Erro 2368] Não foi possível obter o campo [FAT_TIPO_TRANSACAO.TIPO] da transação ['V01'].",
                    "[Erro 2369] Não foi possível obter o campo [NADA] da fonte fornecedora [3]."));

    EXPECT_EQ(negocio.BuscaDescricaoFuncao(456), "Nota repetida");
    EXPECT_EQ(negocio.BuscaDescricaoFuncao(457), QString("FUNÇÃO NÃO ENCONTRADA"));
}

TEST_F(BusinessLookups, AUsedVehicleCostsWhatItsPurchaseMovementSays)
{
    db.Run(R"(
        insert into VEI_VEICULO (EMPRESA, VEICULO, EMPRESA_NFENTRADA, REVENDA_NFENTRADA, NUMERO_NOTA_NFENTRADA,
            SERIE_NOTA_NFENTRADA, TIPO_TRANSACAO_NFENTRADA, CONTADOR_NFENTRADA) values (1, 77, 1, 1, 500, 'U', 'E21', 1);
        insert into VEI_VEICULO (EMPRESA, VEICULO) values (1, 78);
        insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, ORDEM, VEICULO, VAL_CUSTO) values (1, 1, 500, 'U', 'E21', 1, 1, 77, 35250.5);
    )");
    EXPECT_DOUBLE_EQ(negocio.BuscaValorCompraVeicUsado(1, "77"), 35250.5);
    EXPECT_DOUBLE_EQ(negocio.BuscaValorCompraVeicUsado(1, "78"), 0);

    EXPECT_TRUE(negocio.CNPJPermitidoDownload("99888777000100"));
    aplicacao.Fiscal.DownloadDocCnpjRevenda = true;
    aplicacao.DadosRevenda.CNPJ = "11222333000181";
    EXPECT_FALSE(negocio.CNPJPermitidoDownload("99888777000100"));
    EXPECT_TRUE(negocio.CNPJPermitidoDownload("11222333000181"));
}

TEST_F(BusinessLookups, PaymentConditionsAndAdvancesOfASale)
{
    db.Run(R"(
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO, BLOQUEIA_CREDITO) values (1, 1, 'D', 'N');
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO, BLOQUEIA_CREDITO) values (1, 2, 'P', 'S');
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, TIPO_PAGTO, BLOQUEIA_CREDITO) values (1, 3, 'A', 'N');
        insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, CONDICAO) values (1, 1, 40, 1, 1);
        insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, CONDICAO) values (1, 1, 40, 2, 2);
        insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, CONDICAO) values (1, 1, 40, 3, 3);
        insert into VEI_PAGAMENTO (EMPRESA, REVENDA, PROPOSTA, NEGOCIACAO, NUMERO_PAGAMENTO, CONDICAO)
            values (1, 1, 9, 1, 1, 2);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, MODALIDADE, TIPO_NF_CREDDEB, NFE_CHAVE_ACESSO) values (1, 1, 5, 'ND', 'N01', 1, 'E', '06', 'CHAVE');
    )");
    EXPECT_EQ(negocio.VerificaCondPagto("", "", ""), 0);
    EXPECT_EQ(negocio.VerificaCondPagto("T", "40", ""), 3);
    EXPECT_EQ(negocio.VerificaCondPagto("D", "40", ""), 2);
    EXPECT_EQ(negocio.VerificaCondPagto("B", "40", ""), 1);
    EXPECT_EQ(negocio.VerificaCondPagto("A", "40", ""), 1);
    EXPECT_EQ(negocio.VerificaCondPagto("A", "", "9"), 0);
    EXPECT_EQ(negocio.VerificaCondPagto("B", "", "9"), 1);

    EXPECT_TRUE(negocio.AdiantamentoReferenciadoOK("", "", "9"));
    EXPECT_FALSE(negocio.AdiantamentoReferenciadoOK("", "40", ""));
    EXPECT_FALSE(negocio.AdiantamentoReferenciadoOK("OUTRA", "40", ""));
    EXPECT_TRUE(negocio.AdiantamentoReferenciadoOK("CHAVE", "40", ""));
    EXPECT_FALSE(negocio.EhNDAntecipacaoPagto(1, 2, "CHAVE"));
}

TEST_F(BusinessLookups, TheGateHouseReleasesAProposalUnlessARecordIsRefused)
{
    db.Run(R"(
        insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO) values (1, 1, 10, 100);
        insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, CONTATO) values (1, 1, 11, 101);
        insert into VEI_AGENDA_ENTREGA (EMPRESA, REVENDA, PROPOSTA, DTA_ENTREGA_PREVISTA)
            values (1, 1, 10, '2024-05-20');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CONTATO, FATOPERACAO) values (1, 1, 6, 'U', 'V01', 1, 101, 800);
        insert into GER_PORTARIA (EMPRESA, REVENDA, OPERACAO, CONTADOR, SITUACAO) values (1, 1, 800, 1, 'S');
        insert into GER_PORTARIA (EMPRESA, REVENDA, OPERACAO, CONTADOR, SITUACAO) values (1, 1, 800, 2, 'N');
    )");
    QDate liberacao;
    EXPECT_TRUE(negocio.PortariaLiberada(10, 1, 1, liberacao));
    EXPECT_EQ(liberacao, QDate(2024, 5, 20));
    EXPECT_FALSE(negocio.PortariaLiberada(11, 1, 1));
    EXPECT_FALSE(negocio.PortariaLiberada(12, 1, 1));

    db.Run("insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE)"
           " values (1, 1, 40, 1, 7, 10)");
    EXPECT_EQ(negocio.BuscaProximoNroLancamento(40), 8);
    EXPECT_EQ(negocio.BuscaProximoNroLancamento(41), 1);
}

} // namespace

namespace {

TEST_F(BusinessLookups, AnOlderTwinStillFreeInStockIsSoldFirst)
{
    db.Run(R"(
        insert into VEI_SITUACAO (SITUACAO, LOCALIZACAO) values ('E', 'E');
        insert into VEI_SITUACAO (SITUACAO, LOCALIZACAO) values ('V', 'V');
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, ANO_FABRICACAO, ANO_MODELO) values ('C1', 2024, 2025);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, ANO_FABRICACAO, ANO_MODELO) values ('C2', 2024, 2025);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, ANO_FABRICACAO, ANO_MODELO) values ('C3', 2024, 2025);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, ANO_FABRICACAO, ANO_MODELO, PACOTE) values ('C4', 2024, 2025, 'P1');
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, ANO_FABRICACAO, ANO_MODELO) values ('C5', 2024, 2025);
        insert into OFI_FICHA_SEGUIMENTO (CHASSI, ANO_FABRICACAO, ANO_MODELO) values ('C9', 2024, 2025);
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, COR, SITUACAO, DTA_COMPRA_FABRICA)
            values (1, '10', 'C1', 'ONIX', 'BR', 'E', '2024-01-10');
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, COR, SITUACAO, DTA_COMPRA_FABRICA)
            values (1, '11', 'C2', 'ONIX', 'BR', 'E', '2024-02-10');
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, COR, SITUACAO, DTA_COMPRA_FABRICA)
            values (1, '12', 'C3', 'ONIX', 'BR', 'V', '2024-02-15');
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, COR, SITUACAO, DTA_COMPRA_FABRICA)
            values (1, '13', 'C4', 'ONIX', 'BR', 'E', '2024-02-20');
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, COR, SITUACAO, DTA_COMPRA_FABRICA)
            values (1, '14', 'C5', 'ONIX', 'PT', 'E', '2024-02-25');
        insert into VEI_VEICULO (EMPRESA, VEICULO, CHASSI, MODELO, COR, SITUACAO, DTA_COMPRA_FABRICA)
            values (1, '19', 'C9', 'ONIX', 'BR', 'E', '2024-03-01');
    )");
    QString antigo = "x";
    // 12 is sold, 13 has another package and 14 another colour: 11 is the latest older twin.
    EXPECT_TRUE(funcoes.Negocio().ExisteVeiculosMaisAntigos(1, 1, 500, "19", antigo));
    EXPECT_EQ(antigo, "11");
    // In another open proposal it is not free; in this one, or a cancelled one, it is.
    db.Run("insert into VEI_PROPOSTA (EMPRESA, REVENDA, PROPOSTA, EMPRESA_VEICULO, VEICULO, SITUACAO)"
           " values (1, 1, 400, 1, '11', '1')");
    EXPECT_TRUE(funcoes.Negocio().ExisteVeiculosMaisAntigos(1, 1, 500, "19", antigo));
    EXPECT_EQ(antigo, "10");
    EXPECT_TRUE(funcoes.Negocio().ExisteVeiculosMaisAntigos(1, 1, 400, "19", antigo));
    EXPECT_EQ(antigo, "11");
    EXPECT_FALSE(funcoes.Negocio().ExisteVeiculosMaisAntigos(1, 1, 500, "10", antigo));
    EXPECT_EQ(antigo, "");
}

TEST_F(BusinessLookups, TheFieldServiceIntegrationIsOnlyWhereItsParameterSaysSo)
{
    db.Run("insert into QDR_PARAMETRO (EMPRESA, REVENDA, USA_INTEGRACAO) values (1, 1, 'S');"
           "insert into QDR_PARAMETRO (EMPRESA, REVENDA, USA_INTEGRACAO) values (1, 2, 'N')");
    EXPECT_TRUE(funcoes.Verificacoes().UsaIntegracaoTrelvo(1, 1));
    EXPECT_FALSE(funcoes.Verificacoes().UsaIntegracaoQuendra(1, 2));
    EXPECT_FALSE(funcoes.Verificacoes().UsaIntegracaoQuendra(1, 3));
    db->FailStatement(1);
    EXPECT_FALSE(funcoes.Verificacoes().UsaIntegracaoQuendra(1, 1));
}

TEST_F(BusinessLookups, TheFiscalPrinterCodeIsTheStatesOrElseSaoPaulos)
{
    aplicacao.DadosRevenda.UFRevenda = "PR";
    EXPECT_EQ(funcoes.Negocio().RetornaCodigoMD5(), "");
    db.Run("insert into GER_DADOS_PAF_ECF (UF, CODIGO_MD5) values ('SP', 'AAA')");
    EXPECT_EQ(funcoes.Negocio().RetornaCodigoMD5(), "AAA");
    db.Run("insert into GER_DADOS_PAF_ECF (UF, CODIGO_MD5) values ('PR', 'BBB');"
           "insert into GER_DADOS_PAF_ECF (UF, CODIGO_MD5) values ('RS', 'CCC')");
    EXPECT_EQ(funcoes.Negocio().RetornaCodigoMD5(), "BBB");
    // The state's row holds even without a code.
    db.Run("update GER_DADOS_PAF_ECF set CODIGO_MD5 = null where UF = 'PR'");
    EXPECT_EQ(funcoes.Negocio().RetornaCodigoMD5(), "");
}

} // namespace
