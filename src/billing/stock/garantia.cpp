#include "billing/stock/garantia.h"

#include "billing/stock/auxiliares_estoque.h"
#include "billing/stock/item_estoque.h"
#include "platform/sql/database.h"

bool PedidoGarantia(const TExecucaoEstoque& x, int revendaPedido, int pedido)
{
    return x.banco
               .Scalar("select count(*) from PEC_PEDIDO where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                       " PEDIDO = :PEDIDO and TIPO_PEDIDO = 'G'",
                       Parameters::Named(
                           {{"EMPRESA", x.argumentos.empresa}, {"REVENDA", revendaPedido}, {"PEDIDO", pedido}}))
               .AsInteger()
           > 0;
}

TGarantiaRenault LeGarantiaRenault(const TExecucaoEstoque& x, int revendaPedido, int pedido, int item)
{
    TGarantiaRenault g;
    Cursor pedida = x.banco.Query(
        x.banco.Sql().FirstRows(
            "select PIP.TIPO_PEDIDO_RENAULT, PIP.NRO_OS, OPS.SEM_ESTOQUE, OPS.CONTATO, OPS.NRO_SOLICITACAO,"
            " OPS.NRO_LANCAMENTO, OPS.QUANTIDADE, OPS.VAL_DESCONTO, OPS.PER_DESCONTO, OPS.VAL_UNITARIO,"
            " OPS.TIPO_DESCONTO, OPS.INDTOT from PEC_ITEM_PEDIDO PIP join OFI_PECA_SOLICITADA OPS on"
            " OPS.EMPRESA = PIP.EMPRESA and OPS.REVENDA = PIP.REVENDA and OPS.CONTATO = PIP.CONTATO and"
            " OPS.ITEM_ESTOQUE = PIP.ITEM_ESTOQUE where PIP.EMPRESA = :EMPRESA and PIP.REVENDA = :REVENDA and"
            " PIP.PEDIDO = :PEDIDO and PIP.ITEM_ESTOQUE = :ITEM order by OPS.NRO_SOLICITACAO, OPS.NRO_LANCAMENTO",
            1),
        Parameters::Named(
            {{"EMPRESA", x.argumentos.empresa}, {"REVENDA", revendaPedido}, {"PEDIDO", pedido}, {"ITEM", item}}));
    if (!pedida.Next())
        return g;
    g.tipoPedido = pedida["TIPO_PEDIDO_RENAULT"].AsInteger();
    g.nroOs = pedida["NRO_OS"].AsInteger();
    g.semEstoque = pedida["SEM_ESTOQUE"].AsString() == "S";
    g.contato = pedida["CONTATO"].AsInteger();
    g.solicitacao = pedida["NRO_SOLICITACAO"].AsInteger();
    g.lancamento = pedida["NRO_LANCAMENTO"].AsInteger();
    g.quantidade = pedida["QUANTIDADE"];
    g.valDesconto = pedida["VAL_DESCONTO"];
    g.perDesconto = pedida["PER_DESCONTO"];
    g.valUnitario = pedida["VAL_UNITARIO"];
    g.tipoDesconto = pedida["TIPO_DESCONTO"];
    if (!pedida["INDTOT"].IsNull())
        g.indtot = pedida["INDTOT"].AsInteger();
    const Parameters contato = Parameters::Named({{"EMPRESA", x.contexto.empresa},
                                                  {"REVENDA", x.contexto.revenda},
                                                  {"CONTATO", g.contato},
                                                  {"SOLICITACAO", g.solicitacao}});
    g.vendedor = x.banco
                     .Scalar("select max(VENDEDOR) from OFI_ATENDIMENTO where EMPRESA = :EMPRESA and"
                             " REVENDA = :REVENDA and CONTATO = :CONTATO",
                             contato)
                     .AsInteger();
    // A request without a kind of service of its own books the part as factory warranty.
    const Value tipo = x.banco.Scalar("select max(TIPO_SERVICO) from OFI_SOLICITACAO where EMPRESA = :EMPRESA and"
                                      " REVENDA = :REVENDA and CONTATO = :CONTATO and NRO_SOLICITACAO = :SOLICITACAO",
                                      contato);
    g.tipoServico = tipo.IsNull() ? Value(QString("GF")) : tipo;
    return g;
}

void MarcaGarantiaNaLinha(TExecucaoEstoque& x, const TLinhaNota& linha, const TGarantiaRenault& garantia)
{
    Parameters chave;
    x.ChavesNota(chave);
    chave.Set("EMPRESA", x.contexto.empresa)
        .Set("REVENDA", x.contexto.revenda)
        .Set("ORDEM", linha.ordem)
        .Set("TIPO_PEDIDO", garantia.tipoPedido)
        .Set("SEM_ESTOQUE", garantia.semEstoque ? "S" : "N");
    x.banco.Execute("update FAT_MOVIMENTO_ITEM set TIPO_PEDIDO_RENAULT = :TIPO_PEDIDO, SEM_ESTOQUE = :SEM_ESTOQUE"
                    " where "
                        + x.FiltroNota() + " and ORDEM = :ORDEM",
                    chave);
}

void MovimentaGarantiaSemEstoque(TExecucaoEstoque& x, const TGarantiaRenault& g, int item, double q)
{
    Parameters chave = Parameters::Named({{"EMPRESA", x.contexto.empresa},
                                          {"REVENDA", x.contexto.revenda},
                                          {"CONTATO", g.contato},
                                          {"SOLICITACAO", g.solicitacao},
                                          {"LANCAMENTO", g.lancamento},
                                          {"ITEM", item},
                                          {"Q", q}});
    const QString linhaPedida = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO and"
                                " NRO_SOLICITACAO = :SOLICITACAO and NRO_LANCAMENTO = :LANCAMENTO";
    if (!x.sinalEstoque.Subtrai()) {
        x.banco.Execute("update OFI_PECA_SOLICITADA set SITUACAO = 2, QTD_ALOCADA = coalesce(QTD_ALOCADA, 0) +"
                        " cast(:Q as numeric(18,4))"
                            + linhaPedida + " and SITUACAO = 4",
                        chave);
        InserePecaOs(x.banco, {.empresa = x.contexto.empresa,
                               .revenda = x.contexto.revenda,
                               .nroOs = g.nroOs,
                               .contato = g.contato,
                               .solicitacao = g.solicitacao,
                               .lancamentoSolicitacao = g.lancamento,
                               .item = item,
                               .vendedor = g.vendedor,
                               .tipoServico = g.tipoServico,
                               .quantidade = g.quantidade.AsFloat(),
                               .valDesconto = g.valDesconto,
                               .perDesconto = g.perDesconto,
                               .valUnitario = g.valUnitario,
                               .tipoDesconto = g.tipoDesconto,
                               .indtot = g.indtot});
    } else {
        x.banco.Execute("update OFI_PECA_SOLICITADA set SITUACAO = 4, QTD_ALOCADA = coalesce(QTD_ALOCADA, 0) -"
                        " cast(:Q as numeric(18,4))"
                            + linhaPedida + " and SITUACAO = 2",
                        chave);
        x.banco.Execute("delete from OFI_PECA_OS where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                        " CONTATO = :CONTATO and NRO_SOLICITACAO = :SOLICITACAO and NRO_LANCAMENTO_SOL = :LANCAMENTO",
                        chave);
    }
}
