#include "services/functions/parts/linha_pecas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/functions/funcoes_gerais.h"
#include "services/functions/parts/pecas_os.h"
#include "services/functions/parts/revenda_precos.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "suite/geral01.h"
#include "utils/rounding.h"

#include <cmath>

namespace {

void Grava(Dataset& linha, const QString& campo, const Value& valor)
{
    if (Field* f = linha.FindField(campo))
        f->Set(valor);
}

/// A unit figure of the stock; 0 when the total or the quantity is not positive.
double Unitario(const Value& total, const Value& quantidade)
{
    const double t = total.AsFloat();
    const double q = quantidade.AsFloat();
    return t > 0 && q > 0 ? QELUtils::ArredondaDecimais(t / q, -2) : 0;
}

} // namespace

TLinhaPecas::TLinhaPecas(TdmGeralServer& geral, const TPecasOS& pecasOS)
    : m_geral(geral), m_conexao(geral.Conexao()), m_pecasOS(pecasOS)
{}

void TLinhaPecas::InsereSelecao(const TdmFuncoesGeraisServer& funcoes, Dataset& selecao, const Dataset& selecionados,
                                const TCamposSelecionado& campos, const TImpostosSelecao& impostos) const
{
    const TAplicacao& app = m_conexao.Contexto();
    const bool quatroCasas = (app.DadosRevenda.TipoMarca == u"P" || funcoes.Utiliza4DecimaisPecas())
                             && app.Execucao.UltimoMenuChamado == 81000;
    const auto opcional = [&](const Row& r, const char* campo) {
        return selecionados.FindField(campo) ? r[campo] : Value();
    };
    for (const Row& r : selecionados.Rows()) {
        TItemSelecao item{.Ordem = campos.Ordem.isEmpty() ? 0 : r[campos.Ordem].AsInteger(),
                          .Quantidade = 1,
                          .ValFrete = opcional(r, "VAL_FRETE").AsFloat(),
                          .OrdemCompraCliente = opcional(r, "ORDEM_COMPRA_CLIENTE").AsString(),
                          .CodItemPedidoCompra = opcional(r, "COD_ITEM_PEDIDO_COMPRA").AsString()};
        if (!campos.Codigo.isEmpty()) {
            item.ItemEstoque = r[campos.Codigo].AsInteger();
            if (!campos.Quantidade.isEmpty()) {
                item.Quantidade = r[campos.Quantidade].AsFloat();
                if (!campos.Preco.isEmpty())
                    item.Valor = r[quatroCasas ? campos.Preco4Casas : campos.Preco].AsFloat();
                if (!campos.Preco.isEmpty() && !campos.Desconto.isEmpty()) {
                    const double desconto = r[campos.Desconto].AsFloat();
                    if (std::abs(desconto) > 0.005) {
                        if (item.Quantidade == 0)
                            throw Error(QString("A peça %1 tem desconto sem quantidade.").arg(item.ItemEstoque));
                        item.Desconto = desconto / item.Quantidade;
                    }
                    item.PctDesconto = campos.PerDesconto.isEmpty() ? 0 : r[campos.PerDesconto].AsFloat();
                }
            }
        }
        InsereItemSelecao(item, selecao, impostos);
    }
}

double TLinhaPecas::RetornaPrecoPublico(const QString& valorizacao, bool usaPrecoMarkUp, int codItem) const
{
    Cursor c = ConsultaComPrecos(m_conexao,
                                 "select PRECO_GARANTIA, PRECO_CUSTO, PRECO_MARKUP, PRECO_PUBLICO_ATUAL"
                                 " from PEC_ITEM_ESTOQUE where EMPRESA = ? and ITEM_ESTOQUE = ?",
                                 {m_conexao.Contexto().Empresa, codItem});
    if (!c.Next())
        return 0;
    if (valorizacao == u"G")
        return c["PRECO_GARANTIA"].AsFloat();
    if (valorizacao == u"M" || valorizacao == u"R")
        return c["PRECO_CUSTO"].AsFloat();
    if (usaPrecoMarkUp && c["PRECO_MARKUP"].AsFloat() > 0)
        return c["PRECO_MARKUP"].AsFloat();
    return c["PRECO_PUBLICO_ATUAL"].AsFloat();
}

double TLinhaPecas::BuscaPercMargemLucro(int empresa, int revenda, int cliente, int codTributacao,
                                         const QString& tipoTransacao, const QString& uf, const QString& ncm,
                                         const QString& itemOriginal) const
{
    Cursor cli = m_conexao.Consulta("select UF_ENTREGA, coalesce(CATEGORIA, 0) CATEGORIA from FAT_CLIENTE"
                                    " where CLIENTE = ?",
                                    {cliente});
    double margem = 0;
    int categoria = 0;
    QString destino;
    if (cli.Next()) {
        destino = cli["UF_ENTREGA"].AsString().trimmed();
        if (destino.isEmpty())
            destino = uf;
        categoria = cli["CATEGORIA"].AsInteger();
        margem = m_conexao
                     .Escalar("select max(PCT_MARGEM_LUCRO_CFOP) from FAT_REF_CODIGO_FISCAL"
                              " where EMPRESA = ? and REVENDA = ? and CATEGORIA = ? and CODIGO_TRIBUTACAO = ?"
                              " and TIPO_TRANSACAO = ? and UF = ?",
                              {empresa, revenda, categoria, codTributacao, tipoTransacao, destino})
                     .AsFloat();
    }
    if (ncm.isEmpty())
        return margem;
    const std::optional<int> numero = NCMNumerico(ncm);
    Cursor regra = m_conexao.Consulta(
        "select PCT_MARGEM_LUCRO_NCM, PCT_MARGEM_LUCRO_NCM_PARALELO from FAT_REF_NCM_COD_TRIB"
        " where EMPRESA = ? and REVENDA = ? and ? between NCM_INICIAL and NCM_FINAL and TIPO_TRANSACAO = ?"
        " and UF = ? and CATEGORIA = ? and COD_TRIBUTACAO_ORI = ?",
        {empresa, revenda, numero, tipoTransacao, destino, categoria, codTributacao});
    if (regra.Next()) {
        if (regra["PCT_MARGEM_LUCRO_NCM"].AsFloat() > 0)
            margem = regra["PCT_MARGEM_LUCRO_NCM"].AsFloat();
        if (itemOriginal != u"S" && regra["PCT_MARGEM_LUCRO_NCM_PARALELO"].AsFloat() > 0)
            margem = regra["PCT_MARGEM_LUCRO_NCM_PARALELO"].AsFloat();
        return margem;
    }
    const double doEstado = m_conexao
                                .Escalar("select PCT_MARGEM_LUCRO_NCM from FAT_IMPOSTO_NCM_NBS"
                                         " where UF = ? and TABELA_NCM_NBS = 0 and CODIGO_NCM_NBS = ?",
                                         {destino, ncm})
                                .AsFloat();
    return doEstado > 0 ? doEstado : margem;
}

void TLinhaPecas::InsereItemSelecao(const TItemSelecao& item, Dataset& selecao, const TImpostosSelecao& imp) const
{
    const TAplicacao& app = m_conexao.Contexto();
    const Impostos::TTributos& tributos = m_geral.Tributos();
    const QString tipoPessoa = imp.Fisjur.left(1);
    const int indTot = imp.Fisjur.size() >= 3 && imp.Fisjur.at(2).isDigit() ? imp.Fisjur.at(2).digitValue() : 1;

    Cursor p = ConsultaComPrecos(
        m_conexao,
        "select PIE.ITEM_ESTOQUE_PUB, PIE.ALIQUOTA_IPI, PIE.IPI_VENDA, PIE.PRECO_PUBLICO_ATUAL,"
        " PIE.CODIGO_TRIBUTACAO_S, PIE.CODIGO_TRIBUTACAO_BONIF, PIE.DES_ITEM_ESTOQUE, PIE.CATEGORIA,"
        " PIE.LOTE_ECONOMICO, PIE.FORNECEDOR, PIE.POSICAO_FISCAL, PIE.ITEM_DE_FABRICA, PIE.PCT_PIS_IMPORTA,"
        " PIR.BASE_ICMS_RETIDO, PIR.QTD_CONTABIL, PIR.VAL_ESTOQUE_SEM_ICMSRET, PIR.PCT_MARGEM_LUCRO MARGEM_REVENDA,"
        " PIR.QTD_PERTENCE_TERCEIROS, PIR.LOCACAO_ZONA, PIR.LOCACAO_RUA, PIR.LOCACAO_ESTANTE,"
        " PIR.LOCACAO_PRATELEIRA, PIR.LOCACAO_NUMERO, PC.PCT_MARGEM_LUCRO MARGEM_CATEGORIA"
        " from PEC_ITEM_ESTOQUE PIE"
        " left join PEC_ITEM_REVENDA PIR on PIR.EMPRESA = PIE.EMPRESA and PIR.REVENDA = ?"
        " and PIR.ITEM_ESTOQUE = PIE.ITEM_ESTOQUE"
        " left join PEC_CATEGORIA PC on PC.EMPRESA = PIE.EMPRESA and PC.CATEGORIA = PIE.CATEGORIA"
        " where PIE.EMPRESA = ? and PIE.ITEM_ESTOQUE = ?",
        {app.Revenda, app.Empresa, item.ItemEstoque});
    if (!p.Next())
        throw Error(QString("A peça %1 não está cadastrada.").arg(item.ItemEstoque));
    const QString ncm = p["POSICAO_FISCAL"].AsString().trimmed();
    double margem = (imp.Para_ICMS_Retido == u"V" ? p["MARGEM_REVENDA"] : p["MARGEM_CATEGORIA"]).AsFloat();
    const double baseSTUnitariaEstoque = Unitario(p["BASE_ICMS_RETIDO"], p["QTD_CONTABIL"]);
    const double valorSemSTUnitario = Unitario(p["VAL_ESTOQUE_SEM_ICMSRET"], p["QTD_CONTABIL"]);
    const double precoPublico = p["PRECO_PUBLICO_ATUAL"].AsFloat();
    const double aliquotaIPI = p["ALIQUOTA_IPI"].AsFloat();
    const int categoria = p["CATEGORIA"].AsInteger();

    const int bonificacao = p["CODIGO_TRIBUTACAO_BONIF"].AsInteger();
    const bool usaBonificacao = indTot == 0 && bonificacao > 0;
    const int codTributacao = usaBonificacao ? bonificacao : p["CODIGO_TRIBUTACAO_S"].AsInteger();
    const int codOperacao = tributos.Tributacao().CodigoDaOperacao(
        app.Empresa, app.Revenda, imp.TipoTransacao, codTributacao, app.Execucao.Codigo_do_Cliente, ncm, 0);

    Cursor t = m_conexao.Consulta("select SUBSTITUICAO, BASE_ICM, BASE_ICMS_NORMAL, PCT_BASE_ICMS_RETIDO"
                                  " from GER_CODIGO_TRIBUTACAO where EMPRESA = ? and CODIGO_TRIBUTACAO = ?",
                                  {app.Empresa, codOperacao});
    const bool temCodigo = t.Next();
    const auto codigo = [&](const char* coluna) { return temCodigo ? t[coluna].AsFloat() : 0.0; };
    const double baseICM = codigo("BASE_ICM");
    const double baseNormal =
        codigo("BASE_ICMS_NORMAL") != 0 && imp.EnquadradoSimples ? codigo("BASE_ICMS_NORMAL") : baseICM;
    const double pctBaseRetido = codigo("PCT_BASE_ICMS_RETIDO");
    if (!temCodigo || t["SUBSTITUICAO"].AsString() != u"S")
        margem = 0;

    selecao.Append();
    const QString publico = p["ITEM_ESTOQUE_PUB"].AsString();
    QStringList locacao;
    for (const char* parte : {"LOCACAO_ZONA", "LOCACAO_RUA", "LOCACAO_ESTANTE", "LOCACAO_PRATELEIRA", "LOCACAO_NUMERO"})
        locacao << p[parte].AsString().trimmed();
    bool numerico = false;
    const int posicaoFiscal = ncm.toInt(&numerico);
    Grava(selecao, "ORDEM", item.Ordem);
    Grava(selecao, "ITEM_ESTOQUE", item.ItemEstoque);
    Grava(selecao, "ITEM_ESTOQUE_PUB", publico);
    Grava(selecao, "ITEM_ESTOQUE_PUB_PAF", publico.rightJustified(14, u'0'));
    Grava(selecao, "DES_ITEM_ESTOQUE", p["DES_ITEM_ESTOQUE"]);
    Grava(selecao, "LOTE_ECONOMICO", p["LOTE_ECONOMICO"]);
    Grava(selecao, "FORNECEDOR", p["FORNECEDOR"]);
    Grava(selecao, "LOCACAO", locacao.join(u' '));
    Grava(selecao, "QUANTIDADE", item.Quantidade);
    Grava(selecao, "VALOR", item.Valor);
    Grava(selecao, "VAL_UNITARIO_4CASAS", item.Valor);
    Grava(selecao, "PCT_MARGEM_LUCRO", margem);
    Grava(selecao, "PCT_PIS_IMPORTA", p["PCT_PIS_IMPORTA"].AsFloat());
    Grava(selecao, "POSICAO_FISCAL", numerico ? posicaoFiscal : 0);
    Grava(selecao, "PCT_BASE_ICMS_RETIDO", pctBaseRetido);
    Grava(selecao, "QTDE_DISPONIVEL",
          m_pecasOS.MovimentaItem(m_conexao.Banco(), imp.CEmpresa, imp.CRevenda, item.ItemEstoque, "DISPONIVEL",
                                  "BALCAO", 0, true));
    Grava(selecao, "QTD_PERTENCE_TERCEIROS", p["QTD_PERTENCE_TERCEIROS"].AsFloat());
    Grava(selecao, "CODIGO_TRIBUTACAO_S", usaBonificacao ? bonificacao : codOperacao);

    double desconto = item.Desconto;
    double pctDesconto = item.PctDesconto;
    if (desconto < 0.001) {
        desconto = std::abs(desconto);
    } else if (RetornaPrecoPublico(imp.Valorizacao, imp.UsaPrecoMarkUp, item.ItemEstoque) - (item.Valor - item.Desconto)
               <= 0.001) {
        pctDesconto = 0;
    }
    const double valorTotal = (item.Valor - desconto) * item.Quantidade;
    Grava(selecao, "VALOR_DESCONTO", desconto);
    Grava(selecao, "PCT_DESCONTO", pctDesconto);
    Grava(selecao, "VALOR_TOTAL", valorTotal);

    double baseIPI = 0;
    double aliqIPI = 0;
    double valorIPI = 0;
    if (app.Parametros.Tributa_IPI_Pecas) {
        if (imp.SubTipoTransacao == u"D") {
            baseIPI = item.Valor - desconto;
            aliqIPI = aliquotaIPI;
        } else if (p["IPI_VENDA"].AsString() == u"S" && imp.IpiVendaTransacao == u"S" && indTot == 1
                   && !tributos.SituacaoTributaria().EnquadramentoIPI(app.Empresa, app.Revenda, imp.TipoTransacao,
                                                                      codTributacao, app.Execucao.Codigo_do_Cliente)) {
            baseIPI = imp.SubTipoTransacao == u"T" ? item.Valor - desconto
                      : imp.CalculaIPIValorizacao  ? item.Valor
                                                   : precoPublico;
            aliqIPI = aliquotaIPI;
            valorIPI = QELUtils::ArredondaDecimais((baseIPI * item.Quantidade + item.ValFrete) * aliqIPI / 100, -2);
            baseIPI += item.ValFrete;
        }
    }
    Grava(selecao, "BASE_IPI", baseIPI);
    Grava(selecao, "ALIQUOTA_IPI", aliqIPI);
    Grava(selecao, "VALOR_IPI", valorIPI);

    for (const char* campo :
         {"BASE_ICMS_RETIDO_UNITARIO", "BASE_ICMS_RETIDO", "VALOR_ICMS_RETIDO", "ALIQUOTA_ICMS", "ICMS_RETIDO",
          "ICMS_INTERESTADUAL", "BASE_ICMS_OPERACAO_PROPRIA", "VAL_ICMS_OPER_PROPRIA", "VAL_BCFCP_ST", "VAL_FCP_ST",
          "ALIQ_ICMS_COMB_POBRE", "VAL_ICMS_COMB_POBREZA", "VAL_BC_FCP"})
        Grava(selecao, campo, 0.0);
    Grava(selecao, "CATEGORIA_PECAS_ST", QString());
    Grava(selecao, "BASE_ICMS", baseICM);
    Grava(selecao, "BASE_ICMS_NORMAL", baseNormal);
    if (!item.OrdemCompraCliente.isEmpty())
        Grava(selecao, "ORDEM_COMPRA_CLIENTE", item.OrdemCompraCliente);
    if (!item.CodItemPedidoCompra.isEmpty())
        Grava(selecao, "COD_ITEM_PEDIDO_COMPRA", item.CodItemPedidoCompra);
    Grava(selecao, "INDTOT", indTot);

    const bool operacaoPropria = margem > 0 && imp.CalculaICMRetVendaDE == u"S" && valorSemSTUnitario > 0;
    const bool categoriaPassa =
        !operacaoPropria && (imp.Categoria_Pecas_ST.isEmpty() || imp.Categoria_Pecas_ST == QString::number(categoria));
    const QString& ufRevenda = app.DadosRevenda.UFRevenda;
    const int cfop = tributos.Tributacao().RetornaCFO({.Empresa = app.Empresa,
                                                       .Revenda = app.Revenda,
                                                       .UF = ufRevenda,
                                                       .TipoTransacao = imp.TipoTransacao,
                                                       .Cliente = app.Execucao.Codigo_do_Cliente,
                                                       .Tributacao = codTributacao,
                                                       .TipoItem = "P",
                                                       .NCM = ncm,
                                                       .IndicadorPresenca = imp.IndicadorPresenca});
    const QString& tipoST = imp.Para_ICMS_Retido;
    const bool calculaST = cfop != -1
                           && ((tipoST != u"N" && !tipoST.isEmpty() && categoriaPassa) || operacaoPropria
                               || (imp.UFCliente == u"MT" && tipoPessoa == u"F" && !imp.TipoTransacao.isEmpty()));
    if (calculaST) {
        Cursor o = m_conexao.Consulta(
            "select SOMA_ICMS_RETIDO_NOTA, SOMA_ICMS_RETIDO_NOTA_DE, SOMA_ICMS_RETIDO_NOTA_PF, ALIQUOTA_ICMS,"
            " ICMS_RETIDO, CALCULAR_ICMS_ST_BRUTO, PCT_FECOP from FAT_CODFISCAL_OPERACAO"
            " where EMPRESA = ? and REVENDA = ? and CODFISCAL_OPERACAO = ?",
            {app.Empresa, app.Revenda, cfop});
        const bool temCFOP = o.Next();
        const auto cfo = [&](const char* coluna) { return temCFOP ? o[coluna] : Value(); };
        if (tipoST == u"V") {
            const double doCFOP =
                BuscaPercMargemLucro(app.Empresa, app.Revenda, app.Execucao.Codigo_do_Cliente, codTributacao,
                                     imp.TipoTransacao, ufRevenda, ncm, p["ITEM_DE_FABRICA"].AsString());
            if (doCFOP > 0) {
                margem = doCFOP;
                Grava(selecao, "PCT_MARGEM_LUCRO", margem);
            }
        }
        Grava(selecao, "CALCULAR_ICMS_ST_BRUTO", cfo("CALCULAR_ICMS_ST_BRUTO"));
        const double aliqRetido = cfo("ICMS_RETIDO").AsFloat();
        const double aliqICMS = cfo("ALIQUOTA_ICMS").AsFloat();
        if (operacaoPropria && aliqRetido > 0) {
            const QELUtils::ICMSRetido r =
                Impostos::TDesoneracao::CalculaValorICMSRetidoOP({.Quantidade = item.Quantidade,
                                                                  .Base_ICMS_Operacao_Propria = valorSemSTUnitario,
                                                                  .Valor_Total_Item = valorTotal,
                                                                  .Pct_Margem_Lucro = margem,
                                                                  .Aliquota_ICMS_Ret = aliqRetido});
            if (r.Valor_ICMS_Retido < 0) {
                for (const char* campo : {"VAL_ICMS_OPER_PROPRIA", "BASE_ICMS_RETIDO", "VALOR_ICMS_RETIDO",
                                          "ICMS_RETIDO", "PCT_MARGEM_LUCRO"})
                    Grava(selecao, campo, 0.0);
            } else {
                Grava(selecao, "BASE_ICMS_OPERACAO_PROPRIA", valorSemSTUnitario);
                Grava(selecao, "VAL_ICMS_OPER_PROPRIA", r.Valor_ICMS_Operacao_Propria);
                Grava(selecao, "VALOR_ICMS_RETIDO", r.Valor_ICMS_Retido);
                Grava(selecao, "BASE_ICMS_RETIDO", r.BaseF_ICMS_Retido);
                Grava(selecao, "ICMS_RETIDO", aliqRetido);
                Grava(selecao, "PCT_MARGEM_LUCRO", margem);
            }
        } else if (cfo("SOMA_ICMS_RETIDO_NOTA").AsString() == u"S" || cfo("SOMA_ICMS_RETIDO_NOTA_DE").AsString() == u"S"
                   || cfo("SOMA_ICMS_RETIDO_NOTA_PF").AsString() == u"S") {
            double total = 0;
            double unitaria = 0;
            if (tipoST == u"B") {
                total = baseSTUnitariaEstoque * item.Quantidade;
                unitaria = baseSTUnitariaEstoque;
            } else if (tipoST == u"V") {
                total = valorIPI + precoPublico * item.Quantidade - desconto;
                unitaria = valorIPI + precoPublico - desconto;
            } else {
                total = precoPublico * item.Quantidade;
                unitaria = precoPublico - desconto;
            }
            Grava(selecao, "BASE_ICMS_RETIDO", total);
            Grava(selecao, "BASE_ICMS_RETIDO_UNITARIO", unitaria);
            if (total > 0) {
                const double valorOperacao =
                    cfo("CALCULAR_ICMS_ST_BRUTO").AsString() == u"S" ? valorTotal + desconto : valorTotal;
                const double valorItemST = valorOperacao * (pctBaseRetido > 0 ? pctBaseRetido : baseICM) / 100;
                const double valorNormal = valorTotal * (baseNormal > 0 ? baseNormal : baseICM) / 100;
                const QString ufDifal = imp.CalculaComDifal && std::abs(margem) < 0.001 ? imp.UFCliente : QString();
                const double pctFecop = cfo("PCT_FECOP").AsFloat();
                const QELUtils::ICMSRetido r = tributos.Desoneracao().CalculaValorICMSRetido(
                    {.Para_ICMS_Retido = tipoST,
                     .Quantidade = item.Quantidade,
                     .Valor_IPI = valorIPI,
                     .Pct_Margem_Lucro = margem,
                     .Base_ICMS_Retido = unitaria,
                     .Valor_Total_Item = valorItemST,
                     .Aliquota_ICMS = aliqICMS,
                     .Aliq_ICMS_Retido = aliqRetido,
                     .ICMS_Interestadual = imp.ICMS_InterEstadual,
                     .Suframa = imp.Suframa,
                     .ValTotItemICMSNormal = valorNormal,
                     .PctCargaTribMedia = imp.PctCargaTribMedia,
                     .UtilizaSuframaNordeste = false,
                     .SomaIPIICMSCalcST = imp.SomaIPIICMSCalcST == u"S",
                     .PctBaseICMSRetido = pctBaseRetido,
                     .UFCliente = ufDifal,
                     .PctFECP = pctFecop,
                     .AliqFCPST = tributos.Difal().RetornaAliqFCPST(app.Empresa, app.Revenda, cfop,
                                                                    app.Execucao.Codigo_do_Cliente, ufRevenda),
                     .FCPCompoeICMSSTDIFAL = tributos.Difal().RetornaFCPCompoeICMSSTDIFAL(imp.UFCliente)});
                if (r.Valor_ICMS_Retido <= 0) {
                    for (const char* campo : {"BASE_ICMS_RETIDO", "BASE_ICMS_RETIDO_UNITARIO", "VALOR_ICMS_RETIDO",
                                              "ALIQ_ICMS_COMB_POBRE", "VAL_ICMS_COMB_POBREZA", "VAL_BC_FCP"})
                        Grava(selecao, campo, 0.0);
                } else {
                    const double fcp = r.ValFCP.value_or(0);
                    Grava(selecao, "BASE_ICMS_RETIDO", r.BaseF_ICMS_Retido);
                    Grava(selecao, "VALOR_ICMS_RETIDO", r.Valor_ICMS_Retido);
                    Grava(selecao, "ALIQUOTA_ICMS", aliqICMS);
                    Grava(selecao, "ICMS_RETIDO", aliqRetido);
                    Grava(selecao, "ICMS_INTERESTADUAL", imp.ICMS_InterEstadual);
                    Grava(selecao, "CATEGORIA_PECAS_ST", QString::number(categoria));
                    Grava(selecao, "ALIQ_ICMS_COMB_POBRE", pctFecop);
                    Grava(selecao, "VAL_ICMS_COMB_POBREZA", fcp);
                    if (fcp > 0)
                        Grava(selecao, "VAL_BC_FCP", r.BaseF_ICMS_Retido);
                }
            }
        }
    }
    selecao.Post();
}
