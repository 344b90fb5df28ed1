// The gathering of an inbound invoice's items: each item not yet consolidated is checked against its operation code,
// its stock item and its tax code, and becomes one `RItemLista`. The note is rejected at the first item that cannot
// be consolidated. Corrections written to item rows before that belong to the run's one transaction, so the
// rejection rolls them back with everything else.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/functions/taxes/aliquotas.h"
#include "services/functions/taxes/tributacao.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/rounding.h"

#include <cmath>

using namespace NotaEntrada;

namespace {

/// What a tax code says of an item, or nothing when the code has no row.
bool LeCodigoTributacao(Database& banco, int empresa, int codigo, const TParametrosNotaEntrada& nota,
                        const Dataset& linha, RItemLista& item, QString& substituicao, QString& bcRedIsenOut)
{
    Cursor codigoTributacao =
        banco.Query("select OPERACAO_FISCAL, BCRED_ISEN_OUT, BASE_ICM, SUBSTITUICAO, PCT_BASE_ICMS_RETIDO,"
                    " REDUZ_IPI_COM_BASEICMSTST from GER_CODIGO_TRIBUTACAO where EMPRESA = ?"
                    " and CODIGO_TRIBUTACAO = ? order by CODIGO_TRIBUTACAO",
                    {empresa, codigo});
    if (!codigoTributacao.Next())
        return false;
    item.CodTributacao = codigo;
    item.OperFiscal = codigoTributacao["OPERACAO_FISCAL"].AsString().toInt();
    item.Tributado = codigoTributacao["OPERACAO_FISCAL"].AsString() == u"1";
    if (item.Tributado)
        bcRedIsenOut = codigoTributacao["BCRED_ISEN_OUT"].AsString();
    if (nota.OrigemAliquota == u"T" || item.Tributado) {
        item.BaseICMS = codigoTributacao["BASE_ICM"].AsFloat();
        item.PctBaseICMSRetido = codigoTributacao["PCT_BASE_ICMS_RETIDO"].AsFloat();
    } else {
        item.BaseICMS = 100 - linha["PCT_BASE_REDUZIDA_XML"].AsFloat();
        item.PctBaseICMSRetido = linha["PCT_BASE_REDUZIDA_ST_XML"].AsFloat();
    }
    substituicao = codigoTributacao["SUBSTITUICAO"].AsString();
    item.Substituicao = substituicao == u"S";
    item.ReduzIPICom_BaseICMSTST = codigoTributacao["REDUZ_IPI_COM_BASEICMSTST"].AsString();
    return true;
}

/// `numerador` / `denominador`, 0 when the denominator is 0.
double Razao(double numerador, double denominador)
{
    return denominador == 0 ? 0 : numerador / denominador;
}

struct TaxaPisCofins
{
    double importado = 0;
    double aplicado = 0;
};

/// The PIS (or COFINS) rates of an item.
TaxaPisCofins TaxaDoItem(const TEstadoNotaEntrada& estado, double pctItem, double pctImporta, double pctRevenda,
                         double pctNCM, double baseNCM, double& basePct)
{
    const TOpcoesNotaEntrada& opcoes = estado.opcoes;
    const TParametrosNotaEntrada& nota = estado.nota;
    const bool devolucao = nota.SubtipoTransacao == u"D";
    if (pctItem > 0
        && !(!opcoes.UsarBasePisCofinsInformada && !nota.CONSIDERAR_PISCOFINS_XML && opcoes.PAjustarDiferencas))
        return {pctImporta, pctItem};
    if (pctImporta > 0 && (nota.NOTA_PRODUTO_IMPORTADO == u"S" || devolucao)) {
        const double taxa = devolucao ? pctItem : pctImporta;
        return {taxa, taxa};
    }
    TaxaPisCofins taxa{0, pctRevenda};
    if (!devolucao) {
        if (pctNCM > 0)
            taxa.aplicado = pctNCM;
        if (baseNCM > 0)
            basePct = baseNCM;
    }
    return taxa;
}

/// The PIS (or COFINS) on the item's share of the natural-person freight.
void PisCofinsFretePF(const TEstadoNotaEntrada& estado, const RItemLista& item, double basePct, double importado,
                      double taxa, double vlrBase, double& base, double& valor)
{
    const TParametrosNotaEntrada& nota = estado.nota;
    base = valor = 0;
    if (nota.VAL_FRETE_PF <= 0 || nota.CalculaPisCofins != u"S" || nota.CalculaPisCofinsFPF != u"S")
        return;
    const double cota = Razao(item.Vlr_Total, nota.TOT_MERCADORIA) * nota.VAL_FRETE_PF;
    if (nota.CONSIDERAR_PISCOFINS_XML) {
        if (vlrBase > 0) {
            base = QELUtils::ArredondaDecimais(cota * vlrBase / 100, -2);
            valor = QELUtils::ArredondaDecimais(taxa / 100 * base, -2);
        }
        return;
    }
    const double parte = importado > 0 ? importado : basePct;
    if (parte <= 0 && nota.RATEIO_PIS_COFINS_FPF_TUDO != u"S")
        return;
    base = QELUtils::ArredondaDecimais(parte > 0 ? cota * parte / 100 : cota, -2);
    if (nota.bPvExcluirICMSBasePisCofins)
        base -= QELUtils::ArredondaDecimais(item.Vlr_ICMS_FretePF.EmReais(), -2);
    valor = QELUtils::ArredondaDecimais(taxa / 100 * base, -2);
}

} // namespace

bool ReuneItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    const TOpcoesNotaEntrada& opcoes = estado.opcoes;
    TParametrosNotaEntrada& nota = estado.nota;
    TSomasNotaEntrada& somas = estado.somas;
    Database& banco = recursos.conexao.Banco();
    const TAplicacao& contexto = recursos.conexao.Contexto();
    const int e = contexto.Empresa;
    const int r = contexto.Revenda;
    const Impostos::TTributos& tributos = recursos.geral.Tributos();
    TNotasFiscais& notas = recursos.datasets;
    Dataset& cdsNota = notas.cdsNota();
    const bool devolucao = nota.SubtipoTransacao == u"D";
    // The caller's return-note flag says only how the note's discount is made: the sum of the items' discounts.
    // Every other rule of a return note (the informed ICMS of a code taxed by load, the informed PIS/COFINS, the
    // import rates) follows the transaction's return subkind, as the item taxes do.
    const bool notaDevolvida = opcoes.Nota_Devolvida;
    const bool temDI = !opcoes.poNCMsDaDI.empty();
    notas.AbreItens();
    Dataset& itens = notas.cdsItens();
    if (temDI)
        estado.valoresPorNCM.PreparaValorPorNCM(
            QString("%1/%2/%3").arg(nota.Chave.NumeroNota).arg(nota.Chave.SerieNota).arg(nota.Chave.Contador));
    for (itens.First(); !itens.Eof(); itens.Next())
        somas.Quantidades += itens["QUANTIDADE"].AsFloat();

    double maiorPct = 0;
    double maiorBasePisFPF = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (itens["CALCULADO"].AsString() == u"F")
            return estado.Bloqueia("mtError",
                                   "Atenção! Nota já possui itens consolidados. A totalização não será efetuada.");
        const bool semQuantidade = itens["QUANTIDADE"].AsFloat() == 0;
        const bool semValor = itens["VAL_TOTAL_NOTA_ITEM"].AsFloat() == 0;
        if (semQuantidade || semValor)
            return estado.Bloqueia("mtError", QString("[Erro 2435] Existem peças com %1 igual a zeros!")
                                                  .arg(semQuantidade && semValor ? "Quantidade e Valor"
                                                       : semQuantidade           ? "Quantidade"
                                                                                 : "Valor"));
        const double valorItem = itens["VAL_TOTAL_NOTA_ITEM"].AsFloat();
        if (itens["INDTOT"].AsInteger() == 1) {
            double mercadoria = valorItem;
            for (const char* deducao :
                 {"VAL_DESCONTO_IRRF", "VAL_PIS_SUBTRIBUTARIA", "VAL_COFINS_SUBST_TRIBUTARIA", "VAL_CSLL"}) {
                if (itens[deducao].AsFloat() > 0.001)
                    mercadoria -= itens[deducao].AsFloat();
            }
            somas.TotalMercadoriaItens += mercadoria;
            somas.TotalIPIItens += itens["VAL_IPI"].AsFloat();
        }
        if (itens["CODFISCAL_OPERACAO"].AsInteger() < 1)
            return estado.Bloqueia("mtError", "Item da Nota sem Código Fiscal da Operação.");

        RItemLista item;

        // Operation code.
        Cursor cfop = banco.Query("select ALIQUOTA_ICMS, ARREDONDA_ICMS, SOMA_ICMS_RETIDO, ICMS_RETIDO,"
                                  " CALCULAICMS_NAOGRAVA_NANF, CALCULAR_ICMS_ST_BRUTO, ICMS_RETIDO_SUBST,"
                                  " CALC_ICMS_DIFER_NT201305, ALIQ_DIFERIMENTO_ICMS, ANTECIPACAO,"
                                  " GRAVAR_ICMS_OPER_PROP, PCT_FECOP, CALCULA_ICMS_ANTECIPADO,"
                                  " CALC_BC_ICMS_CARGATRIB, CALCULA_ST_CARGATRIB from FAT_CODFISCAL_OPERACAO"
                                  " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ?",
                                  {e, r, itens["CODFISCAL_OPERACAO"].Get()});
        cfop.Next();
        const double aliquotaDaOrigem =
            nota.OrigemAliquota == u"T" ? cfop["ALIQUOTA_ICMS"].AsFloat() : itens["ALIQUOTA_ICMS"].AsFloat();
        if (nota.CONSIDERA_ICMS_ST_XML) {
            const double auxOutros = itens["ALIQ_ICMS_AUX_OUTROS"].AsFloat();
            item.AliqICMS = auxOutros > 0 ? auxOutros : aliquotaDaOrigem;
            item.AliqICMSDiferimento = itens["ALIQUOTA_DIFERENCA_ICMS"].AsFloat();
        } else {
            item.AliqICMS = aliquotaDaOrigem;
            item.AliqICMSDiferimento =
                Sim(cfop["CALC_ICMS_DIFER_NT201305"]) ? cfop["ALIQ_DIFERIMENTO_ICMS"].AsFloat() : 0;
        }
        item.ArredICMS = Sim(cfop["ARREDONDA_ICMS"]) ? "S" : "N";
        item.SomaICMSRet = Sim(cfop["SOMA_ICMS_RETIDO"]);
        item.PctICMSRet = cfop["ICMS_RETIDO"].AsFloat();
        const double fecopItem = itens["ALIQ_ICMS_COMB_POBRE"].AsFloat();
        item.AliqICMSCombPobre = fecopItem > 0 ? fecopItem : cfop["PCT_FECOP"].AsFloat();
        item.CalculaICMSNaogravaNaNF = Sim(cfop["CALCULAICMS_NAOGRAVA_NANF"]);
        item.CalcularICMSSTBruto = Sim(cfop["CALCULAR_ICMS_ST_BRUTO"]);
        item.GravarICMSOperProp = Sim(cfop["GRAVAR_ICMS_OPER_PROP"]);
        item.CalcBCICMSCargaTrib = Sim(cfop["CALC_BC_ICMS_CARGATRIB"]);
        item.CalculaSTCargaTrib = Sim(cfop["CALCULA_ST_CARGATRIB"]);
        item.ICMSRet_por_Subst = Sim(cfop["ICMS_RETIDO_SUBST"]) || Sim(cfop["ANTECIPACAO"]);
        const Value antecipadoItem = itens["CALCULA_ICMS_ANTECIPADO"].Get();
        if (Sim(antecipadoItem) || (antecipadoItem.IsNull() && Sim(cfop["CALCULA_ICMS_ANTECIPADO"]))) {
            item.Calcula_icms_antecipado = "S";
            const double origem = cfop["ALIQUOTA_ICMS"].AsFloat();
            const double interna = cfop["ICMS_RETIDO"].AsFloat();
            if (origem > 0 && interna > 0) {
                item.Aliq_icms_antecipado_nf_origem = origem;
                item.Aliq_icms_antecipado_interna = interna;
            }
        }

        // Stock item.
        const int itemDaNota = itens["ITEM_ESTOQUE"].AsInteger();
        int itemEstoque = itemDaNota;
        Cursor relacao = banco.Query("select PIR.ITEM_ESTOQUE, PIR.ITEM_PUBLICO, PIE.ITEM_ESTOQUE_PUB,"
                                     " PIE.BLOQUEAR_COMPRA from PEC_ITEM_RELACAO PIR, PEC_ITEM_ESTOQUE PIE"
                                     " where PIR.EMPRESA = ? and PIR.ITEM_PUBLICO = ? and PIE.EMPRESA = ?"
                                     " and PIE.ITEM_ESTOQUE = PIR.ITEM_ESTOQUE",
                                     {e, itemDaNota, e});
        if (relacao.Next()) {
            itemEstoque = relacao["ITEM_ESTOQUE"].AsInteger();
            const QString publico = relacao["ITEM_ESTOQUE_PUB"].AsString();
            if (Sim(relacao["BLOQUEAR_COMPRA"]))
                return estado.Bloqueia("mtError", "O item [" + publico
                                                      + "] não pode ser movimentado, pois encontra-se em processo de "
                                                        "Bloqueio para Entrada. \r\n\r\nConforme marcação do parâmetro "
                                                        "em: [Peças - Cadastros - Itens - Aba Manutenção] o campo "
                                                        "[Bloqueado para Entrada]");
            if (nota.BloqueiaItensInventariados) {
                Cursor inventario =
                    banco.Query("select ITEM_ESTOQUE from PEC_ITEM_INVENTARIO where EMPRESA = ? and REVENDA = ?"
                                " and ITEM_ESTOQUE = ? and SITUACAO not in ('X', 'F')"
                                " union select ITEM_ESTOQUE from PEC_ITEM_INVENTARIO where EMPRESA = ?"
                                " and REVENDA = ? and ITEM_ESTOQUE = ? and (SITUACAO = 'F' and QTDE_AJUSTE <> 0)",
                                {e, r, itemEstoque, e, r, itemEstoque});
                if (inventario.Next())
                    return estado.Bloqueia(
                        "mtError", "O item [" + publico
                                       + "] não pode ser movimentado, pois encontra-se em processo de inventário no "
                                         "momento. \r\n\r\nConforme marcação do parâmetro em: [Peças - Parâmetros - "
                                         "Aba Peças] o campo [Bloquear a utilização de itens que estão com processo "
                                         "de inventário em andamento.]");
            }
            if (itemEstoque != relacao["ITEM_PUBLICO"].AsInteger()) {
                itens.Edit();
                itens["ITEM_ESTOQUE"].Set(itemEstoque);
                itens.Post();
            }
        }

        // Item master, through the stock item found above as the public code.
        Cursor mestre = banco.Query("select IE.ITEM_ESTOQUE, IE.CODIGO_TRIBUTACAO_E, IE.BASE_PIS, IE.BASE_COFINS,"
                                    " IE.PCT_PIS_IMPORTA, IE.PCT_COFINS_IMPORTA, IE.POSICAO_FISCAL,"
                                    " IE.ITEM_ESTOQUE_PUB from PEC_ITEM_RELACAO TBR, PEC_ITEM_ESTOQUE IE"
                                    " where TBR.EMPRESA = ? and TBR.ITEM_PUBLICO = ? and TBR.EMPRESA = IE.EMPRESA"
                                    " and TBR.ITEM_ESTOQUE = IE.ITEM_ESTOQUE",
                                    {e, itemEstoque});
        mestre.Next();
        const int codigoTributacaoE = mestre["CODIGO_TRIBUTACAO_E"].AsInteger();
        int codigo = itens["CODTRIBUTACAO_ITEM"].IsNull() ? tributos.Tributacao().RetornaCodTributacao(
                         e, r, nota.Chave.TipoTransacao, codigoTributacaoE, 0, "", 0)
                                                          : itens["CODTRIBUTACAO_ITEM"].AsInteger();
        const bool semPisCofins = nota.CalculaPisCofins == u"N";
        item.BasePIS = semPisCofins ? 0 : mestre["BASE_PIS"].AsFloat();
        item.BaseCOFINS = semPisCofins ? 0 : mestre["BASE_COFINS"].AsFloat();
        const double pisImporta = mestre["PCT_PIS_IMPORTA"].AsFloat();
        const double cofinsImporta = mestre["PCT_COFINS_IMPORTA"].AsFloat();
        item.PosicaoFiscal = mestre["POSICAO_FISCAL"].AsString().trimmed().left(8);
        if (temDI)
            estado.valoresPorNCM.AcumulaValorPorNCM(itens["NFE_NUMERO_ADICAO"].AsInteger(),
                                                    itens["ITEM_ESTOQUE"].AsInteger(), item.PosicaoFiscal, valorItem,
                                                    pisImporta, cofinsImporta, item.BasePIS);

        // Tax code; a reduced base outside substitution takes the dealership's reduced-base code.
        QString substituicao;
        if (!LeCodigoTributacao(banco, e, codigo, nota, itens, item, substituicao, nota.BCRedIsenOut))
            return estado.Bloqueia("mtError", "Erro Código Tributação!");
        if (nota.BaseCalculoReduzida == u"S" && substituicao == u"N") {
            codigo = nota.CodTributBCRed;
            if (!LeCodigoTributacao(banco, e, codigo, nota, itens, item, substituicao, nota.BCRedIsenOut))
                return estado.Bloqueia("mtError", "Erro Código Tributação!");
        }
        if (notaDevolvida)
            somas.DescontosItensDevolucao += itens["VAL_DESCONTO"].AsFloat();

        // The record.
        const auto coluna = [&itens](const char* nome) { return itens[nome].AsFloat(); };
        item.CodigoItem = itemEstoque;
        item.OrdemItem = itens["ORDEM"].AsInteger();
        item.CodigoItemAtual = mestre["ITEM_ESTOQUE"].AsInteger();
        item.ValICMSCombPobreza = coluna("VAL_ICMS_COMB_POBREZA");
        item.ValBCFCP = coluna("VAL_BC_FCP");
        item.Val_BCFCPST = coluna("VAL_BCFCP_ST");
        item.Aliq_FCPST = coluna("ALIQ_FCP_ST");
        item.Vlr_FCPST = coluna("VAL_FCP_ST");
        item.Val_BCFCP_OUTROS = coluna("VAL_BC_FCP_OUTROS");
        item.Val_FCP_OUTROS = coluna("VAL_FCP_OUTROS");
        item.Val_BCFCPSTARECOLHER = coluna("VAL_BCFCP_ST_ARECOLHER");
        item.Vlr_FCPSTARECOLHER = coluna("VAL_FCP_ST_ARECOLHER");
        item.ALIQ_FCPSTARECOLHER = coluna("ALIQ_FCP_ST_ARECOLHER");
        item.Base_icms_antecipado = coluna("BASE_ICMS_ANTECIPADO");
        item.Val_icms_antecipado = coluna("VAL_ICMS_ANTECIPADO");
        item.Imposto_importacao = coluna("IMPOSTO_IMPORTACAO");
        item.Val_peso_liquido = coluna("VAL_PESO_LIQUIDO");
        item.Val_txsiscomex = coluna("VAL_TXSISCOMEX");
        item.Val_desp_aduaneira = coluna("VAL_DESP_ADUANEIRA");
        item.Val_afrmm = coluna("VAL_AFRMM");
        item.Val_majoracao_cofins = coluna("VAL_MAJORACAO_COFINS");
        item.PctDesc = coluna("PER_DESCONTO");
        item.Vlr_IPI = coluna("VAL_IPI");
        item.Qtde = coluna("QUANTIDADE");
        // In cents from here on; the first apportionment run completes it.
        item.Vlr_Desc = Centavos::DeReais(coluna("VAL_DESCONTO"));
        item.Base_ICMS_Aux_Outros = coluna("BASE_ICMS_AUX_OUTROS");
        item.Aliq_ICMS_Aux_Outros = coluna("ALIQ_ICMS_AUX_OUTROS");
        item.Valor_ICMS_Aux_Outros = coluna("VALOR_ICMS_AUX_OUTROS");
        item.VlrBase_ICMS_Aux_Outros = coluna("BASE_ICMS_AUX_OUTROS");
        item.Val_Credito_ICMS_Simples_Nac = coluna("VAL_CREDITO_ICMS_SIMPLES_NAC");
        item.Vlr_Total = valorItem;
        item.Vlr_ICMS_RT_IMPORTADO_NFE = coluna("VAL_ICMS_RETIDO");
        item.Vlr_Base_ICMS_RT_IMPORTADO_NFE = coluna("VAL_BASE_ICM_RETIDO");
        item.CodigoPublico = mestre["ITEM_ESTOQUE_PUB"].AsString();
        item.ValDiferICMSReduzFSEE = coluna("DIFER_ICMS_REDUZ_FSEE");
        item.ValICMSDiferidoFSEE = coluna("VAL_ICMS_DIFERIDO_FSEE");
        item.Vlr_Base_PIS = coluna("BASE_PIS");
        item.Vlr_Base_COFINS = coluna("BASE_COFINS");
        if (nota.CONSIDERA_ICMS_ST_XML || !opcoes.PAjustarDiferencas || (item.CalcBCICMSCargaTrib && devolucao)) {
            item.Vlr_Base_ICMS = coluna("BASE_ICMS");
            item.Vlr_ICMS_Lido = coluna("VAL_ICMS");
            item.Vlr_ICMSDiferido = coluna("VAL_ICMS_DIFERIDO");
        }
        if (nota.CONSIDERA_ICMS_ST_XML || !opcoes.PAjustarDiferencas) {
            item.Vlr_ICMS_Desonerado = coluna("VAL_ICMS_COMO_DESCONTO");
            item.Vlr_Base_ICMS_RT = coluna("VAL_BASE_ICM_RETIDO");
            item.Vlr_ICMS_RT = coluna("VAL_ICMS_RETIDO");
            item.Aliq_ICMS_RT = coluna("ALIQ_ICMS_RETIDO");
        }
        if (nota.SomenteValoresXml || devolucao) {
            item.Vlr_PIS_Lido = coluna("VAL_PIS");
            item.Vlr_COFINS_Lido = coluna("VAL_COFINS");
        }
        const double margem = coluna("PCT_MARGEM_LUCRO_ITEM");
        item.PctMargemLucroItem = margem > 0 ? margem : opcoes.Margem_Lucro;

        notas.AbreMovtoImpostos(item.OrdemItem);
        Dataset& impostos = notas.cdsMovtoImpostos();
        if (!impostos.IsEmpty()) {
            for (const TCampoReforma& campo : CamposReforma)
                item.*campo.Membro = impostos[campo.ColunaImpostos].AsFloat();
        }

        if (!opcoes.UsarEsteVlrFreteRateio) {
            item.Vlr_Frete = Centavos::DeReais(coluna("VAL_FRETE"));
            item.Vlr_Seguro = Centavos::DeReais(coluna("VAL_SEGURO"));
            item.Vlr_Embalagem = Centavos::DeReais(coluna("VAL_EMBALAGEM"));
            item.Vlr_Encargos = Centavos::DeReais(coluna("VAL_ENCARGOS_FINANCEIROS"));
        }
        if (item.CalcularICMSSTBruto)
            somas.ICMSSTBruto = "S";
        if (item.GravarICMSOperProp)
            somas.GravaICMSOperProp = true;

        // PIS/COFINS rates.
        if (nota.CalculaPisCofins != u"N") {
            Impostos::TPisCofinsNCM porNCM;
            tributos.Aliquotas().RetornaPctPisPctCofins({.Empresa = e,
                                                         .Revenda = r,
                                                         .UF = nota.UF_CLIENTE,
                                                         .TipoTransacao = nota.Chave.TipoTransacao,
                                                         .Cliente = nota.CLIENTE,
                                                         .Tributacao = codigoTributacaoE,
                                                         .TipoItem = "P",
                                                         .NCM = item.PosicaoFiscal},
                                                        porNCM);
            const TaxaPisCofins pis = TaxaDoItem(estado, coluna("PCT_PIS"), pisImporta, nota.PctPisRevenda,
                                                 porNCM.PctPIS, porNCM.PctBasePIS, item.BasePIS);
            const TaxaPisCofins cofins = TaxaDoItem(estado, coluna("PCT_COFINS"), cofinsImporta, nota.PctCofinsRevenda,
                                                    porNCM.PctCOFINS, porNCM.PctBaseCOFINS, item.BaseCOFINS);
            item.dLcPisImportado = pis.importado;
            item.PctPISItem = pis.aplicado;
            item.dLcCofinsImportado = cofins.importado;
            item.PctCOFINSItem = cofins.aplicado;
        } else if (nota.LucroPresumido) {
            item.Vlr_Base_PIS = item.Vlr_Base_COFINS = 0;
        }

        // Natural-person freight.
        item.TemICMSRetARecolher = Sim(itens["TEM_ICMSRET_ARECOLHER"].Get()) || item.CalculaSTCargaTrib;
        item.SomaICMSRetTotalNota = Sim(itens["SOMA_ICMSRET_TOTALNOTA"].Get()) ? "S" : "N";
        const double liquido = nota.TOT_MERCADORIA - nota.VALDESCONTO;
        item.Pct_Item = std::abs(liquido) <= 0.000001 ? 0 : (item.Vlr_Total - item.Vlr_Desc.EmReais()) / liquido;
        item.Vlr_FretePF = Centavos::DeCentavos(RoundHalfAway(nota.VAL_FRETE_PF * item.Pct_Item * 100, 0));
        item.Vlr_ICMS_FretePF = Centavos::DeCentavos(std::trunc(nota.VAL_ICMS_FRETE_PF * item.Pct_Item * 100));
        if (nota.CalculaPisCofins != u"N") {
            PisCofinsFretePF(estado, item, item.BasePIS, item.dLcPisImportado, item.PctPISItem, item.Vlr_Base_PIS,
                             item.Base_PIS_FPF, item.VAL_PIS_FPF);
            PisCofinsFretePF(estado, item, item.BaseCOFINS, item.dLcCofinsImportado, item.PctCOFINSItem,
                             item.Vlr_Base_COFINS, item.Base_COFINS_FPF, item.VAL_COFINS_FPF);
        } else if (nota.LucroPresumido) {
            item.Base_PIS_FPF = item.Base_COFINS_FPF = 0;
        }

        // The sums and the designated items.
        const int posicao = int(estado.itens.size());
        if (item.ICMSRet_por_Subst && opcoes.UsarEstesVlrsICMSRet
            && (!item.TemICMSRetARecolher || item.Vlr_Base_ICMS_RT_IMPORTADO_NFE != 0))
            somas.ValorRetido += item.Vlr_Total;
        if (item.Vlr_IPI != 0)
            somas.ValorComIPI += item.Vlr_Total;
        if (item.OperFiscal == 1
            && (nota.VAL_CREDITO_ICMS_SIMPLES_NAC > 0 || opcoes.UsarEstesVlrsICMSNormal
                || opcoes.UsarEstesVlrsICMSOutros))
            somas.ValorTributado += item.Vlr_Total;
        if ((item.TemICMSRetARecolher && item.Vlr_Base_ICMS_RT_IMPORTADO_NFE == 0) || opcoes.UsarEstesVlrsICMSRetRecol)
            somas.ValorRetidoARecolher += item.Vlr_Total;
        somas.FretePF += item.Vlr_FretePF;
        somas.ICMSFretePF += item.Vlr_ICMS_FretePF;
        somas.BasePisFPF += item.Base_PIS_FPF;
        if (somas.MaiorPctItem < 0 || item.Pct_Item > maiorPct) {
            somas.MaiorPctItem = posicao;
            maiorPct = item.Pct_Item;
        }
        if (somas.MaiorBasePisFPF < 0 || item.Base_PIS_FPF > maiorBasePisFPF) {
            somas.MaiorBasePisFPF = posicao;
            maiorBasePisFPF = item.Base_PIS_FPF;
        }
        estado.itens.push_back(std::move(item));
        if (opcoes.GravarDados)
            notas.CalculaRebateItem();
    }

    // The gathered totals against the note.
    if (opcoes.ImprimeNota) {
        cdsNota.Edit();
        cdsNota["TOT_IPI"].Set(somas.TotalIPIItens);
        cdsNota["TOT_MERCADORIA"].Set(somas.TotalMercadoriaItens);
        cdsNota.Post();
        nota.TOT_IPI = somas.TotalIPIItens;
        nota.TOT_MERCADORIA = somas.TotalMercadoriaItens;
    } else if (opcoes.PAjustarDiferencas) {
        const auto valor = [](double v) { return FormatFloat(u"###,###,##0.00", v); };
        if (std::abs(somas.TotalMercadoriaItens - nota.TOT_MERCADORIA) > 0.009)
            return estado.Bloqueia("mtError", QString("Atenção! Total de Mercadorias Informado: [%1].\r\nTotal de "
                                                      "Mercadorias Calculado: [%2].\r\nConsolidação não será "
                                                      "executada!")
                                                  .arg(valor(nota.TOT_MERCADORIA), valor(somas.TotalMercadoriaItens)));
        if (nota.CALCULAR_IPI && std::abs(somas.TotalIPIItens - nota.TOT_IPI) > 0.009)
            return estado.Bloqueia("mtError", QString("Atenção! Total de IPI Informado: [%1].\r\nTotal de IPI "
                                                      "Calculado: [%2].\r\nConsolidação não será executada!")
                                                  .arg(valor(nota.TOT_IPI), valor(somas.TotalIPIItens)));
    }
    if (notaDevolvida) {
        if (somas.DescontosItensDevolucao == 0)
            somas.DescontosItensDevolucao = nota.VALDESCONTO;
        somas.DescontoNota = somas.DescontosItensDevolucao;
    }
    if (opcoes.PAjustarDiferencas && !opcoes.ImprimeNota && nota.TOT_QUANTIDADES > 0.01
        && RoundHalfAway(nota.TOT_QUANTIDADES, -2) != RoundHalfAway(somas.Quantidades, -2)) {
        const auto quantidade = [](double v) { return FormatFloat(u"###,##0", v); };
        return estado.Bloqueia("mtError", QString("Foram informadas [%1] quantidades e totalizadas [%2]!\r\n"
                                                  "Consolidação não será executada!")
                                              .arg(quantidade(nota.TOT_QUANTIDADES), quantidade(somas.Quantidades)));
    }
    return true;
}
