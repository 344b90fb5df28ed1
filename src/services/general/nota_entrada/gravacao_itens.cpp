// Step 3 of the write-back: each item row takes what the earlier stages computed for its record, its tax rows,
// its import charges and shares, and its average cost.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "platform/sql/database.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/gravacao.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/dates.h"
#include "utils/rounding.h"

#include <cmath>

namespace NotaEntrada {

// --- Step 3.
void TGravacao::GravaItens()
{
    m_creditoSimples = false;
    for (itens.First(); !itens.Eof(); itens.Next())
        if (std::abs(Le(itens, "VAL_CREDITO_ICMS_SIMPLES_NAC")) > 0.001)
            m_creditoSimples = true;
    const bool creditoNota = nota["VAL_CREDITO_ICMS_SIMPLES_NAC"].AsFloat() > 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        RItemLista* registro = Registro();
        if (!registro)
            continue;
        RItemLista& it = *registro;
        itens.Edit();
        ColunasICMS(it);
        ColunasFreteEOutras(it);
        FCPARecolher(it);
        ReformaTributaria(it);
        ReescrevePisCofins(it);
        Conferencia();
        EncargosImportacao(it);
        ValoresInformadosMantidos(it);
        if (creditoNota && it.OperFiscal == 1)
            CreditoSimples(it);
        PisCofinsAdicao(it);
        CustoMedio(it);
        ColunasFinais(it);
        itens.Post();
    }
}

void TGravacao::ColunasICMS(RItemLista& it)
{
    Poe(itens, "VAL_ICMS", 0);
    Poe(itens, "BASE_ICMS", 0);
    Poe(itens, "ALIQUOTA_ICMS", 0);
    Poe(itens, "PCT_PIS", it.PctPISItem);
    Poe(itens, "PCT_COFINS", it.PctCOFINSItem);
    const auto zeraOutros = [&] {
        Poe(itens, "BASE_ICMS_AUX_OUTROS", 0);
        Poe(itens, "VALOR_ICMS_AUX_OUTROS", 0);
        Poe(itens, "ALIQ_ICMS_AUX_OUTROS", 0);
    };
    if (importada) {
        Poe(itens, "BASE_ICMS", it.Vlr_Base_ICMS);
        Poe(itens, "VAL_ICMS", it.Vlr_ICMS.EmReais());
        Poe(itens, "ALIQUOTA_ICMS", it.AliqICMS);
        zeraOutros();
    } else if (it.Valor_ICMS_Aux_Outros != 0) {
        if (GravaICMSOperProp()) {
            Poe(itens, "BASE_ICMS", it.VlrBase_ICMS_Aux_Outros);
            Poe(itens, "VAL_ICMS", it.Valor_ICMS_Aux_Outros);
            Poe(itens, "ALIQUOTA_ICMS", it.Aliq_ICMS_Aux_Outros);
            it.Vlr_Outros -= it.VlrBase_ICMS_Aux_Outros - (IPINaBase(it) ? it.Vlr_IPI : 0);
            zeraOutros();
        } else {
            Poe(itens, "BASE_ICMS_AUX_OUTROS", it.VlrBase_ICMS_Aux_Outros);
            Poe(itens, "VALOR_ICMS_AUX_OUTROS", it.Valor_ICMS_Aux_Outros);
            Poe(itens, "ALIQ_ICMS_AUX_OUTROS", it.Aliq_ICMS_Aux_Outros);
            if (Le(itens, "BASE_ICMS") != 0 || it.Base_ICMS_FSE != 0)
                Poe(itens, "ALIQUOTA_ICMS", it.AliqICMS);
        }
    } else {
        Poe(itens, "BASE_ICMS", it.Vlr_Base_ICMS);
        Poe(itens, "ALIQUOTA_ICMS", it.Vlr_Base_ICMS != 0 ? it.AliqICMS : 0);
        Poe(itens, "VAL_ICMS", it.Vlr_ICMS.EmReais());
        Poe(itens, "DIFERENCA_ICMS_REDUZIDO", it.Diferenca_ICMS_Reduzido);
        zeraOutros();
    }
    Poe(itens, "VAL_ICMS_DIFERIDO", RoundHalfEven(it.Vlr_ICMSDiferido, -2));
    Poe(itens, "ALIQUOTA_DIFERENCA_ICMS", it.AliqICMSDiferimento);
    Poe(itens, "VAL_ISENTO", RoundHalfEven(it.Vlr_Isento, -2));
    Poe(itens, "VAL_OUTROS", RoundHalfEven(it.Vlr_Outros, -2));
    if (n.SubtipoTransacao != "D") {
        Poe(itens, "VAL_PIS", it.Vlr_PIS.EmReais());
        Poe(itens, "VAL_COFINS", it.Vlr_COFINS.EmReais());
        Poe(itens, "BASE_PIS", it.Vlr_Base_PIS);
        Poe(itens, "BASE_COFINS", it.Vlr_Base_COFINS);
    }
}

void TGravacao::ColunasFreteEOutras(const RItemLista& it)
{
    Poe(itens, "VAL_FRETE", it.Vlr_Frete.EmReais());
    Poe(itens, "VAL_SEGURO", it.Vlr_Seguro.EmReais());
    Poe(itens, "VAL_ENCARGOS_FINANCEIROS", it.Vlr_Encargos.EmReais());
    Poe(itens, "VAL_EMBALAGEM", it.Vlr_Embalagem.EmReais());
    Poe(itens, "VAL_DESCONTO", it.Vlr_Desc.EmReais());
    Poe(itens, "VAL_FRETE_PF", Numero(it.Vlr_FretePF.EmReais()));
    Poe(itens, "VAL_ICMS_FRETE_PF", Numero(it.Vlr_ICMS_FretePF.EmReais()));
    Poe(itens, "VAL_ICMS_FRETE_SEGURO", it.ValICMSFSEE > 0 ? it.ValICMSFSEE : it.Vlr_ICMFreteSeg.EmReais());
    Poe(itens, "BASE_ICMS_FSEE", it.BaseICMSFSEE);
    Poe(itens, "VAL_ISENTO_FSEE", it.ValIsentoFSEE);
    Poe(itens, "VAL_OUTROS_FSEE", it.ValOutrosFSEE);
    Poe(itens, "DIFER_ICMS_REDUZ_FSEE", it.ValDiferICMSReduzFSEE);
    Poe(itens, "VAL_ICMS_DIFERIDO_FSEE", it.ValICMSDiferidoFSEE);
    Poe(itens, "VAL_ICMS_COMO_DESCONTO", it.Vlr_ICMS_Desonerado);
    Poe(itens, "VAL_BCFCP_ST", it.Val_BCFCPST);
    Poe(itens, "ALIQ_FCP_ST", it.Aliq_FCPST);
    Poe(itens, "VAL_FCP_ST", it.Vlr_FCPST);
    Poe(itens, "VAL_BCFCP_ST_ARECOLHER", it.Val_BCFCPSTARECOLHER);
    Poe(itens, "VAL_FCP_ST_ARECOLHER", it.Vlr_FCPSTARECOLHER);
    Poe(itens, "ALIQ_FCP_ST_ARECOLHER", it.ALIQ_FCPSTARECOLHER);
    Poe(itens, "CODTRIBUTACAO_ITEM", it.CodTributacao);
    Poe(itens, "BASE_PIS_OUTROS", it.Base_PISOutros);
    Poe(itens, "BASE_COFINS_OUTROS", it.Base_COFINSOutros);
    Poe(itens, "VAL_PIS_OUTROS", it.Vlr_PISOutros.EmReais());
    Poe(itens, "VAL_COFINS_OUTROS", it.Vlr_COFINSOutros.EmReais());
    for (const char* coluna : {"BASE_ICMS", "BASE_PIS", "BASE_COFINS"})
        if (Le(itens, coluna) < 0)
            Poe(itens, coluna, 0);
    Poe(itens, "VAL_BASE_ICM_RETIDO", it.Vlr_Base_ICMS_RT);
    Poe(itens, "VAL_ICMS_RETIDO", it.Vlr_ICMS_RT);
    if (n.REGIME_ESPECIAL_ST)
        Poe(itens, "DESCONTO_ICMS_RETIDO", it.Vlr_ICMS_RT);
    Poe(itens, "BASE_ICMSRET_ARECOLHER", it.vlr_base_ICMSRET_ARecol);
    Poe(itens, "VALOR_ICMSRET_ARECOLHER", it.vlr_ICMSRET_ARecol);
}

void TGravacao::FCPARecolher(const RItemLista& it)
{
    const double aliquota = tributos.Aliquotas().BuscaAliquotaFCPSTARecolher(
        aplicacao.Empresa, aplicacao.Revenda, itens["CODFISCAL_OPERACAO"].AsInteger(), n.UF_CLIENTE);
    Poe(itens, "ALIQ_FCP_ST_ARECOLHER", aliquota);
    const double base = Le(itens, "BASE_ICMSRET_ARECOLHER");
    if (aliquota > 0 && base > 0 && itens["TEM_ICMSRET_ARECOLHER"].AsString() == "S") {
        Poe(itens, "VAL_BCFCP_ST_ARECOLHER", base);
        Poe(itens, "VAL_FCP_ST_ARECOLHER", QELUtils::ArredondaDecimais(base * aliquota / 100, -2));
    } else {
        Poe(itens, "ALIQ_FCP_ST_ARECOLHER", 0);
        Poe(itens, "VAL_BCFCP_ST_ARECOLHER", 0);
        Poe(itens, "VAL_FCP_ST_ARECOLHER", 0);
    }
    Poe(itens, "VAL_BC_FCP", it.ValBCFCP);
    Poe(itens, "ALIQ_ICMS_COMB_POBRE", it.AliqICMSCombPobre);
    Poe(itens, "VAL_ICMS_COMB_POBREZA", it.ValICMSCombPobreza);
}

void TGravacao::ReformaTributaria(const RItemLista& it)
{
    r.datasets.AbreMovtoImpostos(it.OrdemItem);
    Dataset& impostos = r.datasets.cdsMovtoImpostos();
    if (impostos.IsEmpty())
        return;
    impostos.First();
    impostos.Edit();
    for (const TCampoReforma& campo : CamposReforma)
        impostos[campo.ColunaImpostos].Set(it.*campo.Membro);
    impostos.Post();
}

void TGravacao::ReescrevePisCofins(RItemLista& it)
{
    double retencaoPis = 0;
    double retencaoCofins = 0;
    if (n.CalculaPisCofins == "S" && !somenteXml && n.SubtipoTransacao != "D") {
        // The base value of the item taxes, with the row's ICMS.
        const double baseValor =
            BasePisCofins(it, it.Vlr_ICMS > Centavos() ? Le(itens, "VAL_ICMS") : Le(itens, "VALOR_ICMS_AUX_OUTROS"));
        const double acrescimo =
            (n.IpiBasePis ? it.Vlr_IPI : 0) + (n.SOMAR_ICMSST_BASE_PISCOFINS == "S" ? Le(itens, "VAL_ICMS_RETIDO") : 0);
        const bool informada = o.UsarBasePisCofinsInformada || n.CONSIDERAR_PISCOFINS_XML;
        const double a = importada || informada ? 0 : acrescimo;
        const auto um = [&](const char* colBase, const char* colValor, double pctBase, double pct,
                            Centavos RItemLista::*valorCentavos) {
            const bool mantida = (informada || !o.PAjustarDiferencas) && Le(itens, colBase) > 0;
            if (!mantida) {
                // The base already carries the base percentage: the value is the rate of it, once.
                const double base = ValorPercentual(2, 100, a, pctBase, baseValor);
                Poe(itens, colBase, base);
                Poe(itens, colValor, ValorPercentual(2, 100, 0, pct, base));
            }
            if (Le(itens, colBase) <= 0.001) {
                Poe(itens, colBase, 0);
                Poe(itens, colValor, 0);
            }
            it.*valorCentavos = EmCentavos(Le(itens, colValor));
        };
        um("BASE_PIS", "VAL_PIS", it.BasePIS, it.PctPISItem, &RItemLista::Vlr_PIS);
        it.Vlr_Base_PIS = Le(itens, "BASE_PIS");
        um("BASE_COFINS", "VAL_COFINS", it.BaseCOFINS, it.PctCOFINSItem, &RItemLista::Vlr_COFINS);
        it.Vlr_Base_COFINS = Le(itens, "BASE_COFINS");
        const QString ncm = it.PosicaoFiscal.trimmed();
        if (n.CalculaRetencaoPisCofins && !ncm.isEmpty()) {
            const Impostos::TRetencaoPisCofins pct = tributos.Aliquotas().RetornaPctRetencaoPisCofins(ncm);
            const auto retencao = [](double base, double taxa) {
                return base > 0 && taxa > 0 ? QELUtils::ArredondaDecimais(base * taxa / 100, -2) : 0.0;
            };
            retencaoPis = retencao(Le(itens, "BASE_PIS"), pct.PctPIS);
            retencaoCofins = retencao(Le(itens, "BASE_COFINS"), pct.PctCOFINS);
        }
    }
    Poe(itens, "VAL_RETENCAO_PIS", retencaoPis);
    Poe(itens, "VAL_RETENCAO_COFINS", retencaoCofins);
    m_retencaoPis += retencaoPis;
    m_retencaoCofins += retencaoCofins;
}

void TGravacao::Conferencia()
{
    const QString conferido = o.Conferencia ? "S" : "N";
    if (n.MarcarItensConfere != "S") {
        Poe(itens, "CONFERENCIA", conferido);
        return;
    }
    const QString simplesRemessa =
        banco
            .Scalar("select SIMPLES_REMESSA_FCA from FAT_CODFISCAL_OPERACAO where EMPRESA = ? and REVENDA = ?"
                    " and CODFISCAL_OPERACAO = ?",
                    {aplicacao.Empresa, aplicacao.Revenda, itens["CODFISCAL_OPERACAO"].AsInteger()})
            .AsString();
    const bool naoConfere = simplesRemessa == "S" || (n.TipoTransacaoTipo == "E" && n.SubtipoTransacao == "P");
    Poe(itens, "CONFERENCIA", naoConfere ? "N" : conferido);
    if (!itens["PEDIDO"].AsString().trimmed().isEmpty()
        && banco
               .Query("select CONTROLE_RECEBIMENTO_COMPRA from PEC_PARAMETRO where EMPRESA = ? and REVENDA = ?"
                      " and CONTROLE_RECEBIMENTO_COMPRA = 'S'",
                      {aplicacao.Empresa, aplicacao.Revenda})
               .Next())
        Poe(itens, "CONFERENCIA", "S");
}

void TGravacao::EncargosImportacao(const RItemLista& it)
{
    const double tot = n.TOT_MERCADORIA;
    const auto cota = [&](const char* colunaNota) {
        const double valor = Le(nota, colunaNota);
        return valor > 0 ? Rateios::CotaPercentual(it.Vlr_Total, tot, valor) : 0.0;
    };
    if (it.Val_desp_aduaneira == 0)
        Poe(itens, "VAL_DESP_ADUANEIRA", cota("VAL_DESP_ADUANEIRA"));
    if (it.Val_afrmm == 0)
        Poe(itens, "VAL_AFRMM", cota("VAL_AFRMM"));
    Poe(itens, "VAL_SERVICO_COMANDER", cota("VAL_SERVICO_COMANDER"));
    if (Le(nota, "TOT_SUFRAMA") > 0)
        Poe(itens, "VAL_SUFRAMA", Rateios::CotaPercentual(it.Vlr_Total, tot, Le(nota, "TOT_SUFRAMA")));
    m_somas.despesas += Le(itens, "VAL_DESP_ADUANEIRA");
    m_somas.afrmm += Le(itens, "VAL_AFRMM");
    m_somas.servico += Le(itens, "VAL_SERVICO_COMANDER");
    m_somas.suframa += Le(itens, "VAL_SUFRAMA");
    if (Le(itens, "IMPOSTO_IMPORTACAO") > 0)
        m_somas.importacao += Le(itens, "IMPOSTO_IMPORTACAO");

    if (n.VAL_BASE_IPI > 0 && !importada) {
        if (Le(itens, "VAL_IPI") != 0)
            Poe(itens, "VAL_BASE_IPI", Rateios::CotaPercentual(it.Vlr_Total, s.ValorComIPI, n.VAL_BASE_IPI));
    } else if (Le(itens, "VAL_BASE_IPI") <= 0) {
        const bool comIPI = Le(itens, "VAL_IPI") != 0 && Le(nota, "VAL_PESO_LIQUIDO") == 0;
        Poe(itens, "VAL_BASE_IPI", comIPI ? Le(itens, "IMPOSTO_IMPORTACAO") + it.Vlr_Total : 0);
    }
    m_somas.baseIPI += Le(itens, "VAL_BASE_IPI");
}

void TGravacao::ValoresInformadosMantidos(const RItemLista& it)
{
    if (it.OperFiscal != 1 || !importada)
        return;
    const auto cota = [&](const char* colunaNota) {
        return Rateios::CotaPercentual(it.Vlr_Total, s.ValorTributado, Le(nota, colunaNota));
    };
    if (o.UsarEstesVlrsICMSOutros) {
        Poe(itens, "BASE_ICMS_AUX_OUTROS", cota("BASE_ICMS_AUX_OUTROS"));
        Poe(itens, "VALOR_ICMS_AUX_OUTROS", cota("VALOR_ICMS_AUX_OUTROS"));
        Poe(itens, "ALIQ_ICMS_AUX_OUTROS", it.AliqICMS);
        for (const char* coluna : {"BASE_ICMS", "VAL_ICMS", "ALIQUOTA_ICMS", "VAL_ISENTO"})
            Poe(itens, coluna, 0);
        Poe(itens, "VAL_OUTROS", it.Vlr_Outros);
    }
    if (o.UsarEstesVlrsICMSNormal) {
        Poe(itens, "BASE_ICMS", cota("VAL_BASE_ICMS"));
        Poe(itens, "VAL_ICMS", cota("VAL_ICMS"));
        for (const char* coluna :
             {"VAL_ISENTO", "VAL_OUTROS", "BASE_ICMS_AUX_OUTROS", "VALOR_ICMS_AUX_OUTROS", "ALIQ_ICMS_AUX_OUTROS"})
            Poe(itens, coluna, 0);
    }
}

void TGravacao::CreditoSimples(const RItemLista& it)
{
    if (!m_creditoSimples)
        Poe(itens, "VAL_CREDITO_ICMS_SIMPLES_NAC",
            Rateios::CotaPercentual(it.Vlr_Total, s.ValorTributado, Le(nota, "VAL_CREDITO_ICMS_SIMPLES_NAC")));
    m_somas.creditoSimples += Le(itens, "VAL_CREDITO_ICMS_SIMPLES_NAC");
    m_somas.menosBaseICMS += Le(itens, "BASE_ICMS");
    m_somas.menosICMS += Le(itens, "VAL_ICMS");
    Poe(itens, "VAL_OUTROS", Le(itens, "BASE_ICMS"));
    Poe(itens, "BASE_ICMS", 0);
    Poe(itens, "VAL_ICMS", 0);
}

void TGravacao::PisCofinsAdicao(RItemLista& it)
{
    const std::vector<Impostos::TValorInformado>& adicoes = o.poNCMsDaDI;
    if (!adicoes.empty() && adicoes[m_adicao].VAL_BASE_PIS_COFINS > 0) {
        Impostos::TPisCofinsItem pisCofins;
        const int numero = itens["NFE_NUMERO_ADICAO"].AsInteger();
        const QString ncm = it.PosicaoFiscal.trimmed().left(8);
        for (int i = 0; i < int(adicoes.size()); ++i)
            if (adicoes[i].NUMERO_ADICAO == numero && adicoes[i].POSICAO_FISCAL.trimmed().left(8) == ncm) {
                m_adicao = i;
                if (adicoes[i].VAL_BASE_PIS_COFINS > 0 && it.BasePIS > 0)
                    e.valoresPorNCM.RateiaPisCofinsImportacao(numero, ncm, it.Vlr_Total, adicoes[i].VAL_BASE_PIS_COFINS,
                                                              pisCofins);
                break;
            }
        Poe(itens, "BASE_PIS", pisCofins.BasePis);
        Poe(itens, "VAL_PIS", pisCofins.ValorPis);
        Poe(itens, "BASE_COFINS", pisCofins.BaseCofins);
        Poe(itens, "VAL_COFINS", pisCofins.ValorCofins);
        if (pisCofins.BaseCofins <= 0) {
            Poe(itens, "PCT_PIS", 0);
            Poe(itens, "PCT_COFINS", 0);
        }
        it.Vlr_PIS = EmCentavos(pisCofins.ValorPis);
        it.Vlr_COFINS = EmCentavos(pisCofins.ValorCofins);
        return;
    }
    if (o.UsarEstesVlrsPisCofins && Le(nota, "VAL_BASE_PIS") > 0) {
        const auto um = [&](const char* colBase, const char* colValor, const char* colPct, double pctBase,
                            const char* notaBase, const char* notaValor) {
            if (pctBase <= 0) {
                Poe(itens, colBase, 0);
                Poe(itens, colPct, 0);
            } else {
                Poe(itens, colBase, Rateios::CotaPercentual(it.Vlr_Total, n.TOT_MERCADORIA, Le(nota, notaBase)));
            }
            const bool semValor = pctBase <= 0 || Le(nota, notaValor) <= 0;
            Poe(itens, colValor,
                semValor ? 0 : Rateios::CotaPercentual(it.Vlr_Total, n.TOT_MERCADORIA, Le(nota, notaValor)));
        };
        um("BASE_PIS", "VAL_PIS", "PCT_PIS", it.BasePIS, "VAL_BASE_PIS", "VAL_PIS");
        um("BASE_COFINS", "VAL_COFINS", "PCT_COFINS", it.BaseCOFINS, "VAL_BASE_COFINS", "VAL_COFINS");
    }
}

/// The item's average cost in cents, with and without the retained amounts.
void TGravacao::CustoMedio(RItemLista& it)
{
    double custo = it.Vlr_Total * 100 - it.Vlr_Desc.Valor();
    if (desoneradoNaNota)
        custo -= it.Vlr_ICMS_Desonerado * 100;
    const double icmsGravado = Le(itens, "VAL_ICMS");
    const double icmsItem = icmsGravado != 0 ? Centavos::DeReais(icmsGravado).Valor() : it.Vlr_ICMS.Valor();
    const double outros = it.Valor_ICMS_Aux_Outros * 100;
    const double icmsFrete = (it.ValICMSFSEE > 0 ? it.ValICMSFSEE * 100 : it.Vlr_ICMFreteSeg.Valor());
    const QString modo = n.SOMA_ICMS_NORMAL_CUSTO;
    const double ipi = it.Vlr_IPI * 100;
    if (!importada) {
        if (modo == "T")
            custo += outros;
        else if (modo == "X")
            custo -= outros;
        else if (modo == "O")
            custo -= icmsItem + icmsFrete;
        else if (modo == "D")
            custo -= (icmsItem != 0 ? icmsItem : outros) + icmsFrete;
        else if (modo == "I")
            custo += icmsItem;
        else if (modo == "S") {
            custo += icmsFrete;
            if (GravaICMSOperProp() && icmsItem != 0)
                custo += icmsItem;
            else
                custo += outros > 0 ? outros : it.Vlr_ICMS.Valor();
        }
        if (n.EntradaIndustrializacao) {
            custo -= ipi;
        } else {
            const bool ipiTributado = aplicacao.Parametros.Tributa_IPI_Pecas
                                      && tributos.Tributacao().ItemTributaIPI(aplicacao.Empresa, it.CodigoItemAtual);
            if (!ipiTributado || (n.TipoTransacaoTipo == "E" && n.SubtipoTransacao == "T"))
                custo += ipi;
        }
    } else {
        custo += Le(itens, "VAL_DESP_ADUANEIRA") * 100;
        if (Le(nota, "VAL_PESO_LIQUIDO") <= 0)
            custo += (it.Imposto_importacao + it.Val_txsiscomex) * 100;
        const QString ipiCusto = nota["VAL_IPI_CUSTO"].AsString();
        if (ipiCusto == "S")
            custo += ipi;
        else if (ipiCusto == "D")
            custo -= ipi;
        const QString pisCofins = nota["SUBST_PISCOFINS_PECA"].AsString();
        if (pisCofins == "S")
            custo += (it.Vlr_PIS + it.Vlr_COFINS).Valor();
        else if (pisCofins == "D")
            custo -= (it.Vlr_PIS + it.Vlr_COFINS).Valor();
        const double icms = (it.Vlr_ICMS > Centavos() ? it.Vlr_ICMS.Valor() : outros) + icmsFrete;
        if (nota["SOMA_ICMS_NORMAL"].AsString() == "N" && aplicacao.DadosRevenda.UFRevenda == "PR")
            custo -= icms;
        else if (modo == "S")
            custo += icms;
        else if (modo == "D")
            custo -= icms;
    }
    if (!importada)
        custo += it.Vlr_Encargos.Valor() + it.Vlr_Embalagem.Valor();
    custo += it.Vlr_Frete.Valor() + it.Vlr_Seguro.Valor() + it.Vlr_FretePF.Valor();
    if (n.SOMA_ICMS_ANTECIPADO_CUSTO == "S")
        custo += it.Val_icms_antecipado * 100;
    if (Le(nota, "TOT_SUFRAMA") > 0)
        custo += Le(itens, "VAL_SUFRAMA") * 100;
    if (importada) {
        custo += it.Val_majoracao_cofins * 100;
    } else if (!n.LucroPresumido && !(n.TipoTransacaoTipo == "E" && n.SubtipoTransacao == "T")) {
        custo -= (it.Vlr_PIS + it.Vlr_PISOutros).Valor();
        if (aplicacao.DataProcessamento >= QELUtils::AmPData("200402"))
            custo -= (it.Vlr_COFINS + it.Vlr_COFINSOutros).Valor();
    }
    const QString deduzFPF = n.DEDUZ_ICMS_FPF_CUSTO_PECA;
    if (deduzFPF == "S"
        || (deduzFPF == "P" && (n.NaoTiraICMSFretePFICMRet || !o.Soma_FretePF_ICMRet || !o.EstPecas_ST)))
        custo -= it.Vlr_ICMS_FretePF.Valor();
    custo -= (it.VAL_PIS_FPF + it.VAL_COFINS_FPF) * 100;
    if (!importada)
        custo += Le(itens, "VAL_DESP_ADUANEIRA") * 100;
    custo += (Le(itens, "VAL_SERVICO_COMANDER") + Le(itens, "VAL_AFRMM")) * 100;
    const double fcp = it.ValICMSCombPobreza * 100;
    if (modo == "I" || modo == "S")
        custo += fcp;
    else if (modo == "D" || modo == "O")
        custo -= fcp;
    custo += it.Vlr_FCPST * 100;

    double semRetido = custo;
    if (n.SOMA_ICMRET_CUSTO && !n.REGIME_ESPECIAL_ST)
        custo +=
            (Le(itens, "VAL_ICMS_RETIDO") + Le(itens, "VALOR_ICMSRET_ARECOLHER") + Le(itens, "VAL_FCP_ST_ARECOLHER"))
            * 100;
    const double credito = Le(itens, "VAL_CREDITO_ICMS_SIMPLES_NAC") * 100;
    custo -= credito;
    semRetido -= credito;
    if (custo < 0 && m_primeiroCustoNegativo >= 0)
        m_primeiroCustoNegativo = custo;

    if (n.TipoTransacaoTipo == "E" && n.SubtipoTransacao == "D" && Le(itens, "VAL_CUSTO_MEDIO") >= 0.01)
        return;
    if (o.UsarCustoMedio)
        return;
    double medio = custo / 100;
    if (n.AplicaPctAcrescCustoMed == "S")
        medio += medio * n.PctAcrescCustoMed / 100;
    Poe(itens, "VAL_CUSTO_MEDIO", Numero(medio));
    Poe(itens, "VAL_CUSTO_MEDIO_SEM_ICMSRET", Numero(semRetido / 100));
}

void TGravacao::ColunasFinais(const RItemLista& it)
{
    if (o.GravarDados) {
        if (Le(itens, "VAL_ICMS_RETIDO") != 0 && Le(itens, "PCT_MARGEM_LUCRO_ITEM") == 0)
            Poe(itens, "PCT_MARGEM_LUCRO_ITEM", o.Margem_Lucro);
        RetidoUnitario();
    }
    if (o.PAjustarDiferencas)
        Poe(itens, "CALCULADO", "S");
    Poe(itens, "BASE_ICMS_RETIDO_PF", 0);
    Poe(itens, "VAL_ICMS_RETIDO_PF", 0);
    Poe(itens, "CALCULA_ICMS_ANTECIPADO", it.Calcula_icms_antecipado);
    Poe(itens, "BASE_ICMS_ANTECIPADO", it.Base_icms_antecipado);
    Poe(itens, "ALIQ_ICMS_ANTECIPADO_NF_ORIGEM", it.Aliq_icms_antecipado_nf_origem);
    Poe(itens, "ALIQ_ICMS_ANTECIPADO_INTERNA", it.Aliq_icms_antecipado_interna);
    Poe(itens, "VAL_ICMS_ANTECIPADO", it.Val_icms_antecipado);
    Poe(itens, "BASE_PIS_FPF", it.Base_PIS_FPF);
    Poe(itens, "VAL_PIS_FPF", it.VAL_PIS_FPF);
    Poe(itens, "BASE_COFINS_FPF", it.Base_COFINS_FPF);
    Poe(itens, "VAL_COFINS_FPF", it.VAL_COFINS_FPF);
    if (std::abs(Le(itens, "BASE_PIS")) <= 0.001)
        Poe(itens, "PCT_PIS", 0);
    if (std::abs(Le(itens, "BASE_COFINS")) <= 0.001)
        Poe(itens, "PCT_COFINS", 0);
    if (o.GravarDados) {
        if (desoneradoNaNota)
            Poe(itens, "VAL_DESCONTO", Le(itens, "VAL_DESCONTO") + Le(itens, "VAL_ICMS_COMO_DESCONTO"));
        const double baseRetida = Le(itens, "VAL_BASE_ICM_RETIDO");
        const double valorRetido = Le(itens, "VAL_ICMS_RETIDO");
        const double base = Le(itens, "BASEST_NAO_DESTACADO");
        const double valor = Le(itens, "VALORST_NAO_DESTACADO");
        const bool limpa = (base == 0 && valor == 0) || (baseRetida == 0 && valorRetido == 0);
        Poe(itens, "BASEST_NAO_DESTACADO", limpa ? 0 : base - baseRetida);
        Poe(itens, "VALORST_NAO_DESTACADO", limpa ? 0 : valor - valorRetido);
    }
}

/// In record mode: the retained ICMS the row carries, or else what the stock holds per unit of the item.
void TGravacao::RetidoUnitario()
{
    double valor = Le(itens, "VAL_ICMS_RETIDO");
    double base = Le(itens, "VAL_BASE_ICM_RETIDO");
    if (base == 0) {
        Cursor estoque = banco.Query("select QTD_CONTABIL, VAL_ICMS_RETIDO, BASE_ICMS_RETIDO from PEC_ITEM_REVENDA"
                                     " where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?"
                                     " and VAL_ICMS_RETIDO is not null and VAL_ICMS_RETIDO > 0"
                                     " and QTD_CONTABIL > 0",
                                     {aplicacao.Empresa, aplicacao.Revenda, itens["ITEM_ESTOQUE"].AsInteger()});
        if (estoque.Next()) {
            const double quantidade = Le(itens, "QUANTIDADE");
            const double qtdEstoque = estoque["QTD_CONTABIL"].AsFloat();
            valor = estoque["VAL_ICMS_RETIDO"].AsFloat() / qtdEstoque * quantidade;
            base = estoque["BASE_ICMS_RETIDO"].AsFloat() / qtdEstoque * quantidade;
        }
    }
    if (n.TipoTransacaoTipo == "E" && n.SubtipoTransacao == "D" && valor > 0
        && itens["CST_NF_ENTRADA"].AsString() == "900"
        && banco.Scalar("select coalesce(ENQUADRADO_NO_SIMPLES, 'N') from FAT_CLIENTE where CLIENTE = ?", {n.CLIENTE})
                   .AsString()
               == "S") {
        valor = 0;
        base = 0;
    }
    Poe(itens, "VAL_ICMS_RETIDO_UNITARIO_AUX", valor);
    Poe(itens, "BASE_ICMS_RETIDO_UNITARIO_AUX", base);
}

} // namespace NotaEntrada
