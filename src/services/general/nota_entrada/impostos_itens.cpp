// The item taxes of the consolidation: one pass over the items, in the note's order, that computes each item's own
// ICMS (reduced base, deferral, exempt and other parts), the anticipated ICMS, the ICMS of its share of freight,
// insurance, charges and packaging, the retained ICMS under substitution, the FCP, the PIS/COFINS of the freight group
// and of the item and, on imported notes, the ICMS on the customs value. It keeps the sums and the designated items
// that the second reconciliation and the write-back read.
//
// The pass works in currency and keeps `Vlr_ICMS`, `Vlr_PIS`, `Vlr_COFINS`, `Vlr_PISOutros` and `Vlr_COFINSOutros` in
// cents (`Centavos`) once it has calculated them; every other amount is in currency, except the `Centavos` members.

#include "services/general/nota_entrada/impostos_itens.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/sql/database.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/rounding.h"
#include <cmath>

#include <cmath>

namespace NotaEntrada {

TCalculoImpostos::TCalculoImpostos(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
    : TEtapaItens(estado, recursos), xml(estado.nota.CONSIDERA_ICMS_ST_XML)
{}

void TCalculoImpostos::Calcula()
{
    for (int i = 0; i < int(e.itens.size()); ++i)
        CalculaItem(i, i + 1 == int(e.itens.size()));
}

Centavos TCalculoImpostos::GrupoFrete(const RItemLista& it)
{
    return it.Vlr_Frete + it.Vlr_Seguro + it.Vlr_Encargos + it.Vlr_Embalagem;
}

double TCalculoImpostos::BaseICMSRetidoItem(const RItemLista& it, bool somaFretePF) const
{
    double valor = 0;
    if (n.BASE_ICMS_RETIDO_BRUTO || it.CalcularICMSSTBruto) {
        valor = it.Vlr_Total;
    } else {
        valor = it.Vlr_Total - it.Vlr_Desc.EmReais();
        if (desoneradoNaNota)
            valor -= it.Vlr_ICMS_Desonerado;
    }
    valor += GrupoFrete(it).EmReais();
    if (somaFretePF && o.Soma_FretePF_ICMRet)
        valor += it.Vlr_FretePF.EmReais();
    const bool ipiAntes = it.ReduzIPICom_BaseICMSTST == "S";
    const double pct = it.PctBaseICMSRetido > 0 ? it.PctBaseICMSRetido : it.BaseICMS;
    const double v = QELUtils::ArredondaDecimais((valor + (ipiAntes ? it.Vlr_IPI : 0)) * pct / 100, -2);
    return Impostos::ArredondaUmValor(it.ArredICMS, v + (ipiAntes ? 0 : it.Vlr_IPI));
}

double TCalculoImpostos::ValorICMSRetidoItem(const RItemLista& it, bool descontaFretePF, bool descontaFCP, double base,
                                             double aliquota) const
{
    double v = RoundHalfEven(base * aliquota / 100 - it.Valor_ICMS_Aux_Outros, -2) - it.Vlr_ICMFreteSeg.EmReais();
    if (desoneradoNaNota)
        v -= it.Vlr_ICMS_Desonerado;
    if (descontaFretePF && o.Soma_FretePF_ICMRet && n.NaoTiraICMSFretePFICMRet)
        v -= it.Vlr_ICMS_FretePF.EmReais();
    if (descontaFCP && !SubtipoDT() && it.ValICMSCombPobreza > 0)
        v -= it.ValICMSCombPobreza;
    return Impostos::ArredondaUmValor(it.ArredICMS, v);
}

void TCalculoImpostos::CalculaFCPItem(RItemLista& it, double base, double pctFCP) const
{
    if (SubtipoDT())
        return;
    it.ValICMSCombPobreza = pctFCP > 0 ? QELUtils::ArredondaDecimais(pctFCP / 100 * base, -2) : 0;
}

double TCalculoImpostos::PctBaseCodTributacao(int codigo) const
{
    return NotaEntrada::PctBaseCodTributacao(banco, aplicacao.Empresa, codigo, o.EstPecas_ST);
}

Impostos::TICMSFSEE TCalculoImpostos::ICMSFSEE(const RItemLista& it, double valor, double aliquota, int codigo) const
{
    return tributos.Aliquotas().CalculaICMSFSEE(it.ArredICMS, n.BaseCalculoReduzida, valor, aliquota, codigo);
}

void TCalculoImpostos::CalculaItem(int i, bool ultimo)
{
    RItemLista& it = e.itens[i];
    const bool xmlOuCarga = xml || it.CalcBCICMSCargaTrib;
    const bool imp0RT = it.Vlr_Base_ICMS_RT_IMPORTADO_NFE == 0;
    const bool stCargaARecolher = o.EstPecas_ST && it.CalculaSTCargaTrib && it.TemICMSRetARecolher && imp0RT;
    const bool outrosImportados = o.UsarEstesVlrsICMSOutros && it.OperFiscal == 1 && importada;

    // 1. Reset. The own ICMS is worked out in currency.
    double icms = xmlOuCarga ? it.Vlr_ICMS_Lido : 0;
    if (!xmlOuCarga) {
        it.Vlr_Base_ICMS = 0;
        it.Vlr_ICMSDiferido = 0;
    }
    it.Vlr_ICMFreteSeg = {};
    it.Diferenca_ICMS_Reduzido = 0;

    // 2 and 3. Own and anticipated ICMS.
    double valorCheio = 0;
    if (outrosImportados) {
        it.Vlr_Outros = ValorLiquido(it);
    } else {
        if (stCargaARecolher)
            it.Vlr_Outros = ValorLiquido(it);
        else if (it.OperFiscal == 1)
            icms = ICMSProprio(it, icms, ultimo);
        ICMSAntecipado(it);
    }
    // Whatever the path and the operation kind, the ICMS is in cents from here on; the reduced base splits on
    // every path but the imported note's own other values.
    it.Vlr_ICMS = EmCentavos(icms);
    if (!outrosImportados)
        valorCheio = BaseReduzida(it);

    // 4. Exempt and other by operation kind.
    if (it.OperFiscal == 2)
        it.Vlr_Isento = ValorBase(it);
    else if (it.OperFiscal == 3)
        it.Vlr_Outros = ValorBase(it);

    // 5. Parts under substitution.
    const bool substituicaoOutros = it.ICMSRet_por_Subst && o.EstPecas_ST && it.OperFiscal == 3;
    if (!somenteXml && substituicaoOutros && !importada) {
        it.Vlr_ICMS = {};
        it.Vlr_Base_ICMS = 0;
        if (it.AliqICMS > 0) {
            it.Aliq_ICMS_Aux_Outros = it.AliqICMS;
            if (IPINaBase(it)) {
                it.VlrBase_ICMS_Aux_Outros = RoundHalfEven(it.BaseICMS / 100 * ValorBase(it), -2) + it.Vlr_IPI;
                it.Valor_ICMS_Aux_Outros = ValorPercentual(2, it.BaseICMS, it.Vlr_IPI, it.AliqICMS, ValorBase(it));
            } else {
                CalculaBaseEImposto(it.ArredICMS, -2, it.VlrBase_ICMS_Aux_Outros, ValorBase(it), it.BaseICMS,
                                    it.AliqICMS, it.Valor_ICMS_Aux_Outros);
            }
        }
        s.ValorICMSAuxOutros += it.Valor_ICMS_Aux_Outros;
        s.BaseICMSAuxOutros += it.VlrBase_ICMS_Aux_Outros;
    }

    // 6 to 9. The freight group.
    const std::vector<TParteFrete> partes = PartesFrete(it);
    GrupoFreteInteiro(it, partes.front());
    std::vector<double> basesParte(partes.size(), 0);
    if (!xml)
        for (size_t p = 0; p < partes.size(); ++p)
            basesParte[p] = ParteFrete(it, partes[p]);
    if (substituicaoOutros && it.Valor_ICMS_Aux_Outros > 0 && it.AliqICMS > 0 && !somenteXml)
        for (size_t p = 0; p < partes.size(); ++p) {
            const Centavos membro = it.*(partes[p].membro);
            if (membro.Valor() == 0 || basesParte[p] != 0)
                continue;
            double base = 0;
            double imposto = 0;
            CalculaBaseEImposto(it.ArredICMS, -2, base, membro.EmReais(), partes[p].pctBase, partes[p].aliquota,
                                imposto);
            it.Valor_ICMS_Aux_Outros += imposto;
            it.VlrBase_ICMS_Aux_Outros += base;
            s.ValorICMSAuxOutros += imposto;
            s.BaseICMSAuxOutros += base;
        }

    // 10.
    it.Vlr_Isento = RoundHalfAway(it.Vlr_Isento, -2);
    it.Vlr_Outros = RoundHalfAway(it.Vlr_Outros, -2);

    // 11. ICMS base.
    if (!outrosImportados && !(stCargaARecolher && !somenteXml))
        BaseICMS(it, valorCheio);

    // 12. ICMS not recorded on the note goes to the other-ICMS members.
    if (it.CalculaICMSNaogravaNaNF) {
        if (it.Vlr_Base_ICMS > 0) {
            it.VlrBase_ICMS_Aux_Outros += it.Vlr_Base_ICMS;
            s.BaseICMSAuxOutros += it.Vlr_Base_ICMS;
            it.Vlr_Outros += it.Vlr_Base_ICMS;
        }
        if (it.Vlr_ICMS > Centavos()) {
            it.Valor_ICMS_Aux_Outros += it.Vlr_ICMS.EmReais();
            s.ValorICMSAuxOutros += it.Vlr_ICMS.EmReais();
        }
        if (it.VlrBase_ICMS_Aux_Outros > 0 && it.Aliq_ICMS_Aux_Outros == 0)
            it.Aliq_ICMS_Aux_Outros = it.AliqICMS;
        it.Vlr_Base_ICMS = 0;
        it.Vlr_ICMS = {};
        it.AliqICMS = 0;
        s.ICMSNaoGravadoNaNota = true;
    }

    // 13.
    Designa(s.MaiorICMS, e.itens, i, [](const RItemLista& x) { return x.Vlr_ICMS.Valor(); });
    Designa(s.MaiorICMSAuxOutros, e.itens, i, [](const RItemLista& x) { return x.Valor_ICMS_Aux_Outros; });
    Designa(s.MaiorDiferencaICMSReduzido, e.itens, i, [](const RItemLista& x) { return x.Diferenca_ICMS_Reduzido; });

    // 14. Simples Nacional.
    if (it.Val_Credito_ICMS_Simples_Nac > 0) {
        it.Vlr_ICMS = {};
        it.Vlr_Base_ICMS = 0;
        it.Vlr_ICMSDiferido = 0;
    }

    // 15.
    s.BaseICMS += it.Vlr_Base_ICMS;
    s.ICMS += it.Vlr_ICMS.EmReais();
    s.Isento += it.Vlr_Isento;
    s.Outros += it.Vlr_Outros;
    s.ICMSDiferido += it.Vlr_ICMSDiferido;
    s.ICMSDiferidoFSEE += it.ValICMSDiferidoFSEE;

    // 16 to 21.
    PisCofinsFrete(it);
    // Steps 17 and 18 take off the retained amounts to refund, which the write-back computes only later: in this
    // order they are still 0 here.
    if (!xml && o.PAjustarDiferencas)
        ICMSRetido(it, i);
    ICMSRetidoARecolher(it);
    if (it.Vlr_Base_ICMS_RT != 0 && it.Vlr_ICMS_RT != 0 && !importada) {
        s.BaseICMSRetido += it.Vlr_Base_ICMS_RT;
        s.ValorICMSRetido += it.Vlr_ICMS_RT;
        Designa(s.MaiorBaseICMSRT, e.itens, i, [](const RItemLista& x) { return x.Vlr_Base_ICMS_RT; });
    }
    // Step 20.
    const double basePisCofins =
        BasePisCofins(it, it.Vlr_ICMS > Centavos() ? it.Vlr_ICMS.EmReais() : it.Valor_ICMS_Aux_Outros);
    PisCofinsItem(it, basePisCofins, &RItemLista::Vlr_Base_PIS, &RItemLista::Vlr_PIS, it.Vlr_PIS_Lido, it.BasePIS,
                  it.PctPISItem, it.dLcPisImportado, true);
    PisCofinsItem(it, basePisCofins, &RItemLista::Vlr_Base_COFINS, &RItemLista::Vlr_COFINS, it.Vlr_COFINS_Lido,
                  it.BaseCOFINS, it.PctCOFINSItem, it.dLcCofinsImportado, false);

    // 22. Imported note.
    if (importada && !somenteXml)
        ICMSImportacao(it);
}

/// Step 2's own ICMS of an operation-kind-1 item, in currency, from `icms` as step 1 left it.
double TCalculoImpostos::ICMSProprio(RItemLista& it, double icms, bool ultimo)
{
    if (n.SubtipoTransacao == "D" && it.CalcBCICMSCargaTrib)
        return 0;
    if (xml && it.ValICMSDiferidoFSEE <= 0)
        return icms;
    const bool ipiTributado = aplicacao.Parametros.Tributa_IPI_Pecas
                              && tributos.Tributacao().ItemTributaIPI(aplicacao.Empresa, it.CodigoItemAtual)
                              && n.SubtipoTransacao != "D";
    const double acrescimo = IPINaBase(it) && !ipiTributado ? it.Vlr_IPI : 0;
    icms = ValorPercentual(2, it.BaseICMS, acrescimo, it.AliqICMS, ValorLiquido(it));
    if (it.AliqICMSDiferimento != 0) {
        it.Vlr_ICMSDiferido = ValorPercentual(2, it.BaseICMS, 0, it.AliqICMSDiferimento, icms);
        icms -= it.Vlr_ICMSDiferido;
    }
    if (!ultimo) {
        m_somaICMS += icms;
    } else if (n.VAL_ICMS > 0 && icms > 0 && n.VAL_ICMS > m_somaICMS
               && std::abs(RoundHalfAway(n.VAL_ICMS - m_somaICMS, -2) - icms) <= 0.05) {
        icms = n.VAL_ICMS - m_somaICMS;
    }
    return icms;
}

/// Step 2's reduced-base split, with `Vlr_ICMS` in cents; answers the full value, which step 11 may take as the
/// base.
double TCalculoImpostos::BaseReduzida(RItemLista& it)
{
    double cheio = 0;
    if (it.OperFiscal != 1)
        return cheio;
    const bool reduzida = n.BaseCalculoReduzida == "S";
    if (reduzida || it.BaseICMS < 100) {
        double reduzido = 0;
        if (xml) {
            cheio = it.Vlr_Frete.EmReais() + ValorBase(it) + it.Vlr_Seguro.EmReais() + it.Vlr_Encargos.EmReais()
                    + it.Vlr_Embalagem.EmReais() + (IPINaBase(it) ? it.Vlr_IPI : 0);
            reduzido = it.Vlr_Base_ICMS;
        } else {
            if (IPINaBase(it))
                cheio = ValorBase(it) + it.Vlr_IPI;
            else if (n.SOMA_IPI_BASE_ICMS)
                cheio = ValorLiquido(it);
            else
                cheio = ValorBase(it);
            it.Vlr_Base_ICMS = cheio;
            cheio = RoundHalfEven(cheio, -2);
            reduzido = RoundHalfEven(it.BaseICMS / 100 * cheio, -2);
        }
        if (n.BCRedIsenOut == "O")
            it.Vlr_Outros = cheio - reduzido;
        else
            it.Vlr_Isento = cheio - reduzido;
        if (reduzida) {
            it.Vlr_Isento = 0;
            it.Vlr_Outros = 0;
            it.Diferenca_ICMS_Reduzido =
                RoundHalfAway(RoundHalfAway(it.AliqICMS / 100 * it.Vlr_Base_ICMS, -2) - it.Vlr_ICMS.EmReais(), -2);
            s.DiferencaICMSReduzido += it.Diferenca_ICMS_Reduzido;
        }
    }
    return cheio;
}

/// Step 3.
void TCalculoImpostos::ICMSAntecipado(RItemLista& it) const
{
    if (it.Calcula_icms_antecipado != "S" || it.Aliq_icms_antecipado_interna <= 0
        || it.Aliq_icms_antecipado_nf_origem <= 0)
        return;
    const double base = it.Vlr_Frete.EmReais() + ValorLiquido(it) + it.Vlr_Seguro.EmReais() + it.Vlr_Encargos.EmReais()
                        + it.Vlr_Embalagem.EmReais();
    it.Base_icms_antecipado = base + (n.CALCULAR_IPI && n.SOMA_IPI_BASE_ICMS ? it.Vlr_IPI : 0);
    const auto ajusta = [&](double v) {
        return it.ArredICMS == "S" ? QELUtils::ArredondaDecimais(v, -2) : QELUtils::TruncaDecimais2(v, 2);
    };
    it.Val_icms_antecipado = ajusta(it.Base_icms_antecipado * it.Aliq_icms_antecipado_interna / 100)
                             - ajusta(base * it.Aliq_icms_antecipado_nf_origem / 100);
}

/// Step 6: freight, insurance, charges and packaging, in the order of the note's fields.
std::vector<TParteFrete> TCalculoImpostos::PartesFrete(const RItemLista& it) const
{
    std::vector<TParteFrete> partes{
        {&RItemLista::Vlr_Frete, n.CodTributaFrete, n.ALIQ_ICMS_FRETE, n.PctBaseFrete, &TSomasNotaEntrada::ICMSFrete,
         true},
        {&RItemLista::Vlr_Seguro, n.CodTributaSeguro, n.ALIQ_ICMS_SEGURO, n.PctBaseSeguro,
         &TSomasNotaEntrada::ICMSSeguro, false},
        {&RItemLista::Vlr_Encargos, n.CodTributaEncargos, n.ALIQ_ICMS_ENC_FINANCEIRO, n.PctBaseEncargos,
         &TSomasNotaEntrada::ICMSEncargos, false},
        {&RItemLista::Vlr_Embalagem, n.CodTributaEmbalagem, n.ALIQ_ICMS_EMBALAGEM, n.PctBaseEmbalagem,
         &TSomasNotaEntrada::ICMSEmbalagem, true},
    };
    if (n.FRETE_USA_CODTRBUT_ITEM != "S") {
        const int cfop = nota["CFOP_ICMS_FRETE"].AsInteger();
        partes[0].codigo = cfop;
        partes[0].pctBase = PctBaseCodTributacao(cfop);
        partes[0].aliquota =
            tributos.Aliquotas().BuscaAliquotaICMSCFOP(cfop, aplicacao.Empresa, aplicacao.Revenda).AliquotaICMS;
    } else {
        const double pct = PctBaseCodTributacao(it.CodTributacao);
        for (TParteFrete& parte : partes) {
            parte.codigo = it.CodTributacao;
            parte.aliquota = it.AliqICMS;
            parte.pctBase = pct;
        }
    }
    return partes;
}

} // namespace NotaEntrada

using namespace NotaEntrada;

bool CalculaImpostosItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    TCalculoImpostos(estado, recursos).Calcula();
    return true;
}
