// Tax codes, CFOP, benefit codes, the declaration of a sale, and the rates that the fiscal tables hold.

#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace Impostos;

namespace {

struct Tributacao : Test, TestServices
{
    const TTributacao& tributacao = geral.Tributos().Tributacao();
    const TAliquotas& aliquotas = geral.Tributos().Aliquotas();

    Tributacao()
    {
        aplicacao.DadosRevenda.UFRevenda = "RS";
        db.Run(R"(
            insert into GER_REVENDA (EMPRESA, REVENDA, UF, USAR_PER_ACRESCIMO_PARTILHA) values (1, 1, 'RS', 'N');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, SUBSTITUICAO, BASE_ICM,
                OPERACAO_FISCAL, BCRED_ISEN_OUT) values (1, 51, '51', 'N', 100, '1', null);
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, SUBSTITUICAO, BASE_ICM,
                OPERACAO_FISCAL, BCRED_ISEN_OUT) values (1, 60, '20', 'S', 60, '1', 'O');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, IPI_VENDA, CODIGO_TRIBUTACAO_E, CODIGO_TRIBUTACAO_S,
                BASE_PIS, BASE_COFINS) values (1, 100, 'S', 20, 21, 100, 90);
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, IPI_VENDA) values (1, 101, 'N');
            insert into FAT_CATEGORIA_CLIENTE (CATEGORIA, CONSUMIDOR_FINAL) values (3, 'S');
            insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CATEGORIA, FISJUR, EH_ZONA_FRANCA_MANAUS)
                values (500, 'SC', 3, 'F', 'S');
            insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CATEGORIA) values (501, null, null);
            insert into FAT_REF_CODIGO_FISCAL (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF,
                CODFISCAL_OPERACAO, COD_BENEF_FISCAL_RBC, COD_BENEF_CREDPRESUMIDO, PCT_ACRES_CARGATRIB)
                values (1, 1, 3, 51, 'V1', 'SC', 6102, 'SC800001', 'CP9', 2);
            insert into FAT_REF_CODIGO_FISCAL (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF,
                PCT_ACRES_CARGATRIB) values (1, 1, 3, 51, 'V1', 'PR', 5);
            insert into FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, NCM_INICIAL, NCM_FINAL, TIPO_TRANSACAO, UF, CATEGORIA,
                COD_TRIBUTACAO_ORI, COD_TRIBUTACAO_DEST, CODFISCAL_OPERACAO, PCT_PIS, PCT_COFINS, PCT_BASE_PIS,
                PCT_BASE_COFINS, COD_BENEF_FISCAL_RBC, COD_BENEF_CREDPRESUMIDO)
                values (1, 1, 87080000, 87089999, 'V1', 'SC', 3, 21, 60, 6403, 2.1, 9.65, 100, 90, 'NCM00001', 'NCMC');
            insert into GER_ESTADO (UF, PCT_ICMS_ESTADUAL, PCT_ICMS_ITEM_NACIONAL, PCT_ICMS_ITEM_IMPORTADA)
                values ('RS', 17, 12, 4);
            insert into GER_ESTADO (UF, PCT_ICMS_ESTADUAL) values ('SC', 17.5);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS,
                CALC_ICMS_DIFER_NT201305, ALIQ_DIFERIMENTO_ICMS) values (1, 1, 5102, 18, 'S', 33.33);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS,
                CALC_ICMS_DIFER_NT201305, ALIQ_DIFERIMENTO_ICMS) values (1, 1, 5405, 12, 'N', 10);
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_FCP_ST) values (1, 1, 5102, 'SC', 2);
            insert into FAT_ALIQ_EFETIVA (CODFISCAL_OPERACAO, ALIQ_ICMS_EF) values (5102, 12);
            insert into PEC_CLASS_FISCAL (CLASSIFICACAO, COD_SEGMENTO_NCM, PCT_RETENCAO_PIS, PCT_RETENCAO_COFINS)
                values ('87089990', 0, 0.65, 3);
        )");
    }
};

TEST_F(Tributacao, WhatATaxCodeAndAPartCarry)
{
    EXPECT_EQ(tributacao.RetornaCodigoCST(1, 51), "51");
    EXPECT_EQ(tributacao.RetornaSubstituicao(1, 60), "S");
    EXPECT_EQ(tributacao.RetornaCodigoCST(2, 51), "");
    EXPECT_TRUE(tributacao.ItemTributaIPI(1, 100));
    EXPECT_FALSE(tributacao.ItemTributaIPI(1, 101));
    EXPECT_FALSE(tributacao.ItemTributaIPI(1, 999));

    double pis = -1;
    double cofins = -1;
    EXPECT_EQ(tributacao.PegaCodTributacaoPeca("100", "E", pis, cofins), 20);
    EXPECT_EQ(std::pair(pis, cofins), std::pair(100.0, 90.0));
    EXPECT_EQ(tributacao.PegaCodTributacaoPeca("100", "S", pis, cofins), 21);
    pis = cofins = -1;
    EXPECT_EQ(tributacao.PegaCodTributacaoPeca("999", "E", pis, cofins), -1);
    EXPECT_EQ(tributacao.PegaCodTributacaoPeca("100 or 1=1", "E", pis, cofins), -1);
    EXPECT_EQ(std::pair(pis, cofins), std::pair(-1.0, -1.0));

    // The library's rule: code 60 puts 60 % of the value under ICMS at 12 % by CFOP 5405, the rest as other, and
    // retains over the value grown by the margin. An unknown code is told.
    const TValoresImpostoNFAjuste ajuste = tributacao.CalculaImpostoNFAjuste(
        {.CodTributacao = 60, .CodFiscalOperacao = 5405, .MargemLucro = 50, .Valor_Item = 100});
    EXPECT_EQ(std::tuple(ajuste.BaseICMS, ajuste.ValorICMS, ajuste.Outros, ajuste.BaseICMSRet, ajuste.ValorICMSRet),
              std::tuple(60.0, 7.2, 40.0, 150.0, 10.8));
    EXPECT_THROW(tributacao.CalculaImpostoNFAjuste({.CodTributacao = 99, .Valor_Item = 100}), Error);
}

TEST_F(Tributacao, CFOPAndTaxCodeComeFromTheReferences)
{
    const TItemOperacao venda{.Empresa = 1,
                              .Revenda = 1,
                              .UF = "RS",
                              .TipoTransacao = "V1",
                              .Cliente = 500,
                              .Tributacao = 51,
                              .TipoItem = "P"};
    const auto com = [&](auto muda) {
        TItemOperacao c = venda;
        muda(c);
        return c;
    };
    EXPECT_EQ(tributacao.RetornaCFO(venda), 6102) << "by the customer's category and delivery state";
    EXPECT_EQ(tributacao.RetornaCFO(com([](auto& c) { c.Tributacao = 21, c.NCM = "87089990"; })), 6403);
    EXPECT_EQ(tributacao.RetornaCFO(com([](auto& c) { c.Tributacao = 21, c.NCM = "87089990 or 1=1"; })), -1);
    EXPECT_EQ(tributacao.RetornaCFO(com([](auto& c) { c.UFForaMunicipio = "PR"; })), -1);
    EXPECT_EQ(tributacao.RetornaCFO(com([](auto& c) { c.Cliente = 501; })), -1);

    QString beneficio = "antes";
    EXPECT_EQ(tributacao.RetornaCodTributacaoBenef(1, 1, "V1", 21, beneficio, 500, "87089990", 0), 60);
    EXPECT_EQ(beneficio, "NCM00001");
    EXPECT_EQ(tributacao.RetornaCodTributacaoBenef(1, 1, "V1", 51, beneficio, 500, "", 0), 51);
    EXPECT_EQ(beneficio, "SC800001");
    EXPECT_EQ(tributacao.RetornaCodTributacao(1, 1, "V1", 21, 500, "87089990", 0), 60);
    EXPECT_EQ(tributacao.RetornaCodTributacao(1, 1, "V1", 21, 500, "8708999x", 0), 21);
}

TEST_F(Tributacao, BenefitCodesOfTheInvoice)
{
    db.Run("insert into GER_PARAM_CORINGA (PARAMETRO, VALOR) values ('NT2019.001_HOM_CBENEFRBC', '01/01/2020')");
    const TConsultaBeneficio consulta{.Empresa = 1,
                                      .Revenda = 1,
                                      .Cliente = 500,
                                      .CodTributacao = 51,
                                      .TipoTransacao = "V1",
                                      .UF = "RS",
                                      .IndicadorPresenca = 2};
    const auto com = [&](auto muda) {
        TConsultaBeneficio c = consulta;
        muda(c);
        return c;
    };
    EXPECT_EQ(tributacao.RetornaCodBenefFiscalRBC(consulta), "SC800001") << "the delivery state of a remote sale";
    EXPECT_EQ(tributacao.RetornaCodBenefFiscalRBC(com([](auto& c) { c.IndicadorPresenca = 1; })), "")
        << "a sale in person is of the given state";
    EXPECT_EQ(tributacao.RetornaCodBenefFiscalRBC(com([](auto& c) { c.CodTributacao = 60; })), "") << "CST 20";
    db.Run("insert into FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, NCM_INICIAL, NCM_FINAL, TIPO_TRANSACAO, UF, CATEGORIA,"
           " COD_TRIBUTACAO_ORI, COD_TRIBUTACAO_DEST, COD_BENEF_FISCAL_RBC)"
           " values (1, 1, 87080000, 87089999, 'V1', 'RS', 3, 99, 51, 'RS510001')");
    EXPECT_EQ(tributacao.RetornaCodBenefFiscalRBC(com([](auto& c) { c.IndicadorPresenca = 1, c.NCM = "87081000"; })),
              "RS510001")
        << "no code for the state: the NCM's range";
    EXPECT_EQ(tributacao.RetornaCodBenefCredPresumido(consulta), "CP9");
    EXPECT_EQ(tributacao.RetornaCodBenefCredPresumido(com([](auto& c) { c.CodTributacao = 60, c.NCM = "87081000"; })),
              "NCMC");
    EXPECT_EQ(
        tributacao.RetornaCodBenefCredPresumido(com([](auto& c) { c.CodTributacao = 60, c.NCM = "8708' or '1"; })), "");
    EXPECT_EQ(tributacao.RetornaCodBenefCredPresumido(com([](auto& c) { c.Cliente = 999; })), "");
    // Without the customer row: category 0, no state, and the NCM's range still asked.
    db.Run("insert into FAT_REF_NCM_COD_TRIB (EMPRESA, REVENDA, NCM_INICIAL, NCM_FINAL, TIPO_TRANSACAO, UF, CATEGORIA,"
           " COD_TRIBUTACAO_DEST, COD_BENEF_FISCAL_RBC, COD_BENEF_CREDPRESUMIDO)"
           " values (1, 1, 87080000, 87089999, 'V1', '', 0, 51, 'SEMCLI', 'SEMCLIC')");
    const TConsultaBeneficio semCliente = com([](auto& c) { c.Cliente = 999, c.NCM = "87081000"; });
    EXPECT_EQ(tributacao.RetornaCodBenefFiscalRBC(semCliente), "SEMCLI");
    EXPECT_EQ(tributacao.RetornaCodBenefCredPresumido(semCliente), "SEMCLIC");
    EXPECT_EQ(tributacao.RetornaCodBenefCredPresumido(com([](auto& c) { c.NCM = "87081000"; })), "CP9")
        << "the customer's own code comes first";

    db.Run("update GER_PARAM_CORINGA set VALOR = '01/01/2099'");
    EXPECT_EQ(tributacao.RetornaCodBenefFiscalRBC(consulta), "") << "before the date";
    aplicacao.Fiscal.NfeAmbiente = 1;
    EXPECT_EQ(tributacao.RetornaCodBenefFiscalRBC(consulta), "") << "production has no date";
}

TEST_F(Tributacao, HowASaleIsDeclared)
{
    db.Run(R"(
        insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, IDENTIFICACAO) values (1, 1, 4, 'O');
        insert into OFI_PARAMETRO (EMPRESA, REVENDA, FORMA_CONTATO) values (1, 1, 7);
        insert into PEC_PARAMETRO (EMPRESA, REVENDA, FORMA_CONTATO) values (1, 1, 8);
        insert into CAC_FORMA_CONTATO (EMPRESA, FORMA_CONTATO, INDICADOR_PRESENCA) values (1, 7, 4);
        insert into CAC_FORMA_CONTATO (EMPRESA, FORMA_CONTATO, INDICADOR_PRESENCA) values (1, 8, 9);
        insert into CAC_FORMA_CONTATO (EMPRESA, FORMA_CONTATO, INDICADOR_PRESENCA) values (1, 5, 2);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, DEPARTAMENTO, FORMA_CONTATO) values (1, 1, 70, 500, 4, 5);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, FORMA_CONTATO) values (1, 1, 71, 500, 5);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 72, 999);
        insert into GER_DEPARTAMENTO (EMPRESA, REVENDA, DEPARTAMENTO, IDENTIFICACAO) values (1, 1, 6, 'V');
        insert into VEI_PARAMETRO (EMPRESA, REVENDA, FORMA_CONTATO) values (1, 1, 9);
        insert into CAC_FORMA_CONTATO (EMPRESA, FORMA_CONTATO, INDICADOR_PRESENCA) values (1, 9, 6);
        insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, DEPARTAMENTO) values (1, 1, 73, 999, 6);
        insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM, CONSUMIDOR_FINAL, INDICADOR_PRESENCA)
            values (1, 1, 70, 'O', 'N', null);
    )");
    const auto declara = [&](int contato, TIndPresConsFinal d = {.IndPres = 8, .ConsFinal = "?"}) {
        tributacao.RetornaIndPresEConsFinal(1, 1, contato, d, "RS");
        return std::tuple(d.IndPres, d.ConsFinal, d.EhZonaFrancaManaus);
    };
    EXPECT_EQ(declara(0), std::tuple(8, QString("?"), false));
    // A person of a final-consumer category declared "N" is a final consumer; the workshop's contact form gives 4.
    EXPECT_EQ(declara(70), std::tuple(4, QString("S"), true));
    // Without additional data the contact's own form answers; the department is parts, whose default is 9.
    EXPECT_EQ(declara(71), std::tuple(2, QString("S"), true));
    EXPECT_EQ(declara(72), std::tuple(9, QString("?"), false)) << "only the default";
    EXPECT_EQ(declara(73), std::tuple(6, QString("?"), false)) << "the vehicles' default";
    EXPECT_FALSE(tributacao.ExisteIndicadorPresenca(1, 1, 70));

    db.Run("update GER_REVENDA set USAR_PER_ACRESCIMO_PARTILHA = 'S'");
    EXPECT_EQ(declara(70), std::tuple(3, QString("S"), true)) << "remote: delivered out of the state";
    EXPECT_EQ(declara(72), std::tuple(8, QString("?"), false)) << "the caller's";
    db.Run("update FAT_CLIENTE set UF_ENTREGA = 'RS' where CLIENTE = 500");
    EXPECT_EQ(declara(70), std::tuple(1, QString("S"), true));

    db.Run("update FAT_DADO_ADICIONAL set INDICADOR_PRESENCA = 5, CONSUMIDOR_FINAL = 'S'");
    EXPECT_EQ(declara(70), std::tuple(5, QString("S"), true));
    EXPECT_TRUE(tributacao.ExisteIndicadorPresenca(1, 1, 70));
    db.Run("insert into FAT_DADO_ADICIONAL (EMPRESA, REVENDA, CONTATO, ORIGEM) values (1, 1, 70, 'B')");
    EXPECT_FALSE(tributacao.ExisteIndicadorPresenca(1, 1, 70)) << "the first row by origin has none";
}

TEST_F(Tributacao, RatesOfStatesAndOperationCodes)
{
    EXPECT_EQ(aliquotas.RetornaAliqICMSEstadual("RS", 0), "17,00");
    EXPECT_EQ(aliquotas.RetornaAliqICMSEstadual("RS", 1), "4,00");
    EXPECT_EQ(aliquotas.RetornaAliqICMSEstadual("SC", 0), "17,50") << "no national rate";
    EXPECT_EQ(aliquotas.RetornaAliqICMSEstadual("SC", 2), "17,50") << "no imported rate";
    EXPECT_EQ(aliquotas.RetornaAliqICMSEstadual("XX", 0), "0,00");
    aplicacao.DadosRevenda.UFRevenda = "SC";
    EXPECT_EQ(aliquotas.RetornaAliqICMSEstadual("RS", 0), "12,00");

    EXPECT_DOUBLE_EQ(aliquotas.BuscaAliquotaICMS(5102, -1, -1), 18);
    EXPECT_DOUBLE_EQ(aliquotas.BuscaAliquotaICMS(5102, 1, 2), 0);
    const TAliquotaICMSCFOP diferida = aliquotas.BuscaAliquotaICMSCFOP(5102, 1, 1);
    EXPECT_EQ(std::pair(diferida.AliquotaICMS, diferida.AliquotaDiferimento), std::pair(18.0, 33.33));
    EXPECT_EQ(aliquotas.BuscaAliquotaICMSCFOP(5405, 1, 1).AliquotaDiferimento, 0);
    EXPECT_EQ(aliquotas.BuscaAliquotaICMSCFOP(9999, 1, 1).AliquotaICMS, 0);
    EXPECT_EQ(aliquotas.BuscaAliquotaICMSCFOP(5102, -1, -1).AliquotaICMS, 0) << "no current company stands for -1";
    EXPECT_DOUBLE_EQ(aliquotas.BuscaAliquotaFCPSTARecolher(1, 1, 5102, "SC"), 2);
    EXPECT_DOUBLE_EQ(aliquotas.BuscaAliquotaFCPSTARecolher(1, 1, 5102, "PR"), 0);

    EXPECT_DOUBLE_EQ(aliquotas.CalculaValorCredPresumido(1000, 18, 180, 5102).ValCredPresumido, 60);
    EXPECT_DOUBLE_EQ(aliquotas.CalculaValorCredPresumido(1000, 18, 180, 5405).ValCredPresumido, 0);
    aplicacao.DadosRevenda.UFRevenda = "RS";
    EXPECT_DOUBLE_EQ(aliquotas.CalculaDiferICMSReduzido(
                         {.ValorItem = 1000, .AliqICMSInterItem = 12, .AliqICMSDiferRev = 18, .UFRevenda = "PR"}),
                     73.17)
        << "the dealership's own state";

    const TICMSFSEE reduzido = aliquotas.CalculaICMSFSEE("S", "S", 1000, 18, 60);
    EXPECT_EQ(std::tuple(reduzido.ICMS, reduzido.ValBase, reduzido.ICMS_Reduzido, reduzido.Substituicao),
              std::tuple(108.0, 1000.0, 72.0, true));
    EXPECT_EQ(aliquotas.CalculaICMSFSEE("S", "S", 1000, 18, 99).ICMS, 0) << "no such code";

    EXPECT_DOUBLE_EQ(aliquotas.RetornaPctAcrescimoCargaTributaria(1, 1, 500, 51, "V1", "PR"), 2) << "delivered to SC";
    EXPECT_DOUBLE_EQ(aliquotas.RetornaPctAcrescimoCargaTributaria(1, 1, 999, 51, "V1", "PR"), 0);
}

TEST_F(Tributacao, WithholdingOfAClassWhateverItsLeadingZeros)
{
    db.Run(R"(
        insert into PEC_CLASS_FISCAL (CLASSIFICACAO, COD_SEGMENTO_NCM, PCT_RETENCAO_PIS, PCT_RETENCAO_COFINS)
            values ('04090000', 0, 0.65, 3);
        insert into PEC_CLASS_FISCAL (CLASSIFICACAO, COD_SEGMENTO_NCM, PCT_RETENCAO_PIS, PCT_RETENCAO_COFINS)
            values ('0000000001', 0, 1.5, 7);
    )");
    const struct
    {
        const char* classificacao;
        double pis, cofins;
    } casos[] = {
        {"87089990", 0.65, 3},
        {"087089990", 0.65, 3}, // stored without the zero
        {"04090000", 0.65, 3},  // stored with it: chapters 01 to 09
        {"4090000", 0.65, 3},
        {"1", 1.5, 7}, // ten characters
        {"0087089990", 0.65, 3},
        {"000000000001", 1.5, 7}, // more zeros than the column holds
        {"99999999999", 0, 0},    // longer than the column
        {"40900000", 0, 0},
        {"87089990 or 1=1", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : casos) {
        const TRetencaoPisCofins retencao = aliquotas.RetornaPctRetencaoPisCofins(c.classificacao);
        EXPECT_EQ(std::pair(retencao.PctPIS, retencao.PctCOFINS), std::pair(c.pis, c.cofins)) << c.classificacao;
    }
}

TEST_F(Tributacao, PisCofinsByNCMRange)
{
    const auto busca = [&](int cliente, const QString& tipoItem, const QString& ncm,
                           const QString& foraMunicipio = {}) {
        TPisCofinsNCM v{.PctPIS = -1, .PctCOFINS = -1, .PctBasePIS = -1, .PctBaseCOFINS = -1};
        aliquotas.RetornaPctPisPctCofins({.Empresa = 1,
                                          .Revenda = 1,
                                          .UF = "RS",
                                          .TipoTransacao = "V1",
                                          .Cliente = cliente,
                                          .Tributacao = 21,
                                          .TipoItem = tipoItem,
                                          .UFForaMunicipio = foraMunicipio,
                                          .NCM = ncm},
                                         v);
        return std::array{v.PctPIS, v.PctCOFINS, v.PctBasePIS, v.PctBaseCOFINS};
    };
    EXPECT_THAT(busca(500, "P", "87089990"), ElementsAre(2.1, 9.65, 100, 90));
    EXPECT_THAT(busca(500, "P", "87089990", "PR"), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(busca(500, "P", "87089990) or (1=1"), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(busca(500, "S", "87089990"), ElementsAre(-1, -1, -1, -1)) << "a service";
    EXPECT_THAT(busca(500, "P", ""), ElementsAre(-1, -1, -1, -1));
    EXPECT_THAT(busca(999, "P", "87089990"), ElementsAre(-1, -1, -1, -1));
}

} // namespace
