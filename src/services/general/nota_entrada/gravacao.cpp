// The last stages of the consolidation: what the earlier stages computed goes into the note header, the item rows and
// the per-item tax rows; each item's average cost is computed and checked; the remaining note-level differences land
// on the first qualifying item row; the header is re-totalled from the stored items; and, in record mode, the note is
// recorded (registro_nota_entrada.h).
//
// Item rows are matched to their record by stock item and order, each row taking the first record that matches; a
// row without a record is left as it is.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "platform/sql/database.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/customers/checagens_cliente.h"
#include "services/general/formularios_nf/formularios_nf.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/nota_entrada/etapa_itens.h"
#include "services/general/nota_entrada/registro_nota_entrada.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/dates.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"

#include <cmath>

using namespace NotaEntrada;

namespace {

double Numero(double valor)
{
    return std::isfinite(valor) ? valor : 0;
}

/// The remaining differences of the note, in the order the item rows take them.
struct TDiferenca
{
    const char* coluna;
    double valor = 0;
    /// How the row qualifies: 0 always, 1 the column is not 0, 2 the column is above 0.
    int qualifica = 0;
    /// What the row's average cost does: 0 unchanged, +1 adds the difference, -1 subtracts it.
    int custo = 0;
    /// The cost moves only on a note that is not imported.
    bool custoSoNacional = false;
};

class TGravacao : TEtapaItens
{
public:
    TGravacao(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
        : TEtapaItens(estado, recursos), itens(recursos.datasets.cdsItens())
    {}

    bool Grava()
    {
        GravaCapa();
        if (o.UsarEstesVlrsICMSRet && o.CalculaICMSRetARessarcir)
            ICMSRetidoARessarcir();
        GravaItens();
        if (!ConfereCustoMedio())
            return false;
        if (n.ICMSRetARecolher && s.ValorICMSRetARecolher > 0)
            e.Envia("mtWarning", "Esta Nota Fiscal terá ICMS Retido a Recolher a ser pago ao Sefaz.");
        bool pisCofinsConferidos = false;
        if (!ConfereImportacao(pisCofinsConferidos))
            return false;
        AplicaDiferencas(pisCofinsConferidos);
        Totaliza();
        DiferencialICMS();
        return true;
    }

private:
    /// The record of the current item row; null when it has none.
    RItemLista* Registro()
    {
        const int item = itens["ITEM_ESTOQUE"].AsInteger();
        const int ordem = itens["ORDEM"].AsInteger();
        for (RItemLista& it : e.itens)
            if (it.CodigoItem == item && it.OrdemItem == ordem)
                return &it;
        return nullptr;
    }

    void Poe(Dataset& d, const char* coluna, const Value& valor) { d[coluna].Set(valor); }
    double Le(Dataset& d, const char* coluna) const { return d[coluna].AsFloat(); }

    bool GravaICMSOperProp() const { return s.GravaICMSOperProp; }

    // --- Step 1.
    void GravaCapa()
    {
        nota.Edit();
        Poe(nota, "BASE_PIS_OUTROS", s.BasePisOutros);
        Poe(nota, "PIS_OUTROS", s.PisOutros);
        Poe(nota, "BASE_COFINS_OUTROS", s.BaseCofinsOutros);
        Poe(nota, "COFINS_OUTROS", s.CofinsOutros);
        Poe(nota, "VAL_ISENTO", RoundHalfAway(s.Isento, -2));
        Poe(nota, "VAL_OUTROS_ICMS", RoundHalfAway(s.Outros, -2));
        Poe(nota, "CALCULAR_ICMS_ST_BRUTO", s.ICMSSTBruto);
        for (const TCampoReforma& campo : CamposReforma)
            Poe(nota, campo.CampoNota, s.Reforma.*campo.Soma);
        Poe(nota, "VALDESCONTO", s.DescontoNota);

        const Centavos partes = s.ICMSFrete + s.ICMSSeguro + s.ICMSEncargos + s.ICMSEmbalagem;
        if (n.FRETE_USA_CODTRBUT_ITEM != "S") {
            for (const char* coluna : {"VAL_ICM_FRETE_SEGURO", "BASE_ICMS_FSEE", "VAL_OUTROS_FSEE", "VAL_ISENTO_FSEE",
                                       "DIFER_ICMS_REDUZ_FSEE", "BASE_ICMS_FRETE", "VAL_ICMS_DIFERIDO_FSEE"})
                Poe(nota, coluna, 0);
            if (n.BASE_ICMS_FRETE != 0)
                Poe(nota, "VAL_ICMS_OUTROS_FRETE", n.BASE_ICMS_FRETE);
        } else {
            Poe(nota, "VAL_ICM_FRETE_SEGURO", n.ICMSFreteGrupo != 0 ? n.ICMSFreteGrupo : partes.EmReais());
            if (n.VAL_FRETE != 0 || n.VAL_SEGURO != 0 || n.VAL_EMBALAGEM != 0 || n.VAL_ENCARGOS_FINANCEIROS != 0) {
                Poe(nota, "VAL_ICM_FRETE_SEGURO", s.ValICMSFSEE);
                Poe(nota, "BASE_ICMS_FSEE", s.BaseICMSFSEE);
                Poe(nota, "VAL_OUTROS_FSEE", s.OutrosFSEE);
                Poe(nota, "VAL_ISENTO_FSEE", s.IsentoFSEE);
                Poe(nota, "DIFER_ICMS_REDUZ_FSEE", s.DiferICMSReduzFSEE);
                Poe(nota, "VAL_ICMS_DIFERIDO_FSEE", s.ICMSDiferidoFSEE);
                for (const char* parte : {"FRETE", "SEGURO", "EMBALAGEM", "ENC_FINANCEIRO"})
                    for (const char* campo : {"VAL_ICMS_%1", "BASE_ICMS_%1", "VAL_ICMS_OUTROS_%1", "VAL_ICMS_ISENTO_%1",
                                              "DIF_ICMS_RED_%1", "ALIQ_ICMS_%1"})
                        nota[QString(campo).arg(parte)].Set(0);
            } else {
                const std::pair<const char*, double> grupo[] = {
                    {"BASE_ICMS_FSEE", s.BaseICMSFSEE},
                    {"VAL_OUTROS_FSEE", s.OutrosFSEE},
                    {"VAL_ISENTO_FSEE", s.IsentoFSEE},
                    {"DIFER_ICMS_REDUZ_FSEE", s.DiferICMSReduzFSEE},
                    {"VAL_ICMS_DIFERIDO_FSEE", s.ICMSDiferidoFSEE},
                    {"VAL_ICM_FRETE_SEGURO", s.ValICMSFSEE},
                };
                for (const auto& [coluna, soma] : grupo)
                    if (std::abs(soma) <= 0.001 && Le(nota, coluna) != 0)
                        Poe(nota, coluna, 0);
            }
        }
        if (!(o.UsarEstesVlrsICMSNormal && importada) && !GravaICMSOperProp()) {
            Poe(nota, "VAL_BASE_ICMS", RoundHalfAway(s.BaseICMS, -2));
            Poe(nota, "VAL_ICMS", RoundHalfAway(s.ICMS, -2));
            Poe(nota, "VAL_ICMS_DIFERIDO", RoundHalfAway(s.ICMSDiferido, -2));
        }
        nota.Post();
    }

    // --- Step 2.
    void ICMSRetidoARessarcir()
    {
        for (itens.First(); !itens.Eof(); itens.Next()) {
            RItemLista* it = Registro();
            if (!it)
                continue;
            itens.Edit();
            if (n.VAL_ICMS_RETIDO > 0 && it->Tributado) {
                double base = it->BaseICMS / 100 * it->Vlr_Total;
                if (!(n.BASE_ICMS_RETIDO_BRUTO || it->CalcularICMSSTBruto))
                    base -= it->Vlr_Desc.EmReais();
                base += (it->Vlr_Frete + it->Vlr_Embalagem + it->Vlr_Seguro + it->Vlr_Encargos).EmReais();
                if (o.Soma_FretePF_ICMRet)
                    base += it->Vlr_ICMS_FretePF.EmReais();
                if (it->PctBaseICMSRetido > 0)
                    base = RoundHalfEven(base * it->PctBaseICMSRetido / 100, -2);
                base += it->Vlr_IPI;
                if (it->PctMargemLucroItem > 0)
                    base = RoundHalfEven(base + base * it->PctMargemLucroItem / 100, -2);
                Poe(itens, "BASE_ICMSRET_ARESSARCIR", base);
                s.BaseICMSRetARessarcir += base;
            }
            if (n.VAL_BASE_ICM_RETIDO > 0 && it->Tributado) {
                double valor =
                    RoundHalfEven(Le(itens, "BASE_ICMSRET_ARESSARCIR") * it->PctICMSRet / 100 - it->Vlr_ICMS.EmReais(),
                                  -2)
                    - it->Vlr_ICMFreteSeg.EmReais();
                if (n.NaoTiraICMSFretePFICMRet && o.Soma_FretePF_ICMRet)
                    valor -= it->Vlr_ICMS_FretePF.EmReais();
                Poe(itens, "VALOR_ICMSRET_ARESSARCIR", valor);
                s.ValorICMSRetARessarcir += valor;
            }
            Poe(itens, "VAL_BASE_ICM_RETIDO", 0);
            Poe(itens, "VAL_ICMS_RETIDO", 0);
            Poe(itens, "ALIQ_ICMS_RETIDO", 0);
            if (n.REGIME_ESPECIAL_ST)
                Poe(itens, "DESCONTO_ICMS_RETIDO", Le(itens, "VALOR_ICMSRET_ARESSARCIR"));
            itens.Post();
        }
    }

    // --- Step 3.
    void GravaItens()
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

    void ColunasICMS(RItemLista& it)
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

    void ColunasFreteEOutras(const RItemLista& it)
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

    void FCPARecolher(const RItemLista& it)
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

    void ReformaTributaria(const RItemLista& it)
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

    void ReescrevePisCofins(RItemLista& it)
    {
        double retencaoPis = 0;
        double retencaoCofins = 0;
        if (n.CalculaPisCofins == "S" && !somenteXml && n.SubtipoTransacao != "D") {
            // The base value of the item taxes, with the row's ICMS.
            const double baseValor = BasePisCofins(it, it.Vlr_ICMS > Centavos() ? Le(itens, "VAL_ICMS")
                                                                                : Le(itens, "VALOR_ICMS_AUX_OUTROS"));
            const double acrescimo = (n.IpiBasePis ? it.Vlr_IPI : 0)
                                     + (n.SOMAR_ICMSST_BASE_PISCOFINS == "S" ? Le(itens, "VAL_ICMS_RETIDO") : 0);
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

    void Conferencia()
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

    void EncargosImportacao(const RItemLista& it)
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

    void ValoresInformadosMantidos(const RItemLista& it)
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

    void CreditoSimples(const RItemLista& it)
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

    void PisCofinsAdicao(RItemLista& it)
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
                        e.valoresPorNCM.RateiaPisCofinsImportacao(numero, ncm, it.Vlr_Total,
                                                                  adicoes[i].VAL_BASE_PIS_COFINS, pisCofins);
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
    void CustoMedio(RItemLista& it)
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
                const bool ipiTributado =
                    aplicacao.Parametros.Tributa_IPI_Pecas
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
            custo += (Le(itens, "VAL_ICMS_RETIDO") + Le(itens, "VALOR_ICMSRET_ARECOLHER")
                      + Le(itens, "VAL_FCP_ST_ARECOLHER"))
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

    void ColunasFinais(const RItemLista& it)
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
    void RetidoUnitario()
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
            && banco.Scalar("select coalesce(ENQUADRADO_NO_SIMPLES, 'N') from FAT_CLIENTE where CLIENTE = ?",
                            {n.CLIENTE})
                       .AsString()
                   == "S") {
            valor = 0;
            base = 0;
        }
        Poe(itens, "VAL_ICMS_RETIDO_UNITARIO_AUX", valor);
        Poe(itens, "BASE_ICMS_RETIDO_UNITARIO_AUX", base);
    }

    // --- Step 4: every item's cost is tested, and the first negative one is shown.
    bool ConfereCustoMedio()
    {
        if (m_primeiroCustoNegativo >= 0)
            return true;
        if (!r.geral.Clientes().BloqueiaCondicaoZerada(n.CONTATO)) {
            // The run goes on with such a cost counted as 0: a negative one is not stored.
            for (itens.First(); !itens.Eof(); itens.Next())
                for (const char* coluna : {"VAL_CUSTO_MEDIO", "VAL_CUSTO_MEDIO_SEM_ICMSRET"})
                    if (Le(itens, coluna) < 0) {
                        itens.Edit();
                        Poe(itens, coluna, 0);
                        itens.Post();
                    }
            return true;
        }
        return e.Bloqueia("mtError",
                          QString("A Nota Fiscal gerou custo médio negativo [%1].\r\nA operação não será "
                                  "efetuada.")
                              .arg(FormatFloat(u"###,##0.00", RoundHalfEven(m_primeiroCustoNegativo / 100, -2))));
    }

    /// Step 6's import-declaration check: the PIS/COFINS informed per addition against the calculated ones. False
    /// when refused; `conferidos` when accepted.
    bool ConfereImportacao(bool& conferidos)
    {
        if (e.valoresPorNCM.Linhas().empty() || o.poNCMsDaDI.empty()
            || !Impostos::InformouValoresPisCofins(o.poNCMsDaDI))
            return true;
        std::vector<Impostos::TItemImportado> importados;
        for (itens.First(); !itens.Eof(); itens.Next())
            importados.push_back({.ITEM_ESTOQUE = itens["ITEM_ESTOQUE"].AsInteger(),
                                  .BASE_PIS = Le(itens, "BASE_PIS"),
                                  .VAL_PIS = Le(itens, "VAL_PIS"),
                                  .BASE_COFINS = Le(itens, "BASE_COFINS"),
                                  .VAL_COFINS = Le(itens, "VAL_COFINS"),
                                  .VAL_CUSTO_MEDIO = Le(itens, "VAL_CUSTO_MEDIO")});
        const TMessageCallback mensagens([&](const IJsonNode& mensagem) -> IJsonNode {
            return o.cbPfMensagem ? o.cbPfMensagem->Execute(mensagem) : IJsonNode(false);
        });
        const bool aceito = Impostos::ConfereValoresPisCofinsImportacao(e.valoresPorNCM, o.poNCMsDaDI, mensagens,
                                                                        n.Tolerancia, importados);
        int i = 0;
        for (itens.First(); !itens.Eof(); itens.Next(), ++i) {
            const Impostos::TItemImportado& item = importados[i];
            itens.Edit();
            Poe(itens, "BASE_PIS", item.BASE_PIS);
            Poe(itens, "VAL_PIS", item.VAL_PIS);
            Poe(itens, "BASE_COFINS", item.BASE_COFINS);
            Poe(itens, "VAL_COFINS", item.VAL_COFINS);
            Poe(itens, "VAL_CUSTO_MEDIO", item.VAL_CUSTO_MEDIO);
            itens.Post();
        }
        if (!aceito) {
            o.pNotaEntradaErro = true;
            e.erro = "Os valores de PIS/COFINS da declaração de importação não foram aceitos.";
            return false;
        }
        conferidos = true;
        return true;
    }

    // --- Steps 6 to 8.
    void AplicaDiferencas(bool pisCofinsConferidos)
    {
        const auto diferenca = [](double informado, double soma) {
            return soma > 0 ? QELUtils::ArredondaDecimais(informado - soma, -2) : 0.0;
        };
        // A PIS/COFINS total that the note does not declare is no total to reconcile to: the items keep their own.
        const auto declarada = [&](const char* coluna, const char* itens) {
            return nota[coluna].IsNull() ? 0.0 : diferenca(Le(nota, coluna), SomaItens(itens));
        };
        std::vector<TDiferenca> diferencas{
            {"VAL_CREDITO_ICMS_SIMPLES_NAC",
             diferenca(Le(nota, "VAL_CREDITO_ICMS_SIMPLES_NAC"), m_somas.creditoSimples), 1, -1},
            {"VAL_DESP_ADUANEIRA", diferenca(Le(nota, "VAL_DESP_ADUANEIRA"), m_somas.despesas), 0, +1, true},
            {"VAL_SERVICO_COMANDER", diferenca(Le(nota, "VAL_SERVICO_COMANDER"), m_somas.servico), 0, +1},
            {"VAL_AFRMM", diferenca(Le(nota, "VAL_AFRMM"), m_somas.afrmm), 0, +1},
            {"IMPOSTO_IMPORTACAO", diferenca(Le(nota, "IMPOSTO_IMPORTACAO"), m_somas.importacao)},
            {"VAL_SUFRAMA", diferenca(Le(nota, "TOT_SUFRAMA"), m_somas.suframa)},
            {"BASE_ICMS_AUX_OUTROS", diferenca(Le(nota, "BASE_ICMS_AUX_OUTROS"), s.BaseICMSAuxOutros), 2},
            {"VALOR_ICMS_AUX_OUTROS", diferenca(Le(nota, "VALOR_ICMS_AUX_OUTROS"), s.ValorICMSAuxOutros), 2},
            {"BASE_ICMS", diferenca(Le(nota, "VAL_BASE_ICMS"), s.BaseICMS - m_somas.menosBaseICMS)},
            {"VAL_ICMS", diferenca(Le(nota, "VAL_ICMS"), s.ICMS - m_somas.menosICMS)},
            {"BASE_PIS", declarada("VAL_BASE_PIS", "BASE_PIS"), 1},
            {"VAL_PIS", declarada("VAL_PIS", "VAL_PIS"), 1, -1, true},
            {"BASE_COFINS", declarada("VAL_BASE_COFINS", "BASE_COFINS"), 1},
            {"VAL_COFINS", declarada("VAL_COFINS", "VAL_COFINS"), 1, -1, true},
        };
        if (pisCofinsConferidos)
            for (TDiferenca& d : diferencas)
                if (QString(d.coluna).contains("PIS") || QString(d.coluna).contains("COFINS"))
                    d.valor = 0;
        if (std::any_of(diferencas.begin(), diferencas.end(), [](const TDiferenca& d) { return d.valor != 0; }))
            for (itens.First(); !itens.Eof(); itens.Next())
                for (TDiferenca& d : diferencas) {
                    if (d.valor == 0)
                        continue;
                    const double coluna = Le(itens, d.coluna);
                    if ((d.qualifica == 1 && coluna == 0) || (d.qualifica == 2 && coluna <= 0))
                        continue;
                    itens.Edit();
                    Poe(itens, d.coluna, coluna + d.valor);
                    if (d.custo != 0 && !(d.custoSoNacional && importada))
                        Poe(itens, "VAL_CUSTO_MEDIO", Le(itens, "VAL_CUSTO_MEDIO") + d.custo * d.valor);
                    itens.Post();
                    d.valor = 0;
                }

        const double baseIPINota = n.VAL_BASE_IPI;
        const double difIPI = baseIPINota != 0 ? baseIPINota - m_somas.baseIPI : 0;
        if (difIPI != 0)
            for (itens.First(); !itens.Eof(); itens.Next())
                if (Le(itens, "VAL_IPI") != 0 && Le(itens, "VAL_BASE_IPI") > difIPI) {
                    itens.Edit();
                    Poe(itens, "VAL_BASE_IPI", Le(itens, "VAL_BASE_IPI") + difIPI);
                    itens.Post();
                    break;
                }
    }

    double SomaItens(const char* coluna)
    {
        double soma = 0;
        for (itens.First(); !itens.Eof(); itens.Next())
            soma += Le(itens, coluna);
        return soma;
    }

    // --- Step 9.
    void Totaliza()
    {
        static const char* const somas[] = {"BASE_PIS",
                                            "VAL_PIS",
                                            "BASE_COFINS",
                                            "VAL_COFINS",
                                            "VAL_BASE_MAJORACAO_COFINS",
                                            "VAL_MAJORACAO_COFINS",
                                            "VAL_BC_FCP",
                                            "VAL_ICMS_COMB_POBREZA",
                                            "VAL_ICMS_PARTIL_UF_REM",
                                            "VAL_ICMS_PARTIL_UF_DEST",
                                            "VAL_BCICMS_UF_DEST",
                                            "VAL_BCFCP_ST",
                                            "VAL_FCP_ST",
                                            "BASE_ICMS_ANTECIPADO",
                                            "VAL_ICMS_ANTECIPADO",
                                            "VAL_BC_FCP_OUTROS",
                                            "VAL_FCP_OUTROS",
                                            "BASE_PIS_FPF",
                                            "VAL_PIS_FPF",
                                            "BASE_COFINS_FPF",
                                            "VAL_COFINS_FPF",
                                            "VAL_BCFCP_ST_ARECOLHER",
                                            "VAL_FCP_ST_ARECOLHER",
                                            "BASEST_NAO_DESTACADO",
                                            "VALORST_NAO_DESTACADO",
                                            "VAL_CUSTO_MEDIO",
                                            "VAL_CUSTO_MEDIO_SEM_ICMSRET",
                                            "VAL_BASE_ICM_RETIDO",
                                            "VAL_ICMS_RETIDO",
                                            "BASE_ICMSRET_ARECOLHER",
                                            "VALOR_ICMSRET_ARECOLHER",
                                            "BASE_ICMS",
                                            "VAL_ICMS",
                                            "VAL_OUTROS",
                                            "BASE_ICMS_AUX_OUTROS",
                                            "VALOR_ICMS_AUX_OUTROS",
                                            "VAL_BASE_IPI"};
        QStringList colunas;
        for (const char* coluna : somas)
            colunas << QString("coalesce(sum(%1), 0)").arg(coluna);
        const TChaveNotaFiscal& c = n.Chave;
        Cursor soma = banco.Query("select " + colunas.join(", ")
                                      + " from FAT_MOVIMENTO_ITEM where EMPRESA = ? and REVENDA = ? and"
                                        " TIPO_TRANSACAO = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                                        " and CONTADOR = ?",
                                  {nota["EMPRESA"].AsInteger(), nota["REVENDA"].AsInteger(), c.TipoTransacao,
                                   c.NumeroNota, c.SerieNota, c.Contador});
        soma.Next();
        std::map<QString, double> t;
        for (int i = 0; i < int(std::size(somas)); ++i)
            t[somas[i]] = soma[i].AsFloat();

        nota.Edit();
        Poe(nota, "VAL_BASE_PIS", t["BASE_PIS"]);
        Poe(nota, "VAL_PIS", t["VAL_PIS"]);
        Poe(nota, "VAL_BASE_COFINS", t["BASE_COFINS"]);
        Poe(nota, "VAL_COFINS", t["VAL_COFINS"]);
        Poe(nota, "VAL_BASE_MAJORACAO_COFINS", t["VAL_BASE_MAJORACAO_COFINS"]);
        Poe(nota, "VAL_RETENCAO_PIS", m_retencaoPis);
        Poe(nota, "VAL_RETENCAO_COFINS", m_retencaoCofins);
        const bool naoGravado = s.ICMSNaoGravadoNaNota && !o.ImprimeNota && !o.UsarEstesVlrsICMSNormal;
        if (!naoGravado) {
            if (GravaICMSOperProp()) {
                Poe(nota, "BASE_ICMS_AUX_OUTROS", 0);
                Poe(nota, "VALOR_ICMS_AUX_OUTROS", 0);
                Poe(nota, "VAL_BASE_ICMS", t["BASE_ICMS"] + t["BASE_ICMS_AUX_OUTROS"]);
                Poe(nota, "VAL_ICMS", t["VAL_ICMS"] + t["VALOR_ICMS_AUX_OUTROS"]);
            } else if (m_creditoSimples || Le(nota, "VAL_CREDITO_ICMS_SIMPLES_NAC") > 0) {
                Poe(nota, "VAL_BASE_ICMS", t["BASE_ICMS"]);
                Poe(nota, "VAL_ICMS", t["VAL_ICMS"]);
                Poe(nota, "VAL_OUTROS_ICMS", t["VAL_OUTROS"]);
            }
        } else {
            Poe(nota, "BASE_ICMS_AUX_OUTROS", t["BASE_ICMS_AUX_OUTROS"]);
            Poe(nota, "VALOR_ICMS_AUX_OUTROS", t["VALOR_ICMS_AUX_OUTROS"]);
            Poe(nota, "VAL_BASE_ICMS", t["BASE_ICMS"]);
            Poe(nota, "VAL_ICMS", t["VAL_ICMS"]);
            Poe(nota, "VAL_OUTROS_ICMS", t["VAL_OUTROS"]);
        }
        static const std::pair<const char*, const char*> doQuery[] = {
            {"VAL_BC_FCP", "VAL_BC_FCP"},
            {"VAL_ICMS_COMB_POBREZA", "VAL_ICMS_COMB_POBREZA"},
            {"VAL_ICMS_PARTIL_UF_REM", "VAL_ICMS_PARTIL_UF_REM"},
            {"VAL_ICMS_PARTIL_UF_DEST", "VAL_ICMS_PARTIL_UF_DEST"},
            {"VAL_BCICMS_UF_DEST", "VAL_BCICMS_UF_DEST"},
            {"VAL_BCFCP_ST", "VAL_BCFCP_ST"},
            {"VAL_FCP_ST", "VAL_FCP_ST"},
            {"BASE_ICMS_ANTECIPADO", "BASE_ICMS_ANTECIPADO"},
            {"VAL_ICMS_ANTECIPADO", "VAL_ICMS_ANTECIPADO"},
            {"VAL_BC_FCP_OUTROS", "VAL_BC_FCP_OUTROS"},
            {"VAL_FCP_OUTROS", "VAL_FCP_OUTROS"},
            {"BASE_PIS_FPF", "BASE_PIS_FPF"},
            {"VAL_PIS_FPF", "VAL_PIS_FPF"},
            {"BASE_COFINS_FPF", "BASE_COFINS_FPF"},
            {"VAL_COFINS_FPF", "VAL_COFINS_FPF"},
            {"VAL_BCFCP_ST_ARECOLHER", "VAL_BCFCP_ST_ARECOLHER"},
            {"VAL_FCP_ST_ARECOLHER", "VAL_FCP_ST_ARECOLHER"},
            {"BASEST_NAO_DESTACADO", "BASEST_NAO_DESTACADO"},
            {"VALORST_NAO_DESTACADO", "VALORST_NAO_DESTACADO"},
            {"TOT_CUSTO_MEDIO", "VAL_CUSTO_MEDIO"},
            {"TOT_CUSTO_MEDIO_SEM_ICMSRET", "VAL_CUSTO_MEDIO_SEM_ICMSRET"},
            {"VAL_BASE_ICM_RETIDO", "VAL_BASE_ICM_RETIDO"},
            {"VAL_ICMS_RETIDO", "VAL_ICMS_RETIDO"},
            {"BASE_ICMSRET_ARECOLHER", "BASE_ICMSRET_ARECOLHER"},
            {"VALOR_ICMSRET_ARECOLHER", "VALOR_ICMSRET_ARECOLHER"},
        };
        for (const auto& [coluna, somaItens] : doQuery)
            Poe(nota, coluna, t[somaItens]);
        if (n.REGIME_ESPECIAL_ST)
            Poe(nota, "DESCONTO_ICMS_RETIDO", t["VAL_ICMS_RETIDO"]);

        double total = n.TOT_MERCADORIA + n.TOT_IPI + n.VAL_FRETE + n.VAL_SEGURO + n.VAL_EMBALAGEM
                       + n.VAL_ENCARGOS_FINANCEIROS - s.DescontoNota;
        if (n.SOMA_ICMS_RETIDO && !n.REGIME_ESPECIAL_ST)
            total += Le(nota, "VAL_ICMS_RETIDO");
        total += Le(nota, "VAL_FCP_ST");
        if (importada) {
            if (nota["SOMA_ICMS_NORMAL"].AsString() == "S")
                total += Le(nota, "VAL_ICMS") != 0 ? Le(nota, "VAL_ICMS") + Le(nota, "VAL_ICM_FRETE_SEGURO")
                                                   : Le(nota, "VALOR_ICMS_AUX_OUTROS");
            total += Le(nota, "VAL_PIS") + Le(nota, "VAL_COFINS");
            for (const char* coluna : {"VAL_DESP_ADUANEIRA", "VAL_AFRMM", "VAL_TXSISCOMEX"})
                if (Le(nota, coluna) > 0)
                    total += Le(nota, coluna);
            if (nota["SOMAR_II_TOTAL_NF"].AsString() == "S")
                total += Le(nota, "IMPOSTO_IMPORTACAO");
        }
        const double mva = Le(nota, "PCT_MVA_ICMSRET_PF");
        const double aliquotaPF = Le(nota, "PCT_ALIQICMS_ICMSRET_PF");
        if (mva > 0 && aliquotaPF > 0) {
            if (importada) {
                const double base = (1 + mva / 100) * total;
                Poe(nota, "BASE_ICMS_RETIDO_PF", base);
                Poe(nota, "VAL_ICMS_RETIDO_PF", base * aliquotaPF / 100);
            }
            r.datasets.RateioICMSRetidoPF(nota, itens, total);
        } else {
            Poe(nota, "BASE_ICMS_RETIDO_PF", 0);
            Poe(nota, "VAL_ICMS_RETIDO_PF", 0);
        }
        const bool somaPisCofins = nota["SOMA_PIS_COFINS"].AsString() == "S";
        if (somaPisCofins && Le(nota, "VAL_PIS_SUBST_TRIBUTARIA") + Le(nota, "VAL_COFINS_SUBST_TRIBUTA") > 0)
            r.datasets.RateioPisCofinsST(n.Chave.NumeroNota, n.Chave.SerieNota, n.Chave.TipoTransacao, n.Chave.Contador,
                                         n.TOT_MERCADORIA, Le(nota, "VAL_BASE_PIS_SUBTRIBUTA"),
                                         Le(nota, "VAL_PIS_SUBST_TRIBUTARIA"), Le(nota, "VAL_BASE_COFINS_SUBTRIBUTA"),
                                         Le(nota, "VAL_COFINS_SUBST_TRIBUTA"));
        double totalNota = total;
        if (Le(nota, "VAL_PESO_LIQUIDO") <= 0)
            totalNota += t["VAL_MAJORACAO_COFINS"];
        if (desoneradoNaNota)
            totalNota -= Le(nota, "VAL_ICMS_COMO_DESCONTO");
        if (somaPisCofins)
            totalNota += Le(nota, "VAL_PIS_SUBST_TRIBUTARIA") + Le(nota, "VAL_COFINS_SUBST_TRIBUTA");
        if (o.GravarDados) {
            totalNota += s.DescontoNota;
            if (desoneradoNaNota)
                totalNota += Le(nota, "VAL_ICMS_COMO_DESCONTO");
        }
        Poe(nota, "TOT_NOTA_FISCAL", Numero(totalNota));
        if (!(importada && n.VAL_BASE_IPI != 0))
            Poe(nota, "VAL_BASE_IPI", t["VAL_BASE_IPI"]);
        Poe(nota, "BASE_ICMSRET_ARESSARCIR", s.BaseICMSRetARessarcir);
        Poe(nota, "VALOR_ICMSRET_ARESSARCIR", s.ValorICMSRetARessarcir);
        nota.Post();
    }

    // --- Step 10.
    void DiferencialICMS()
    {
        if (nota["DIFERENCIAL_ICMS"].AsString() != "S")
            return;
        const double aliquota =
            TryParseFloat(tributos.Aliquotas().RetornaAliqICMSEstadual(n.UF_CLIENTE, importada ? 1 : 0)).value_or(0);
        double soma = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            itens.Edit();
            Poe(itens, "ALIQUOTA_DIFERENCA_ICMS", aliquota);
            const double diferenca = tributos.Aliquotas().CalculaDiferICMSReduzido(
                {.ValorItem = Le(itens, "VAL_TOTAL_NOTA_ITEM") - Le(itens, "VAL_DESCONTO"),
                 .AliqICMSInterItem = aliquota,
                 .AliqICMSDiferRev = o.AliqICMSDiferRev,
                 .VlrFSEE = Le(itens, "VAL_FRETE") + Le(itens, "VAL_SEGURO") + Le(itens, "VAL_EMBALAGEM")
                            + Le(itens, "VAL_ENCARGOS_FINANCEIROS"),
                 .ValICMSRetido = Le(itens, "VAL_ICMS_RETIDO"),
                 .DiferMGSP = nota["TIPO_DIFER_ICMS_MG_SP"].AsString() == "S"});
            Poe(itens, "DIFERENCA_ICMS_REDUZIDO", diferenca);
            itens.Post();
            soma += diferenca;
        }
        if (std::abs(soma) > 0.00001) {
            nota.Edit();
            Poe(nota, "DIFERENCA_ICMS_REDUZIDO", soma);
            nota.Post();
        }
    }

    Dataset& itens;
    bool m_creditoSimples = false;
    double m_retencaoPis = 0;
    double m_retencaoCofins = 0;
    /// The addition of the import declaration that the last item found.
    int m_adicao = 0;
    /// In cents; 0 while no item's cost is negative.
    double m_primeiroCustoNegativo = 0;
    struct
    {
        double despesas = 0, afrmm = 0, servico = 0, suframa = 0, importacao = 0, baseIPI = 0;
        double creditoSimples = 0, menosBaseICMS = 0, menosICMS = 0;
    } m_somas;
};

} // namespace

bool GravaItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    return TGravacao(estado, recursos).Grava();
}

bool RegistraNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    if (!estado.opcoes.GravarDados || estado.opcoes.ImprimeNota)
        return true;
    Dataset& nota = recursos.datasets.cdsNota();
    const QDateTime agora = recursos.geral.DataHoraBD(true, true);
    const TAplicacao& aplicacao = recursos.conexao.Contexto();
    const TNotaEntradaRegistro registro{
        .empresa = nota["EMPRESA"].AsInteger(),
        .revenda = nota["REVENDA"].AsInteger(),
        .tipoTransacao = nota["TIPO_TRANSACAO"].AsString(),
        .numeroNota = nota["NUMERO_NOTA_FISCAL"].AsFloat(),
        .serie = nota["SERIE_NOTA_FISCAL"].AsString(),
        .contador = nota["CONTADOR"].AsInteger(),
        .contato = nota["CONTATO"].AsInteger(),
        .fatOperacao = nota["FATOPERACAO"].AsInteger(),
        .dataHora = agora,
        .dataProcessamento = aplicacao.DataProcessamento.isValid() ? aplicacao.DataProcessamento : agora.date()};
    // Every message goes on to the caller's callback; the last one is the run's error.
    const TMessageCallback mensagens([&](const IJsonNode& mensagem) -> IJsonNode {
        estado.erro = mensagem.AsString().section(TMessageCallback::Separador.toString(), 1);
        return estado.opcoes.cbPfMensagem ? estado.opcoes.cbPfMensagem->Execute(mensagem) : IJsonNode(false);
    });
    const bool registrada = TransacionaNotaEntrada(
        recursos.conexao.Banco(), registro, nota["OPERACAO"].AsInteger(),
        [&](int empresa, int revenda, int operacao) {
            return recursos.geral.FormulariosNF().ExisteTituloFaturaFabricaAberto(empresa, revenda, operacao);
        },
        mensagens);
    if (!registrada)
        estado.opcoes.pNotaEntradaErro = true;
    return registrada;
}
