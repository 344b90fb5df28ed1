#pragma once

// The ICMS arithmetic that billing and the inbound-invoice check share: rate differences, the split of a
// value into taxed, exempt and other amounts, the relieved ICMS, the presumed credit and the rounding choices.
// Rates and base shares are percentages (18 means 18 %, a base of 100 is the whole value). Every function is pure;
// the rounding of each step is named where it happens: "cents" is `QELUtils::ArredondaDecimais` with -2.

#include <QString>

namespace Impostos {

/// The ICMS rate difference on an item: the destination's rate `AliqICMSDiferRev` over the interstate one.
struct TDiferICMSReduzido
{
    double ValorItem = 0;
    double AliqICMSInterItem = 0;
    double AliqICMSDiferRev = 0;
    /// Freight, insurance and other charges, which join the item's value.
    double VlrFSEE = 0;
    double ValICMSRetido = 0;
    /// The plain difference of the two ICMS values, whatever the dealership's state.
    bool DiferMGSP = false;
    /// The dealership's state, which chooses the formula: "PR", "RS"/"BA", "MG" or any other.
    QString UFRevenda;
};

/// 0 unless both rates and the value are positive and the destination's rate is above the interstate one (and below
/// 100 %, which leaves nothing to gross up). "MG" never answers less than 0.
double CalculaDiferICMSReduzido(const TDiferICMSReduzido& item);

/// What `GER_CODIGO_TRIBUTACAO` says of a tax code's ICMS.
struct TCodigoTributacaoICMS
{
    /// Share of the value that forms the base.
    double BaseICM = 100;
    /// "1" taxed, "3" other, anything else exempt.
    QString OperacaoFiscal;
    bool Substituicao = false;
    /// "O": the untaxed part of a reduced base is "other", not "exempt".
    QString BCRedIsenOut;
};

struct TICMSFSEE
{
    double ICMS = 0;
    double ValIsento = 0;
    double ValOutros = 0;
    double ValBase = 0;
    double ICMS_Reduzido = 0;
    bool Substituicao = false;
};

/// Splits `valor` by its tax code. `arredonda` false cuts at the cent; true rounds, halves to the even cent (the
/// reduced ICMS rounds its halves away from zero). With `bcReduz` the base of a reduced code is the whole value, and
/// `ICMS_Reduzido` is what the reduction gave up.
TICMSFSEE CalculaICMSFSEE(const TCodigoTributacaoICMS& codigo, bool arredonda, bool bcReduz, double valor,
                          double aliquotaICMS);

/// ISS on a base: `modo` "S" cents, "C" ABNT, anything else cut at the cent.
double ArredondamentoISSQN(const QString& modo, double base, double aliquota);
/// "S" cents; anything else cut at the cent.
double ArredondaUmValor(const QString& modo, double valor);

struct TCreditoPresumido
{
    double AliqICMSEfetiva = 0;
    double ValCredPresumido = 0;
};

/// The presumed credit is the ICMS less the ICMS at the operation code's effective rate. Zero when the base, the
/// rate, the ICMS or the effective rate is not positive.
TCreditoPresumido CalculaValorCredPresumido(double baseICMS, double aliqICMS, double valICMS, double aliqEfetiva);

/// The relieved ("desonerado") ICMS under the base formula: the ICMS of the taxed share of `valor`.
double ICMSDesoneradoPelaBase(double valor, double aliquotaICMS, double baseICM);

/// The relieved ICMS under the CST formulas. The rate is the operation's plus the poverty fund's. Full relief for
/// CST 30, 40, 41, 50 and 90, a reduced base for 20 and 70 (`percRedBaseICM` when positive, else `baseICM`), 0 for
/// the others. Both two- and three-digit forms count. A rate of 100 % or more relieves nothing.
double ICMSDesoneradoPorCST(const QString& cst, double valor, double aliquotaICMS, double aliquotaFCP,
                            double percRedBaseICM, double baseICM);

} // namespace Impostos
