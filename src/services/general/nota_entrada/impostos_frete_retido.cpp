// Steps 7 to 22 of an item's taxes: the freight group's ICMS, whole or by part, the item's ICMS base, the freight
// group's PIS/COFINS, the retained ICMS and the retained ICMS to pay, the item's PIS/COFINS and the ICMS on imports.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/sql/database.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/impostos_itens.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/rounding.h"

#include <cmath>

namespace NotaEntrada {

/// Step 7.
void TCalculoImpostos::GrupoFreteInteiro(RItemLista& it, const TParteFrete& frete)
{
    if (n.FRETE_USA_CODTRBUT_ITEM != "S")
        return;
    const Centavos grupo = GrupoFrete(it);
    if (!xml) {
        it.BaseICMSFSEE = grupo.Valor();
        if (it.BaseICMSFSEE > 0) {
            const Impostos::TICMSFSEE r = ICMSFSEE(it, grupo.EmReais(), frete.aliquota, frete.codigo);
            it.ValICMSFSEE = r.ICMS;
            if (it.AliqICMSDiferimento != 0) {
                it.ValICMSDiferidoFSEE = ValorPercentual(2, it.BaseICMS, 0, it.AliqICMSDiferimento, it.ValICMSFSEE);
                it.ValICMSFSEE -= it.ValICMSDiferidoFSEE;
            }
            it.BaseICMSFSEE = r.ValBase;
            it.ValIsentoFSEE = r.ValIsento;
            it.ValOutrosFSEE = r.ValOutros;
            it.ValDiferICMSReduzFSEE = r.ICMS_Reduzido;
        } else {
            it.BaseICMSFSEE = 0;
        }
    } else if (!somenteXml) {
        const double valor = grupo.EmReais();
        if (it.Vlr_ICMS.Valor() == 0) {
            if (it.Vlr_Isento == 0)
                it.ValOutrosFSEE = valor;
            else
                it.ValIsentoFSEE = valor;
        } else {
            it.BaseICMSFSEE = valor;
            it.ValICMSFSEE = it.AliqICMS / 100 * valor;
        }
    }
    s.BaseICMSFSEE += it.BaseICMSFSEE;
    s.ValICMSFSEE += it.ValICMSFSEE;
    s.IsentoFSEE += it.ValIsentoFSEE;
    s.OutrosFSEE += it.ValOutrosFSEE;
    s.DiferICMSReduzFSEE += it.ValDiferICMSReduzFSEE;
}

/// Step 8; answers the part's base (0 when it is under substitution or has no member).
double TCalculoImpostos::ParteFrete(RItemLista& it, const TParteFrete& parte)
{
    const Centavos membro = it.*(parte.membro);
    if (membro.Valor() == 0)
        return 0;
    const Impostos::TICMSFSEE r = ICMSFSEE(it, membro.EmReais(), parte.aliquota, parte.codigo);
    const double icms = parte.arredondaLonge ? RoundHalfAway(r.ICMS, -2) : RoundHalfEven(r.ICMS, -2);
    if (r.Substituicao)
        return 0;
    const Centavos emCentavos = Centavos::DeReais(icms);
    it.Base_ICMS_FSE += r.ValBase;
    it.Vlr_ICMFreteSeg += emCentavos;
    s.*(parte.soma) += emCentavos;
    return r.ValBase;
}

/// Step 11.
void TCalculoImpostos::BaseICMS(RItemLista& it, double valorCheio) const
{
    if (importada) {
        it.Vlr_Base_ICMS = 0;
        it.Vlr_ICMS = {};
        it.Vlr_ICMSDiferido = 0;
        return;
    }
    if (it.OperFiscal == 1 && !xml && !it.CalcBCICMSCargaTrib)
        it.Vlr_Base_ICMS = it.BaseICMS / 100 * (ValorLiquido(it) + (IPINaBase(it) ? it.Vlr_IPI : 0));
    if (n.CALC_BASE_ICMS_LEI_MG)
        it.Vlr_Base_ICMS = nota["IMPOSTO_IMPORTACAO"].AsFloat() * it.BaseICMS / 100;
    if (it.OperFiscal == 1 && n.BaseCalculoReduzida == "S" && it.BaseICMS < 100)
        it.Vlr_Base_ICMS = valorCheio;
    it.Vlr_Base_ICMS = RoundHalfAway(it.Vlr_Base_ICMS, -2);
}

/// Step 16.
void TCalculoImpostos::PisCofinsFrete(RItemLista& it)
{
    const bool calcula = !importada && n.CalculaPisCofins != "N" && !somenteXml;
    const auto um = [&](double basePct, double RItemLista::*base, Centavos RItemLista::*valor, double importado,
                        double pct, double& somaBase, double& somaValor) {
        if (!calcula || basePct == 0) {
            it.*base = 0;
            it.*valor = {};
            return;
        }
        double b = GrupoFrete(it).EmReais();
        // The deferred part comes off only where the ICMS comes off.
        if (n.bPvExcluirICMSBasePisCofins) {
            b -= it.ValICMSFSEE > 0 ? it.ValICMSFSEE : it.Vlr_ICMFreteSeg.EmReais();
            if (n.bPvEclICMSDiferBasePisCofins && it.ValICMSDiferidoFSEE > 0)
                b -= it.ValICMSDiferidoFSEE;
        }
        it.*base = ValorPercentual(2, 100, 0, 100, b);
        const double v = ValorPercentual(2, 100, 0, importado > 0 ? importado : pct, b);
        somaBase += it.*base;
        somaValor += v;
        it.*valor = EmCentavos(v);
    };
    um(it.BasePIS, &RItemLista::Base_PISOutros, &RItemLista::Vlr_PISOutros, it.dLcPisImportado, it.PctPISItem,
       s.BasePisOutros, s.PisOutros);
    um(it.BaseCOFINS, &RItemLista::Base_COFINSOutros, &RItemLista::Vlr_COFINSOutros, it.dLcCofinsImportado,
       it.PctCOFINSItem, s.BaseCofinsOutros, s.CofinsOutros);
}

/// Step 17.
void TCalculoImpostos::ICMSRetido(RItemLista& it, int i)
{
    const bool imp0RT = it.Vlr_Base_ICMS_RT_IMPORTADO_NFE == 0;
    const bool calculado = o.EstPecas_ST && it.Calcula_icms_antecipado != "S"
                           && (it.PctICMSRet != 0 || it.CalculaSTCargaTrib)
                           && (!o.UsarEstesVlrsICMSRet || (it.TemICMSRetARecolher && imp0RT));
    if (calculado) {
        if (it.CalculaSTCargaTrib) {
            it.vlr_base_ICMSRET_ARecol = BaseICMSRetidoItem(it, true);
            const double acrescimo = tributos.Aliquotas().RetornaPctAcrescimoCargaTributaria(
                aplicacao.Empresa, aplicacao.Revenda, n.CLIENTE, it.CodTributacao, n.Chave.TipoTransacao, n.UF_CLIENTE);
            if (acrescimo > 0) {
                it.vlr_ICMSRET_ARecol =
                    Impostos::ArredondaUmValor(it.ArredICMS, it.vlr_base_ICMSRET_ARecol * acrescimo / 100);
            } else if (it.Aliq_ICMS_Aux_Outros > 0) {
                it.vlr_ICMSRET_ARecol =
                    ValorICMSRetidoItem(it, true, false, it.vlr_base_ICMSRET_ARecol, it.Aliq_ICMS_Aux_Outros);
            } else {
                it.vlr_base_ICMSRET_ARecol = 0;
                it.vlr_ICMSRET_ARecol = 0;
            }
        }
        it.Vlr_Base_ICMS_RT = AplicaMVA(it.ArredICMS, BaseICMSRetidoItem(it, false), it.PctMargemLucroItem);
        if (it.Vlr_Base_ICMS_RT_IMPORTADO_NFE > 0)
            it.Vlr_Base_ICMS_RT = MaiorValor(it.Vlr_Base_ICMS_RT, it.Vlr_Base_ICMS_RT_IMPORTADO_NFE);
        CalculaFCPItem(it, it.Vlr_Base_ICMS_RT, it.AliqICMSCombPobre);
        it.Vlr_ICMS_RT = ValorICMSRetidoItem(it, false, true, it.Vlr_Base_ICMS_RT, it.PctICMSRet);
        if (it.Vlr_ICMS_RT_IMPORTADO_NFE > 0)
            it.Vlr_ICMS_RT = MaiorValor(it.Vlr_ICMS_RT, it.Vlr_ICMS_RT_IMPORTADO_NFE);
        return;
    }
    const bool compartilhado =
        !somenteXml && o.UsarEstesVlrsICMSRet && it.ICMSRet_por_Subst
        && (!it.TemICMSRetARecolher || (it.Vlr_Base_ICMS_RT_IMPORTADO_NFE > 0 && n.ICMSRetARecolher));
    if (!compartilhado)
        return;
    const double cota = s.ValorRetido == 0 ? 0 : it.Vlr_Total * 100 / s.ValorRetido / 100;
    if (n.VAL_ICMS_RETIDO > 0) {
        const double aDistribuir = n.VAL_ICMS_RETIDO - s.ValorICMSRetARessarcir;
        if (i + 1 < int(e.itens.size())) {
            it.Vlr_ICMS_RT = RoundHalfEven(cota * aDistribuir, -2);
            m_retidoRepartido += it.Vlr_ICMS_RT;
        } else {
            it.Vlr_ICMS_RT = aDistribuir - m_retidoRepartido;
        }
    }
    if (n.VAL_BASE_ICM_RETIDO > 0)
        it.Vlr_Base_ICMS_RT = RoundHalfEven(cota * (n.VAL_BASE_ICM_RETIDO - s.BaseICMSRetARessarcir), -2);
    CalculaFCPItem(it, it.Vlr_Base_ICMS_RT, it.AliqICMSCombPobre);
    if (!SubtipoDT())
        it.Vlr_ICMS_RT -= it.ValICMSCombPobreza;
}

/// Step 18.
void TCalculoImpostos::ICMSRetidoARecolher(RItemLista& it)
{
    if (somenteXml)
        return;
    const bool imp0RT = it.Vlr_Base_ICMS_RT_IMPORTADO_NFE == 0;
    if (o.UsarEstesVlrsICMSRetRecol && it.TemICMSRetARecolher && imp0RT && n.BASE_ICMSRET_ARECOLHER > 0
        && n.VALOR_ICMSRET_ARECOLHER > 0) {
        const double cota = s.ValorRetidoARecolher == 0 ? 0 : it.Vlr_Total * 100 / s.ValorRetidoARecolher / 100;
        it.vlr_base_ICMSRET_ARecol = RoundHalfEven(cota * (n.BASE_ICMSRET_ARECOLHER - s.BaseICMSRetARessarcir), -2);
        it.vlr_ICMSRET_ARecol = RoundHalfEven(cota * (n.VALOR_ICMSRET_ARECOLHER - s.ValorICMSRetARessarcir), -2);
        it.Vlr_Base_ICMS_RT = 0;
        it.Vlr_ICMS_RT = 0;
        return;
    }
    const bool mantido = o.UsarEstesVlrsICMSRetRecol && !imp0RT;
    if (it.Vlr_Base_ICMS_RT > 0 && (it.TemICMSRetARecolher || o.UsarEstesVlrsICMSRetRecol) && !it.CalculaSTCargaTrib
        && !mantido) {
        it.vlr_base_ICMSRET_ARecol = AplicaMVA(it.ArredICMS, BaseICMSRetidoItem(it, true), it.PctMargemLucroItem);
        if (it.Vlr_Base_ICMS_RT_IMPORTADO_NFE > 0)
            it.vlr_base_ICMSRET_ARecol = MaiorValor(it.vlr_base_ICMSRET_ARecol, it.Vlr_Base_ICMS_RT_IMPORTADO_NFE);
        it.vlr_ICMSRET_ARecol = ValorICMSRetidoItem(it, true, false, it.vlr_base_ICMSRET_ARecol, it.PctICMSRet);
        if (it.Vlr_ICMS_RT_IMPORTADO_NFE > 0)
            it.vlr_ICMSRET_ARecol = MaiorValor(it.vlr_ICMSRET_ARecol, it.Vlr_ICMS_RT_IMPORTADO_NFE);
        if (n.ICMSRetARecolher && it.vlr_base_ICMSRET_ARecol > 0)
            s.ValorICMSRetARecolher += it.vlr_ICMSRET_ARecol;
        if ((it.TemICMSRetARecolher && imp0RT) || !o.UsarEstesVlrsICMSRetRecol) {
            it.Vlr_Base_ICMS_RT = 0;
            it.Vlr_ICMS_RT = 0;
        }
    }
}

/// Step 21, for PIS or COFINS.
void TCalculoImpostos::PisCofinsItem(RItemLista& it, double baseValor, double RItemLista::*base,
                                     Centavos RItemLista::*valor, double lido, double pctBase, double pct,
                                     double importado, bool pis)
{
    if (n.CalculaPisCofins == "N" && !somenteXml) {
        it.*base = 0;
        it.*valor = {};
        return;
    }
    if (n.SubtipoTransacao == "D") {
        // A return keeps the note's values, in currency: no rounding to cents.
        it.*valor = Centavos::DeReais(lido);
        return;
    }
    double v = lido;
    if (!somenteXml)
        v = PisCofinsCalculado(it, baseValor, base, v, pctBase, pct, importado, pis);
    it.*valor = EmCentavos(v);
}

/// Step 21's value in currency outside the XML-values-only mode and a return; `v` when no rule sets it.
double TCalculoImpostos::PisCofinsCalculado(RItemLista& it, double baseValor, double RItemLista::*base, double v,
                                            double pctBase, double pct, double importado, bool pis)
{
    if (pis)
        s.BasePisItens += baseValor;
    const bool informada = o.UsarBasePisCofinsInformada || n.CONSIDERAR_PISCOFINS_XML;
    if ((importado > 0 && importada) || informada || !o.PAjustarDiferencas) {
        const double aliquota = importado > 0 ? importado : pct;
        if (it.*base <= 0 || (!informada && o.PAjustarDiferencas))
            v = ValorPercentual(2, pctBase, 0, aliquota, ValorLiquido(it));
        else
            v = ValorPercentual(2, 100, 0, aliquota, it.*base);
    } else {
        const double acrescimo =
            (n.IpiBasePis ? it.Vlr_IPI : 0) + (n.SOMAR_ICMSST_BASE_PISCOFINS == "S" ? it.Vlr_ICMS_RT : 0);
        if (pctBase <= 0) {
            it.*base = 0;
        } else {
            v = ValorPercentual(2, pctBase, acrescimo, pct, baseValor);
            it.*base = baseValor;
        }
    }
    return v;
}

/// Step 22.
void TCalculoImpostos::ICMSImportacao(RItemLista& it)
{
    const double totMercadoria = n.TOT_MERCADORIA;
    const double cota = totMercadoria == 0 ? 0 : it.Vlr_Total * 100 / totMercadoria / 100;
    const double despesas = RoundHalfEven(nota["VAL_DESP_ADUANEIRA"].AsFloat() * cota, -2);
    const bool semPeso = nota["VAL_PESO_LIQUIDO"].AsFloat() <= 0;
    const double majoracao = semPeso ? RoundHalfEven(nota["VAL_MAJORACAO_COFINS"].AsFloat() * cota, -2) : 0;
    const double liquido = ValorLiquido(it);
    const double comImposto = liquido + it.Vlr_IPI + it.Imposto_importacao + despesas + it.Val_txsiscomex + it.Val_afrmm
                              + majoracao + it.Vlr_PIS.EmReais() + it.Vlr_COFINS.EmReais();
    const double aduaneiro = semPeso ? comImposto
                                     : liquido + it.Vlr_IPI + it.Vlr_PIS.EmReais() + it.Vlr_COFINS.EmReais()
                                           + it.Val_txsiscomex + it.Val_desp_aduaneira + it.Val_afrmm
                                           + it.Val_majoracao_cofins;
    if (it.Val_Credito_ICMS_Simples_Nac > 0) {
        it.Vlr_Base_ICMS = 0;
        it.Vlr_ICMS = {};
        it.Vlr_ICMSDiferido = 0;
    } else if (it.AliqICMS > 0) {
        it.Vlr_Base_ICMS = ValorPorDentro(2, aduaneiro, it.AliqICMS);
        const double icms = ValorPercentual(2, 100, 0, it.AliqICMS, it.Vlr_Base_ICMS);
        it.Vlr_ICMS = EmCentavos(icms);
        s.BaseICMS += it.Vlr_Base_ICMS;
        s.ICMS += icms;
    }
    if (o.EstPecas_ST && it.PctICMSRet != 0) {
        double base = comImposto;
        if (it.PctMargemLucroItem > 0)
            base *= 1 + it.PctMargemLucroItem / 100;
        it.Vlr_Base_ICMS_RT = Impostos::ArredondaUmValor(it.ArredICMS, base);
        it.Vlr_ICMS_RT = RoundHalfEven(it.Vlr_Base_ICMS_RT * it.PctICMSRet / 100 - it.Vlr_ICMS.EmReais(), -2);
        s.BaseICMSRetido += it.Vlr_Base_ICMS_RT;
        s.ValorICMSRetido += it.Vlr_ICMS_RT;
    }
}

} // namespace NotaEntrada
