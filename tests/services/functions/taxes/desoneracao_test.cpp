// The relieved ICMS of parts, vehicles and free discounts, on Firebird.

#include "services/functions/funcoes_gerais.h"
#include "services/functions/taxes/tributos.h"
#include "services/support/test_services.h"
#include "utils/message_callback.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace Impostos;

namespace {

struct Desoneracao : Test, TestServices
{
    const TDesoneracao& desoneracao = funcoes.Tributos().Desoneracao();
    QStringList avisos;
    TMessageCallback callback{[this](const IJsonNode& mensagem) {
        avisos << mensagem.AsString();
        return IJsonNode(true);
    }};
    const TLinhaDesonerada linha{.CodigoCliente = 700, .CodigoTransacao = "V1", .ValLiquido = 1000};

    Desoneracao()
    {
        aplicacao.DadosRevenda.UFRevenda = "RS";
        db.Run(R"(
            insert into GER_REVENDA (EMPRESA, REVENDA, UF, PCT_PIS, PCT_COFINS, UTILIZA_SUFRAMA_NORDESTE,
                EXCL_PIS_COFINS_SUFRAMA_NORDT) values (1, 1, 'RS', 1.65, 7.6, 'N', 'N');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, CALCULA_PIS_COFINS, ISENTO_CALCULA_PIS_COFINS_ZFM)
                values ('V1', 'S', 'S');
            insert into FAT_CLIENTE (CLIENTE, ENDERECO_MALA, UF_ENTREGA, EH_ZONA_FRANCA_MANAUS) values (700, 1, 'AM', 'S');
            insert into FAT_CLIENTE (CLIENTE, ENDERECO_MALA, UF_ENTREGA) values (701, 1, 'ZZ');
            insert into GER_ESTADO (UF) values ('AM');
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, CODIGO_TRIBUTACAO_S, BASE_PIS, BASE_COFINS,
                POSICAO_FISCAL) values (1, 200, 40, 100, 100, '87089990');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, OPERACAO_FISCAL, BASE_ICM,
                SUBSTITUICAO) values (1, 40, '40', '1', 100, 'N');
            insert into GER_CODIGO_TRIBUTACAO (EMPRESA, CODIGO_TRIBUTACAO, CODIGO_CST, OPERACAO_FISCAL, BASE_ICM,
                SUBSTITUICAO) values (1, 41, '20', '1', 60, 'N');
            insert into VEI_VEICULO (EMPRESA, VEICULO, TRIBUTA_VEICULO, PCT_BASE_PIS, PCT_BASE_COFINS)
                values (1, 'CARRO1', 41, 100, 100);
            insert into FAT_REF_CODIGO_FISCAL (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF,
                CODFISCAL_OPERACAO) values (1, 1, 0, 40, 'V1', 'AM', 6109);
            insert into FAT_REF_CODIGO_FISCAL (EMPRESA, REVENDA, CATEGORIA, CODIGO_TRIBUTACAO, TIPO_TRANSACAO, UF,
                CODFISCAL_OPERACAO) values (1, 1, 0, 41, 'V1', 'AM', 6109);
            insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO, ALIQUOTA_ICMS, ANTECIPACAO,
                ICMS_RETIDO_SUBST) values (1, 1, 6109, 12, 'N', 'N');
            insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_ICMS_COMB_POBRE)
                values (1, 1, 6109, 'RS', 2);
        )");
    }
};

TEST_F(Desoneracao, APartUnderTheBaseOrTheCSTFormula)
{
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, linha, callback), 120);
    db.Run("update GER_ESTADO set ICMSDESONERADO_NOVAFORMULA = 'D'");
    // 1000 / (1 - 12 %) x 12 %, without the poverty fund outside RJ.
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, linha, callback), 136.36);
    aplicacao.DadosRevenda.UFRevenda = "RJ";
    db.Run("insert into FAT_CFOP_UF (EMPRESA, REVENDA, CODFISCAL_OPERACAO, UF, ALIQ_ICMS_COMB_POBRE)"
           " values (1, 1, 6109, 'RJ', 2)");
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, linha, callback), 162.79) << "RJ adds its poverty fund";
    db.Run("update GER_ESTADO set ICMSDESONERADO_NOVAFORMULA = 'N'");
    db.Run("delete from FAT_REF_CODIGO_FISCAL");
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, linha, callback), 0);
    EXPECT_THAT(avisos, IsEmpty()) << "no CFOP is looked for";
}

TEST_F(Desoneracao, WithoutAnOperationCodeTheUserIsWarned)
{
    db.Run("delete from FAT_REF_CODIGO_FISCAL");
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, linha, callback), 0);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_THAT(avisos[0].toStdString(), StartsWith("mtWarning#$#[Erro 2081] Não foram encontradas operações fiscais"));
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSDesoneradoDescLivre(40, -1, 0, linha, callback), 0);
    EXPECT_EQ(avisos.size(), 2);
}

TEST_F(Desoneracao, TheNortheastSuframaRegime)
{
    db.Run("update FAT_CODFISCAL_OPERACAO set ANTECIPACAO = 'S'");
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, linha, callback), 0) << "an anticipated CFOP";
    db.Run("update GER_REVENDA set UTILIZA_SUFRAMA_NORDESTE = 'S', EXCL_PIS_COFINS_SUFRAMA_NORDT = 'S'");
    // PIS 16.50 and COFINS 76.00 join the ICMS of 120.
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, linha, callback), 212.5);
    TLinhaDesonerada final = linha;
    final.ConsumidorFinal = true;
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, final, callback), 120) << "exempt in the free zone";
    db.Run("update FAT_CODFISCAL_OPERACAO set ALIQUOTA_ICMS = 0");
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSItem(200, linha, callback), 0) << "a rate of 0";
}

TEST_F(Desoneracao, VehiclesAndFreeDiscounts)
{
    // A base of 60 % relieves the ICMS of the other 40 %.
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSDesoneradoVeiculo("CARRO1", 0, linha, callback), 48);
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSDesoneradoVeiculo("CARRO1", 40, linha, callback), 120) << "a whole base";
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSDesoneradoDescLivre(40, 6109, 10, linha, callback), 120);
    db.Run("update GER_REVENDA set EXCL_PIS_COFINS_SUFRAMA_NORDT = 'S'");
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSDesoneradoDescLivre(40, 6109, 10, linha, callback), 130);
    db.Run("update GER_ESTADO set ICMSDESONERADO_NOVAFORMULA = 'D'");
    // CST 20 on a base of 60: 1000 x (1 - 0.4 x 12 %) / 88 % - 1000.
    EXPECT_DOUBLE_EQ(desoneracao.CalculaICMSDesoneradoVeiculo("CARRO1", 0, linha, callback), 81.82);
}

TEST_F(Desoneracao, FormulaSettingAndWithheldICMS)
{
    EXPECT_EQ(desoneracao.RetornaICMSDESONERADO_NOVAFORMULA(700), "S");
    EXPECT_EQ(desoneracao.RetornaICMSDESONERADO_NOVAFORMULA(701), "ZZ");
    EXPECT_EQ(desoneracao.RetornaICMSDESONERADO_NOVAFORMULA(999), "");

    // A free-zone customer: a dealership in PR deducts its own ICMS of 120 before the margin, one elsewhere does
    // not, so the state of the dealership decides the base.
    const QELUtils::ItemICMSRetido item{.Para_ICMS_Retido = "V",
                                        .Quantidade = 1,
                                        .Pct_Margem_Lucro = 50,
                                        .Valor_Total_Item = 1000,
                                        .Aliquota_ICMS = 12,
                                        .Aliq_ICMS_Retido = 18,
                                        .Suframa = "200100500",
                                        .ValTotItemICMSNormal = 1000};
    const struct
    {
        const char* uf;
        double base, retido;
    } casos[] = {
        {"PR", 1320, 117.6}, // (1000 - 120) x 1.5; 18 % of it less 120
        {"RS", 1500, 150},   // 1000 x 1.5; 18 % of it less 120
    };
    for (const auto& c : casos) {
        aplicacao.DadosRevenda.UFRevenda = c.uf;
        const QELUtils::ICMSRetido retido = desoneracao.CalculaValorICMSRetido(item);
        EXPECT_DOUBLE_EQ(retido.BaseF_ICMS_Retido, c.base) << c.uf;
        EXPECT_DOUBLE_EQ(retido.Valor_ICMS_Retido, c.retido) << c.uf;
    }
}

} // namespace
