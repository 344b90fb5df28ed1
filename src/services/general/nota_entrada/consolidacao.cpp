#include "services/general/nota_entrada/consolidacao.h"

#include "platform/decimal.h"
#include "platform/value.h"
#include "services/functions/taxes/icms.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"

void TEstadoNotaEntrada::Envia(const QString& tipo, const QString& texto) const
{
    if (opcoes.cbPfMensagem)
        opcoes.cbPfMensagem->Execute(IJsonNode(tipo + TMessageCallback::Separador.toString() + texto));
}

bool TEstadoNotaEntrada::Bloqueia(const QString& tipo, const QString& texto)
{
    Envia(tipo, texto);
    opcoes.pNotaEntradaErro = true;
    erro = texto;
    return false;
}

// clang-format off
const std::array<TCampoReforma, 19> CamposReforma{{
    {"Valor de tributação IBS estadual regular", "VAL_TRIBIBSUF_REG", "VAL_TRIBIBSUF_REG", &RItemLista::ValTribIbsUfReg, &TSomasReformaTributaria::ValTribIbsUfReg},
    {"Valor de tributação IBS municipal regular", "VAL_TRIBIBSMUN_REG", "VAL_TRIBIBSMUN_REG", &RItemLista::ValTribIbsMunReg, &TSomasReformaTributaria::ValTribIbsMunReg},
    {"Valor de tributação CBS regular", "VAL_TRIBCBS_REG", "VAL_TRIBCBS_REG", &RItemLista::ValTribCbsReg, &TSomasReformaTributaria::ValTribCbsReg},
    {"Valor de tributação IBS estadual governamental", "VAL_TRIBIBSUF_GOV", "VAL_TRIBIBSUF_GOV", &RItemLista::ValTribIbsUfGov, &TSomasReformaTributaria::ValTribIbsUfGov},
    {"Valor de tributação IBS municipal governamental", "VAL_TRIBIBSMUN_GOV", "VAL_TRIBIBSMUN_GOV", &RItemLista::ValTribIbsMunGov, &TSomasReformaTributaria::ValTribIbsMunGov},
    {"Valor de tributação CBS governamental", "VAL_TRIBCBS_GOV", "VAL_TRIBCBS_GOV", &RItemLista::ValTribCbsGov, &TSomasReformaTributaria::ValTribCbsGov},
    {"Valor do IBS", "VAL_IBS", "VAL_IBS", &RItemLista::ValIBS, &TSomasReformaTributaria::ValIBS},
    {"Valor VNFTOT ", "VAL_VNFTOT_REF_TRIB", "VAL_VITEM_REF_TRIB", &RItemLista::ValVItemRefTrib, &TSomasReformaTributaria::ValVItemRefTrib},
    {"Valor de diferimento do CBS", "VDIFCBS", "VDIFCBS", &RItemLista::ValDifCBS, &TSomasReformaTributaria::ValDifCBS},
    {"Valor de diferimento do IBS Estadual", "VDIFIBSUF", "VDIFIBSUF", &RItemLista::ValDifIBSEstadual, &TSomasReformaTributaria::ValDifIBSEstadual},
    {"Valor de diferimento do IBS Municipal", "VDIFIBSMUN", "VDIFIBSMUN", &RItemLista::ValDifIBSMunicipal, &TSomasReformaTributaria::ValDifIBSMunicipal},
    {"Valor da base do CBS / IBS", "BASE_CBSIBS", "BASE_CBSIBS", &RItemLista::BaseCBSIBS, &TSomasReformaTributaria::BaseCBSIBS},
    {"Valor da Valor do IBS Municipal", "VAL_IBS_MUNICIPAL", "VAL_IBS_MUNICIPAL", &RItemLista::ValIBSMunicipal, &TSomasReformaTributaria::ValIBSMunicipal},
    {"Valor da Valor do IBS Estadual", "VAL_IBS_ESTADUAL", "VAL_IBS_ESTADUAL", &RItemLista::ValIBSEstadual, &TSomasReformaTributaria::ValIBSEstadual},
    {"Valor da Valor do CBS", "VAL_CBS", "VAL_CBS", &RItemLista::ValCBS, &TSomasReformaTributaria::ValCBS},
    {"Valor da Valor do IBS Isento", "VAL_IBS_ISENTO", "VAL_IBS_ISENTO", &RItemLista::ValIBSIsento, &TSomasReformaTributaria::ValIBSIsento},
    {"Valor da Valor do CBS Isento", "VAL_CBS_ISENTO", "VAL_CBS_ISENTO", &RItemLista::ValCBSIsento, &TSomasReformaTributaria::ValCBSIsento},
    {"Valor da base do IS", "BASE_IS", "BASE_IS", &RItemLista::BaseIS, &TSomasReformaTributaria::BaseIS},
    {"Valor do IS", "VAL_IS", "VAL_IS", &RItemLista::ValsIS, &TSomasReformaTributaria::ValsIS},
}};
// clang-format on

namespace NotaEntrada {

bool Sim(const Value& valor)
{
    return valor.AsString() == u"S";
}

double RoundHalfEven(double valor, int expoente)
{
    return RoundDecimal(valor, -expoente, Rounding::HalfEven);
}

double RoundHalfAway(double valor, int expoente)
{
    return RoundDecimal(valor, -expoente, Rounding::HalfAwayFromZero);
}

Centavos EmCentavos(double reais)
{
    return reais != 0 ? Centavos::DeCentavos(RoundHalfAway(reais * 100, 0)) : Centavos();
}

double ValorPercentual(int Digitos, double PctBase, double Acrescimo, double Pct, double Valor)
{
    const double base = RoundHalfEven(PctBase / 100 * Valor, -Digitos);
    return RoundHalfEven(QELUtils::ArredondaDecimais(Pct / 100 * (base + Acrescimo), -Digitos), -Digitos);
}

double ValorPorDentro(int Digitos, double Valor, double Pct)
{
    // A rate of 100 % leaves nothing to gross up from: the value stands.
    const double fator = (100 - Pct) / 100;
    const double bruto = fator == 0 ? Valor : RoundHalfEven(Valor, -Digitos) / fator;
    return RoundHalfEven(QELUtils::ArredondaDecimais(bruto, -Digitos), -Digitos);
}

void CalculaBaseEImposto(const QString& Arredonda, int Digitos, double& Base, double Valor, double PctBase,
                         double Aliquota, double& Imposto)
{
    const auto arredonda = [&](double valor) {
        return Arredonda == u"N" ? QELUtils::TruncaValor(valor, std::abs(Digitos))
                                 : QELUtils::ArredondaDecimais(valor, Digitos);
    };
    Base = arredonda(Valor * PctBase / 100);
    Imposto = arredonda(Base * Aliquota / 100);
}

double MaiorValor(double A, double B)
{
    return QELUtils::ArredondaDecimais(A - B, -2) > 0.01 ? A : B;
}

double AplicaMVA(const QString& ArredICMS, double Valor, double PctMVA)
{
    return Impostos::ArredondaUmValor(ArredICMS, PctMVA > 0 ? Valor * (1 + PctMVA / 100) : Valor);
}

} // namespace NotaEntrada
