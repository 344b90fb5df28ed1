#include "utils/icms.h"

#include "platform/error.h"
#include "support/printers.h"

using namespace QELUtils;

namespace {

ItemICMSRetido ItemComMargem()
{
    return {.Para_ICMS_Retido = "V",
            .Quantidade = 2,
            .Valor_IPI = 100,
            .Pct_Margem_Lucro = 40,
            .Base_ICMS_Retido = 700,
            .Valor_Total_Item = 1000,
            .Aliquota_ICMS = 12,
            .Aliq_ICMS_Retido = 18,
            .ICMS_Interestadual = 7};
}

void Confere(const ICMSRetido& icms, double base, double retido, double proprio)
{
    EXPECT_NEAR(icms.BaseF_ICMS_Retido, base, 1e-9);
    EXPECT_NEAR(icms.Valor_ICMS_Retido, retido, 1e-9);
    EXPECT_NEAR(icms.Valor_ICMS_Operacao_Propria, proprio, 1e-9);
}

} // namespace

TEST(Icms, MarginOnValue)
{
    auto item = ItemComMargem();
    Confere(CalculaICMSRetido(item), 1540, 157.2, 0);
    item.SomaIPIICMSCalcST = true;
    item.PctBaseICMSRetido = 50;
    Confere(CalculaICMSRetido(item), 1470, 132.6, 0);
    item.ValICMSComoDesconto = 50;
    Confere(CalculaICMSRetido(item), 1470, 214.6, 0);
}

TEST(Icms, GivenBaseAndPovertyFund)
{
    auto item = ItemComMargem();
    item.Para_ICMS_Retido = "P";
    Confere(CalculaICMSRetido(item), 1400, 98, 0);
    EXPECT_EQ(CalculaICMSRetido(item).ValFCP, std::nullopt);
    item.ValTotItemICMSNormal = 800;
    Confere(CalculaICMSRetido(item), 1400, 112, 0);
    item.Para_ICMS_Retido = "B";
    item.PctFECP = 2;
    Confere(CalculaICMSRetido(item), 1400, 224, 0);
    EXPECT_EQ(CalculaICMSRetido(item).ValFCP, 28);
}

TEST(Icms, AverageBurden)
{
    auto item = ItemComMargem();
    item.PctCargaTribMedia = 10;
    item.ValTotItemICMSNormal = 1000;
    Confere(CalculaICMSRetido(item), 3285.71, 110, 120);
    item.ICMS_Interestadual = 0;
    EXPECT_THROW(CalculaICMSRetido(item), Error);
}

TEST(Icms, FreeTradeZoneDeductsBeforeTheMarginInParana)
{
    auto item = ItemComMargem();
    item.Suframa = "123";
    item.UtilizaSuframaNordeste = true;
    Confere(CalculaICMSRetido(item), 1408, 121.44, 132);
    item.UFRevenda = "PR";
    Confere(CalculaICMSRetido(item), 1355.2, 111.94, 132);
    item.UFRevenda = "SC";
    item.ValICMSComoDesconto = 50;
    Confere(CalculaICMSRetido(item), 1470, 214.6, 50);
}

TEST(Icms, DoubleBase)
{
    auto item = ItemComMargem();
    item.UFCliente = "MG";
    item.Pct_Margem_Lucro = 0;
    item.AliqFCPST = 2;
    Confere(CalculaICMSRetido(item), 1073.17, 73.17, 120);
    item.FCPCompoeICMSSTDIFAL = true;
    Confere(CalculaICMSRetido(item), 1100, 78, 120);
}

TEST(Icms, OwnOperation)
{
    ItemOperacaoPropria item{.Quantidade = 1,
                             .Base_ICMS_Operacao_Propria = 100,
                             .Valor_Total_Item = 100,
                             .Pct_Margem_Lucro = 50,
                             .Aliquota_ICMS_Ret = 18};
    Confere(CalculaICMSRetidoOP(item), 150, 9, 18);
    item.Quantidade = 2;
    Confere(CalculaICMSRetidoOP(item), 300, 36, 18);
}
