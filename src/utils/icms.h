#pragma once

// The ICMS withheld by tax substitution (ICMS-ST) on one invoice item. Rates and margins are percentages.

#include <QString>

#include <optional>

namespace QELUtils {

struct ItemICMSRetido
{
    /// "V": a margin on the item's value; "P" and "B": a given unit base.
    QString Para_ICMS_Retido;
    double Quantidade = 0;
    double Valor_IPI = 0;
    double Pct_Margem_Lucro = 0;
    /// Per unit.
    double Base_ICMS_Retido = 0;
    double Valor_Total_Item = 0;
    /// The own operation's rate.
    double Aliquota_ICMS = 0;
    double Aliq_ICMS_Retido = 0;
    double ICMS_Interestadual = 0;
    QString UFRevenda;
    /// The customer's free-trade-zone registration.
    QString Suframa;
    /// The item's value for the own operation's ICMS.
    double ValTotItemICMSNormal = 0;
    double PctCargaTribMedia = 0;
    bool UtilizaSuframaNordeste = false;
    bool SomaIPIICMSCalcST = false;
    /// How much of the IPI enters the base; 0 for all of it.
    double PctBaseICMSRetido = 0;
    QString UFCliente;
    /// The poverty fund's rate, and its rate within the double base.
    double PctFECP = 0;
    double AliqFCPST = 0;
    bool FCPCompoeICMSSTDIFAL = false;
    /// The own operation's ICMS, when it was given as a discount.
    double ValICMSComoDesconto = 0;
};

struct ItemOperacaoPropria
{
    double Quantidade = 0;
    double Base_ICMS_Operacao_Propria = 0;
    double Valor_Total_Item = 0;
    double Pct_Margem_Lucro = 0;
    double Aliquota_ICMS_Ret = 0;
};

struct ICMSRetido
{
    double BaseF_ICMS_Retido = 0;
    double Valor_ICMS_Retido = 0;
    double Valor_ICMS_Operacao_Propria = 0;
    /// Only where the poverty fund's share was taken out of the withheld value.
    std::optional<double> ValFCP;
};

/// Throws for an average tax burden without an interstate rate, and for a double base at a rate of 100 %.
ICMSRetido CalculaICMSRetido(const ItemICMSRetido& item);
ICMSRetido CalculaICMSRetidoOP(const ItemOperacaoPropria& item);

} // namespace QELUtils
