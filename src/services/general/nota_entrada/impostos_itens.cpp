// The item taxes of the consolidation: one pass over the items, in the note's order, that computes each item's own
// ICMS (reduced base, deferral, exempt and other parts), the anticipated ICMS, the ICMS of its share of freight,
// insurance, charges and packaging, the retained ICMS under substitution, the FCP, the PIS/COFINS of the freight group
// and of the item and, on imported notes, the ICMS on the customs value. It keeps the sums and the designated items
// that the second reconciliation and the write-back read.
//
// The pass works in currency and keeps `Vlr_ICMS`, `Vlr_PIS`, `Vlr_COFINS`, `Vlr_PISOutros` and `Vlr_COFINSOutros` in
// cents (`Centavos`) once it has calculated them; every other amount is in currency, except the `Centavos` members.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/sql/database.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/nota_entrada/etapa_itens.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/rounding.h"

#include <cmath>

using namespace NotaEntrada;

namespace {

/// The greatest of a member so far; the first item wins a tie.
template <typename Membro>
void Designa(int& designado, const std::vector<RItemLista>& itens, int indice, Membro membro)
{
    if (designado < 0 || membro(itens[indice]) > membro(itens[designado]))
        designado = indice;
}

/// A freight-group part: its member, tax code, rate and base percentage, and the sum of its ICMS.
struct TParteFrete
{
    Centavos RItemLista::*membro;
    int codigo = 0;
    double aliquota = 0;
    double pctBase = 0;
    Centavos TSomasNotaEntrada::*soma;
    /// Freight and packaging round their ICMS half away from zero, insurance and charges half-even.
    bool arredondaLonge = false;
};

class TCalculoImpostos : TEtapaItens
{
public:
    TCalculoImpostos(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
        : TEtapaItens(estado, recursos), xml(estado.nota.CONSIDERA_ICMS_ST_XML)
    {}

    void Calcula()
    {
        for (int i = 0; i < int(e.itens.size()); ++i)
            CalculaItem(i, i + 1 == int(e.itens.size()));
    }

private:
    // --- The nested routines of the item being calculated.

    double ValorLiquido(const RItemLista& it) const { return it.Vlr_Total - it.Vlr_Desc.EmReais(); }
    double ValorBase(const RItemLista& it) const { return brutoRena ? it.Vlr_Total : ValorLiquido(it); }
    static Centavos GrupoFrete(const RItemLista& it)
    {
        return it.Vlr_Frete + it.Vlr_Seguro + it.Vlr_Encargos + it.Vlr_Embalagem;
    }

    double BaseICMSRetidoItem(const RItemLista& it, bool somaFretePF) const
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

    double ValorICMSRetidoItem(const RItemLista& it, bool descontaFretePF, bool descontaFCP, double base,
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

    void CalculaFCPItem(RItemLista& it, double base, double pctFCP) const
    {
        if (SubtipoDT())
            return;
        it.ValICMSCombPobreza = pctFCP > 0 ? QELUtils::ArredondaDecimais(pctFCP / 100 * base, -2) : 0;
    }

    bool SubtipoDT() const { return n.SubtipoTransacao == "D" || n.SubtipoTransacao == "T"; }

    double PctBaseCodTributacao(int codigo) const
    {
        return NotaEntrada::PctBaseCodTributacao(banco, aplicacao.Empresa, codigo, o.EstPecas_ST);
    }

    Impostos::TICMSFSEE ICMSFSEE(const RItemLista& it, double valor, double aliquota, int codigo) const
    {
        return tributos.Aliquotas().CalculaICMSFSEE(it.ArredICMS, n.BaseCalculoReduzida, valor, aliquota, codigo);
    }

    // --- The steps, for one item.

    void CalculaItem(int i, bool ultimo)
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
        Designa(s.MaiorDiferencaICMSReduzido, e.itens, i,
                [](const RItemLista& x) { return x.Diferenca_ICMS_Reduzido; });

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
    double ICMSProprio(RItemLista& it, double icms, bool ultimo)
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
    double BaseReduzida(RItemLista& it)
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
    void ICMSAntecipado(RItemLista& it) const
    {
        if (it.Calcula_icms_antecipado != "S" || it.Aliq_icms_antecipado_interna <= 0
            || it.Aliq_icms_antecipado_nf_origem <= 0)
            return;
        const double base = it.Vlr_Frete.EmReais() + ValorLiquido(it) + it.Vlr_Seguro.EmReais()
                            + it.Vlr_Encargos.EmReais() + it.Vlr_Embalagem.EmReais();
        it.Base_icms_antecipado = base + (n.CALCULAR_IPI && n.SOMA_IPI_BASE_ICMS ? it.Vlr_IPI : 0);
        const auto ajusta = [&](double v) {
            return it.ArredICMS == "S" ? QELUtils::ArredondaDecimais(v, -2) : QELUtils::TruncaDecimais2(v, 2);
        };
        it.Val_icms_antecipado = ajusta(it.Base_icms_antecipado * it.Aliq_icms_antecipado_interna / 100)
                                 - ajusta(base * it.Aliq_icms_antecipado_nf_origem / 100);
    }

    /// Step 6: freight, insurance, charges and packaging, in the order of the note's fields.
    std::vector<TParteFrete> PartesFrete(const RItemLista& it) const
    {
        std::vector<TParteFrete> partes{
            {&RItemLista::Vlr_Frete, n.CodTributaFrete, n.ALIQ_ICMS_FRETE, n.PctBaseFrete,
             &TSomasNotaEntrada::ICMSFrete, true},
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

    /// Step 7.
    void GrupoFreteInteiro(RItemLista& it, const TParteFrete& frete)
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
    double ParteFrete(RItemLista& it, const TParteFrete& parte)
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
    void BaseICMS(RItemLista& it, double valorCheio) const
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
    void PisCofinsFrete(RItemLista& it)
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
    void ICMSRetido(RItemLista& it, int i)
    {
        const bool imp0RT = it.Vlr_Base_ICMS_RT_IMPORTADO_NFE == 0;
        const bool calculado = o.EstPecas_ST && it.Calcula_icms_antecipado != "S"
                               && (it.PctICMSRet != 0 || it.CalculaSTCargaTrib)
                               && (!o.UsarEstesVlrsICMSRet || (it.TemICMSRetARecolher && imp0RT));
        if (calculado) {
            if (it.CalculaSTCargaTrib) {
                it.vlr_base_ICMSRET_ARecol = BaseICMSRetidoItem(it, true);
                const double acrescimo = tributos.Aliquotas().RetornaPctAcrescimoCargaTributaria(
                    aplicacao.Empresa, aplicacao.Revenda, n.CLIENTE, it.CodTributacao, n.Chave.TipoTransacao,
                    n.UF_CLIENTE);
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
    void ICMSRetidoARecolher(RItemLista& it)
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
    void PisCofinsItem(RItemLista& it, double baseValor, double RItemLista::*base, Centavos RItemLista::*valor,
                       double lido, double pctBase, double pct, double importado, bool pis)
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
    double PisCofinsCalculado(RItemLista& it, double baseValor, double RItemLista::*base, double v, double pctBase,
                              double pct, double importado, bool pis)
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
    void ICMSImportacao(RItemLista& it)
    {
        const double totMercadoria = n.TOT_MERCADORIA;
        const double cota = totMercadoria == 0 ? 0 : it.Vlr_Total * 100 / totMercadoria / 100;
        const double despesas = RoundHalfEven(nota["VAL_DESP_ADUANEIRA"].AsFloat() * cota, -2);
        const bool semPeso = nota["VAL_PESO_LIQUIDO"].AsFloat() <= 0;
        const double majoracao = semPeso ? RoundHalfEven(nota["VAL_MAJORACAO_COFINS"].AsFloat() * cota, -2) : 0;
        const double liquido = ValorLiquido(it);
        const double comImposto = liquido + it.Vlr_IPI + it.Imposto_importacao + despesas + it.Val_txsiscomex
                                  + it.Val_afrmm + majoracao + it.Vlr_PIS.EmReais() + it.Vlr_COFINS.EmReais();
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

    const bool xml;
    /// The items' own ICMS before the last item, which takes what the note declares beyond it.
    double m_somaICMS = 0;
    double m_retidoRepartido = 0;
};

} // namespace

bool CalculaImpostosItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    TCalculoImpostos(estado, recursos).Calcula();
    return true;
}
