#include "billing/stock/auxiliares_estoque.h"
#include "billing/stock/balcao.h"
#include "billing/stock/movimento_linha.h"

#include "platform/sql/database.h"

#include <cmath>

/// Whether the line's goods belong to others (a maker's warranty or recall shipment): they move the quantity held
/// for others instead of the own stock.
bool TMovimentoLinha::PertenceTerceiros()
{
    if (!x.contexto.utilizaGarantiaRemessaPertencenteTerceiro)
        return false;
    const TCapaNota& capa = x.capa;
    const QString remessa = "select count(*) from FAT_CODFISCAL_OPERACAO where EMPRESA = :EMPRESA and"
                            " REVENDA = :REVENDA and CODFISCAL_OPERACAO = :CFOP and SIMPLES_REMESSA_FCA = 'S'";
    if (capa.tipo != 'E') {
        const Value recall = x.banco.Scalar(
            "select TIPO_TRANSACAO_RECALL from FCA_PARAMETRO where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
            Parameters::Named({{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}}));
        if (!recall.IsNull() && recall.AsString() == x.argumentos.tipoTransacao)
            return true;
        if (capa.tipo != 'S' || capa.subtipo != 'D')
            return false;
        return x.banco
                   .Scalar("select count(*) from FAT_MOVIMENTO_ITEM FMI join FAT_MOVIMENTO_CAPA FMC on"
                           " FMC.EMPRESA = FMI.EMPRESA and FMC.REVENDA = FMI.REVENDA and"
                           " FMC.NUMERO_NOTA_FISCAL = FMI.NUMERO_NOTA_FISCAL and"
                           " FMC.SERIE_NOTA_FISCAL = FMI.SERIE_NOTA_FISCAL and"
                           " FMC.TIPO_TRANSACAO = FMI.TIPO_TRANSACAO and FMC.CONTADOR = FMI.CONTADOR"
                           " join FAT_CODFISCAL_OPERACAO FCO on FCO.EMPRESA = FMI.EMPRESA and"
                           " FCO.REVENDA = FMI.REVENDA and FCO.CODFISCAL_OPERACAO = FMI.CODFISCAL_OPERACAO"
                           " where FMC.FATOPERACAO = :OPERACAO and FMI.ITEM_ESTOQUE = :ITEM and"
                           " FCO.SIMPLES_REMESSA_FCA = 'S'",
                           Parameters::Named({{"OPERACAO", capa.fatOperacaoOriginal}, {"ITEM", linha.item}}))
                   .AsInteger()
               > 0;
    }
    if (capa.subtipo == 'D' && capa.subtipoReferencia == 'P')
        return true;
    return x.banco
               .Scalar(remessa, Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                                                   {"REVENDA", x.argumentos.revenda},
                                                   {"CFOP", linha.codFiscalOperacao}}))
               .AsInteger()
           > 0;
}

/// A billed counter attendance no longer holds its parts: what it negotiated (or, for a workshop contact, allocated)
/// is released by the line's quantity.
void TMovimentoLinha::LiberaBalcao(bool alocada)
{
    Parameters parametros = ParametrosItem(v.chave);
    parametros.Set("Q", v.q).Set("CONTATO", x.capa.contato);
    const auto libera = [&](const QString& coluna, const QString& boutique) {
        const QString linhaBalcao = " and exists (select 1 from PEC_PECA_BALCAO B where B.EMPRESA = :EMPRESA and"
                                    " B.REVENDA = :REVENDA and B.ATENDE_BALCAO = :CONTATO and"
                                    " B.COMPROMETIDO = 'S' and B.ITEM_ESTOQUE = :ITEM"
                                    + (boutique.isEmpty() ? QString() : " and B.CONTATO_BOUTIQUE = '" + boutique + "'")
                                    + ")";
        return std::pair{"update PEC_ITEM_REVENDA set " + coluna + " = 0" + ChaveItemSql + " and " + coluna
                             + " <= cast(:Q as numeric(18,4))" + linhaBalcao,
                         "update PEC_ITEM_REVENDA set " + coluna + " = " + coluna + " - cast(:Q as numeric(18,4))"
                             + ChaveItemSql + " and " + coluna + " > cast(:Q as numeric(18,4))" + linhaBalcao};
    };
    if (x.origemContato != "O") {
        const auto [negociacaoZera, negociacaoBaixa] = libera("QTD_NEGOCIACAO", "N");
        const auto [boutiqueZera, boutiqueBaixa] = libera("QTD_NEGOCIACAO_BOUTIQUE", "S");
        for (const QString& sql : {negociacaoZera, boutiqueZera, negociacaoBaixa, boutiqueBaixa})
            x.banco.Execute(sql, parametros);
    } else if (alocada) {
        const auto [zera, baixa] = libera("QTD_ALOCADA", {});
        x.banco.Execute(zera, parametros);
        x.banco.Execute(baixa, parametros);
    }
}

/// A buy-back or integration note holds its quantity for checking; cancelling it frees the maker's lines that it
/// served, to be billed again.
void TMovimentoLinha::ConferenciaRecompra()
{
    const bool recompra = (x.capa.subtipo == 'D' && x.recompraGM) || x.recompraMBB || x.integracaoPedidos;
    if (x.origemContato != "S" || !recompra)
        return;
    x.MoveColuna(v.chave, {.coluna = x.colunaConferencia,
                           .sinal = x.sinalEstoque,
                           .quantidade = v.q,
                           .limpeza = TLimpeza::AbaixoDeZero,
                           .contaOrdem = false});
    if (!x.Cancelamento())
        return;
    Parameters nota;
    x.ChavesNota(nota);
    const QString daNota = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and NUMERO_NOTA_SAIDA = :NUMERO and"
                           " SERIE_NOTA_SAIDA = cast(:SERIE as varchar(5)) and"
                           " TIPO_TRANSACAO_SAIDA = :TIPO_TRANSACAO and CONTADOR_SAIDA = :CONTADOR";
    if (x.recompraGM)
        x.banco.Execute("update GMC_RECOMPRA set NUMERO_NOTA_SAIDA = null, SERIE_NOTA_SAIDA = null,"
                        " TIPO_TRANSACAO_SAIDA = null, CONTADOR_SAIDA = 0, ORDEM_NOTA_SAIDA = 0,"
                        " SITUACAO_ITEM = 'C'"
                            + daNota,
                        nota);
    else if (x.recompraMBB)
        x.banco.Execute("update MBB_RECOMPRA set NUMERO_NOTA_SAIDA = null, SERIE_NOTA_SAIDA = null,"
                        " TIPO_TRANSACAO_SAIDA = null, CONTADOR_SAIDA = null, ORDEM_NOTA_SAIDA = null,"
                        " SITUACAO_ITEM = 'C'"
                            + daNota,
                        nota);
    else
        DesfazIntegracao();
}

void TMovimentoLinha::DesfazIntegracao()
{
    Parameters nota;
    x.ChavesNota(nota);
    nota.Set("ITEM", v.chave.item);
    const QString daLinha = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and NUMERO_NOTA_SAIDA = :NUMERO and"
                            " SERIE_NOTA_SAIDA = cast(:SERIE as varchar(5)) and"
                            " TIPO_TRANSACAO_SAIDA = :TIPO_TRANSACAO and CONTADOR_SAIDA = :CONTADOR and"
                            " coalesce(ITEM_SUBSTITUTO_CUMMINS, ITEM_ESTOQUE_CUMMINS) = :ITEM";
    Cursor linhaPedido = x.banco.Query("select QUANTIDADE_BO, QTD_ATENDIDA, QTD_SELECAO, SITUACAO_ITEM, PEDIDO from "
                                           + x.tabelaIntegracao + daLinha,
                                       nota);
    if (!linhaPedido.Next())
        return;
    const double atendida = linhaPedido["QTD_ATENDIDA"].AsFloat();
    const QString pedido = linhaPedido["PEDIDO"].AsString();
    const bool semSaldo = linhaPedido["QUANTIDADE_BO"].AsFloat() < 1;
    Parameters valores = nota;
    valores.Set("ATENDIDA", atendida - std::trunc(v.q) + 0.0001).Set("ANTERIOR", atendida);
    QString atribuicoes = "NUMERO_NOTA_SAIDA = null, SERIE_NOTA_SAIDA = null, TIPO_TRANSACAO_SAIDA = null,"
                          " CONTADOR_SAIDA = 0, ORDEM_NOTA_SAIDA = 0, ROMANEIO_AUTO_GERADO = null,"
                          " CONTATO_ROMANEIO = null, ROMANEIO = null, QTD_ATENDIDA = :ATENDIDA";
    if (semSaldo)
        atribuicoes += ", SITUACAO_ITEM = 'S'";
    else {
        atribuicoes += ", SITUACAO_ITEM = 'B'";
        if (linhaPedido["SITUACAO_ITEM"].AsString() != "N")
            atribuicoes += ", QTD_SELECAO = coalesce(QTD_SELECAO, 0) + cast(:ANTERIOR as numeric(18,4))";
    }
    x.banco.Execute("update " + x.tabelaIntegracao + " set " + atribuicoes + daLinha, valores);
    if (x.processoCummins)
        AtualizaPedidoDravel(x.banco, x.argumentos.empresa, x.argumentos.revenda, pedido, x.contexto.dataHora);
}

/// Outside customers' goods kept in the warehouse, by the month of the invoice.
void TMovimentoLinha::Armazem()
{
    const TCapaNota& capa = x.capa;
    const bool guarda = capa.subtipo == 'Z';
    const bool movimenta = linha.clienteArmazem > 0
                           && (capa.tipo == 'S' ? capa.subtipo == 'N' || capa.subtipo == 'D' : capa.subtipo == 'D');
    if (!guarda && !movimenta)
        return;
    Parameters parametros = ParametrosItem(v.chave);
    parametros.Set("CLIENTE", linha.clienteArmazem > 0 ? linha.clienteArmazem : capa.cliente)
        .Set("ANO", capa.dtaEntradaSaida.year())
        .Set("MES", capa.dtaEntradaSaida.month())
        .Set("Q", v.q);
    const QString periodo = ChaveItemSql + " and CLIENTE_ARMAZEM = :CLIENTE and ANO = :ANO and MES = :MES";
    const bool existe =
        x.banco
            .Scalar("select count(*) from PEC_ITEM_ARMAZEM" + periodo + (guarda ? "" : " and QUANTIDADE > 0"),
                    parametros)
            .AsInteger()
        > 0;
    if (existe) {
        x.banco.Execute("update PEC_ITEM_ARMAZEM set QUANTIDADE = coalesce(QUANTIDADE, 0)" + x.sinalEstoque.Texto()
                            + "cast(:Q as numeric(18,4))" + periodo,
                        parametros);
        x.banco.Execute("update PEC_ITEM_ARMAZEM set QUANTIDADE = 0" + periodo + " and QUANTIDADE < 0.01", parametros);
    } else if (guarda) {
        x.banco.Execute("insert into PEC_ITEM_ARMAZEM (EMPRESA, REVENDA, ITEM_ESTOQUE, ANO, MES, CLIENTE_ARMAZEM,"
                        " QUANTIDADE) values (:EMPRESA, :REVENDA, :ITEM, :ANO, :MES, :CLIENTE, :Q)",
                        parametros);
    }
}

void TMovimentoLinha::Transferencia()
{
    const TCapaNota& capa = x.capa;
    const TMovimentoColuna transito{.coluna = "QTD_TRANSITO",
                                    .sinal = x.sinalOposto,
                                    .quantidade = v.q,
                                    .limpeza = TLimpeza::AbaixoDeZero,
                                    .contaOrdem = false};
    if (capa.tipo == 'S' && capa.revendaDestino != 0) {
        const Value destino = x.banco.Scalar(
            "select E.ITEM_ESTOQUE from PEC_ITEM_REVENDA R join PEC_ITEM_ESTOQUE E on E.EMPRESA = R.EMPRESA and"
            " E.ITEM_ESTOQUE_PUB = R.COD_ITEM_TRANSFERENCIA where R.EMPRESA = :EMPRESA and R.REVENDA = :REVENDA"
            " and R.ITEM_ESTOQUE = :ITEM",
            ParametrosItem({v.chave.empresa, capa.revendaDestino, v.chave.item}));
        x.MoveColuna({v.chave.empresa, capa.revendaDestino, destino.IsNull() ? v.chave.item : destino.AsInteger()},
                     transito);
    } else if (capa.tipo == 'E' && capa.operacaoOriginalTrans != 0) {
        const Value status =
            x.banco.Scalar("select STATUS from FAT_MOVIMENTO_CAPA where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                           " OPERACAO = :OPERACAO",
                           Parameters::Named({{"EMPRESA", capa.empresaOriginalTrans},
                                              {"REVENDA", capa.revendaOriginalTrans},
                                              {"OPERACAO", capa.operacaoOriginalTrans}}));
        if (status.AsString() != "C")
            x.MoveColuna({v.chave.empresa, v.chave.revenda,
                          linha.itemRecebTransf > 0 ? ItemSubstituto(x, linha.itemRecebTransf) : v.chave.item},
                         transito);
    }
}
