#include "billing/stock/item_estoque.h"

#include "billing/stock/auxiliares_estoque.h"
#include "billing/stock/garantia.h"
#include "billing/stock/movimento_linha.h"
#include "billing/stock/pendencias.h"
#include "billing/stock/recebimento.h"

#include "platform/clock.h"
#include "platform/sql/database.h"
#include "suite/pecas01.h"

#include <cmath>

namespace {

bool MesmoMes(QDate a, QDate b)
{
    return a.year() == b.year() && a.month() == b.month();
}

/// What the availability check of a reversal counts as held: unlike the available quantity of the parts library, it
/// leaves out what is on order and what the workshop reserved.
const QString Reservas = "QTD_NEGOCIACAO + QTD_BOUTIQUE + QTD_ALOCADA + QTD_ORCADA + QTD_LITIGIO + QTD_TERCEIROS +"
                         " QTD_CONFERENCIA + coalesce(QTD_FULFILLMENT, 0) + coalesce(QTD_NEGOCIACAO_FULFILLMEN, 0) +"
                         " QTD_COMPROMETIDA";

} // namespace

void TMovimentoLinha::Executa()
{
    const TCapaNota& capa = x.capa;
    v.q = linha.quantidade;
    if (x.Exclusao())
        x.itensExcluidos.insert(linha.item);
    ZeraDemandaDoMes();
    if (x.parametros.novaGarantia && linha.pedido != 0 && PedidoGarantia(x, RevendaPedido(x, linha), linha.pedido)) {
        v.garantia = LeGarantiaRenault(x, RevendaPedido(x, linha), linha.pedido, linha.item);
        if (capa.tipo == 'E' && x.Faturamento() && v.garantia.tipoPedido != 0)
            MarcaGarantiaNaLinha(x, linha, v.garantia);
    }
    v.chave = {x.argumentos.empresa, x.argumentos.revenda, ItemSubstituto(x, linha.item)};
    CustoEstoqueTotal();
    Valores();
    if (!linha.codigoFci.isEmpty()) {
        x.entradaFCI = x.entradaFCI.addSecs(60);
        AtualizaEstoqueFCI(x.banco, {.empresa = x.argumentos.empresa,
                                     .revenda = x.argumentos.revenda,
                                     .item = v.chave.item,
                                     .operacao = x.argumentos.operacao,
                                     .tipo = capa.tipo,
                                     .subtipo = capa.subtipo,
                                     .entrada = x.entradaFCI,
                                     .codigos = linha.codigoFci,
                                     .quantidades = linha.qtdeCadaFci.isEmpty() ? QString::number(v.q).replace('.', ',')
                                                                                : linha.qtdeCadaFci,
                                     .precos = linha.prcImportacaoCi});
    }
    Futuros();

    const QChar s = capa.subtipo;
    if (s == 'A' || s == 'D' || s == 'I' || s == 'N' || s == 'T') {
        if (!x.sinalEstoque.Subtrai() && linha.pedido != 0)
            BaixaQuantidadePedida(x, linha, v.chave.item);
        ConfereDisponivel();
        if (!(capa.tipo == 'E' && s == 'D' && capa.tipoReferencia == 'S' && capa.subtipoReferencia == 'S'))
            AtualizacaoPrincipal();
        if (s == 'T')
            Transferencia();
        ConferenciaRecompra();
        if (x.Faturamento() && s != 'A') {
            LiberaBalcao(true);
            x.banco.Execute(
                "update OFI_ORCAMENTO set SITUACAO = 9 where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
                " and CONTATO = :CONTATO and (SITUACAO is null or SITUACAO <> 8)",
                Parameters::Named(
                    {{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}, {"CONTATO", capa.contato}}));
            if (capa.tipo == 'E' && s == 'N')
                PrecoAutomatico(x, linha, v.chave.item,
                                {.custoUnitario = v.custoUnitario,
                                 .precoUnitario = v.precoUnitario,
                                 .custoUltimaAquisicao = v.custoUltimaAquisicao});
        }
    }
    if (capa.tipo == 'E' && s == 'D' && capa.tipoReferencia == 'S' && capa.subtipoReferencia == 'S')
        Move("QTD_TERCEIROS", x.sinalOposto, false, TLimpeza::Nenhuma);
    if (s == 'S') {
        LiberaBalcao(false);
        Move("QTD_TERCEIROS", x.sinalOposto, false);
    }
    if (s == 'P' || s == 'R') {
        x.pertenceTerceiros = true;
        const bool move = x.argumentos.atualizaPertenceTerceiros
                          && (capa.tipo == 'E' || (capa.tipo == 'S' && x.argumentos.origem == "ATENDIMENTOBALCAO"));
        if (move)
            Move("QTD_PERTENCE_TERCEIROS", x.sinalEstoque, false);
        else if (x.argumentos.atualizaPertenceTerceiros)
            x.banco.Execute("update PEC_ITEM_REVENDA set ORDEM_TRANSACAO = coalesce(ORDEM_TRANSACAO, 0) + 1"
                                + ChaveItemSql,
                            ParametrosItem(v.chave));
        x.Limpa(v.chave, "QTD_PERTENCE_TERCEIROS", TLimpeza::AbaixoDeUmCentavo);
    }
    Armazem();
    if (s == 'L') {
        Move("QTD_CONTABIL", x.sinalEstoque, false, TLimpeza::Nenhuma);
        Move("QTD_LITIGIO", x.sinalEstoque, false);
    }
    Datas();
    if (x.Faturamento())
        Disponivel();
    Demanda();
    if (capa.tipo == 'E')
        RecebePedido(x, linha, v.chave.item, linha.item == x.itemAnterior && linha.pedido == x.pedidoAnterior);
    LimpaValores();
    x.itemAnterior = linha.item;
    x.pedidoAnterior = linha.pedido;
}

/// The first line of an item in a month of the database's clock starts its monthly demand afresh when no other
/// billed invoice of the month has it.
void TMovimentoLinha::ZeraDemandaDoMes()
{
    // Only a billing opens a month: a reversal that reset the counters would take them below zero.
    if (!x.Faturamento() || x.itensDemandaVista.contains(linha.item)
        || !MesmoMes(x.dataBanco, x.argumentos.dataHora.date()))
        return;
    x.itensDemandaVista.insert(linha.item);
    const QDate mes = x.argumentos.dataHora.date();
    Parameters parametros;
    x.ChavesNota(parametros);
    parametros.Set("ITEM", linha.item)
        .Set("INICIO", QDate(mes.year(), mes.month(), 1))
        .Set("FIM", QDate(mes.year(), mes.month(), mes.daysInMonth()));
    const int linhas =
        x.banco
            .Scalar(
                "select count(*) from FAT_MOVIMENTO_ITEM FMI join FAT_MOVIMENTO_CAPA FMC on"
                " FMC.EMPRESA = FMI.EMPRESA and FMC.REVENDA = FMI.REVENDA and"
                " FMC.NUMERO_NOTA_FISCAL = FMI.NUMERO_NOTA_FISCAL and FMC.SERIE_NOTA_FISCAL = FMI.SERIE_NOTA_FISCAL"
                " and FMC.TIPO_TRANSACAO = FMI.TIPO_TRANSACAO and FMC.CONTADOR = FMI.CONTADOR"
                " where FMI.EMPRESA = :EMPRESA and FMI.REVENDA = :REVENDA and FMI.ITEM_ESTOQUE = :ITEM"
                " and FMC.STATUS = 'F' and FMC.DTA_ENTRADA_SAIDA between :INICIO and :FIM"
                " and not (FMI.NUMERO_NOTA_FISCAL = :NUMERO and FMI.SERIE_NOTA_FISCAL = cast(:SERIE as varchar(5)) and"
                " FMI.TIPO_TRANSACAO = :TIPO_TRANSACAO and FMI.CONTADOR = :CONTADOR)",
                parametros)
            .AsInteger();
    if (linhas == 0)
        x.banco.Execute("update PEC_ITEM_REVENDA set DEMANDA_BALCAO = 0, DEMANDA_OFICINA = 0, DEMANDA_TELEMARK = 0,"
                        " OCORRENCIA_VENDAS = 0, DEMANDA_MES = 0"
                            + ChaveItemSql,
                        ParametrosItem({x.contexto.empresa, x.contexto.revenda, linha.item}));
}

/// An exit that takes the whole accounting stock takes its whole value as the line's cost.
void TMovimentoLinha::CustoEstoqueTotal()
{
    if (x.capa.tipo != 'S' || !x.Faturamento())
        return;
    Cursor estoque = x.banco.Query("select QTD_CONTABIL, VAL_ESTOQUE from PEC_ITEM_REVENDA" + ChaveItemSql,
                                   ParametrosItem({x.argumentos.empresa, x.argumentos.revenda, linha.item}));
    if (!estoque.Next() || std::abs(estoque["QTD_CONTABIL"].AsFloat() - v.q) > 0.001)
        return;
    v.custoEstoqueTotal = estoque["VAL_ESTOQUE"].AsFloat();
    Parameters parametros;
    x.ChavesNota(parametros);
    parametros.Set("CUSTO", v.custoEstoqueTotal).Set("ORDEM", linha.ordem);
    x.banco.Execute("update FAT_MOVIMENTO_ITEM set VAL_CUSTO_MEDIO = :CUSTO where " + x.FiltroNota()
                        + " and ORDEM = :ORDEM",
                    parametros);
}

void TMovimentoLinha::Valores()
{
    const TCapaNota& capa = x.capa;
    if (linha.valBaseIcmRetido > 0 && linha.valIcmsRetido > 0 && capa.tipo != 'S') {
        v.baseIcmsRetido = linha.valBaseIcmRetido;
        v.valorIcmsRetido = linha.valIcmsRetido;
    } else if (linha.baseIcmsRetidoUnitarioAux > 0 && linha.valIcmsRetidoUnitarioAux > 0) {
        v.baseIcmsRetido = linha.baseIcmsRetidoUnitarioAux;
        v.valorIcmsRetido = linha.valIcmsRetidoUnitarioAux;
    }
    if (linha.conferencia == "S" && capa.tipo == 'E') {
        v.conferencia = v.q;
        x.parametros.comprometeItemPendente = false;
    }
    if (x.contexto.marca == "VOLV" && x.contexto.tipoMarca == "Q" && linha.pedido != 0)
        VinculaPedidoPendencias(x, v.chave.item, linha.pedido, v.q);
    Pendencias();
    x.totalCusto += v.custoEstoqueTotal != 0 ? v.custoEstoqueTotal : linha.valCustoMedio;
    x.totalCustoSemIcmsRetido += linha.valCustoMedioSemIcmsRet;
    // A line without cost still moves the stock value by a cent, so that the item keeps a value.
    v.custo = linha.valCustoMedio <= 0.001 ? 0.01
              : v.custoEstoqueTotal != 0   ? v.custoEstoqueTotal
                                           : linha.valCustoMedio;
    v.custoSemIcmsRetido = linha.valCustoMedioSemIcmsRet <= 0.001 ? 0.01 : linha.valCustoMedioSemIcmsRet;
    v.custoUnitario = linha.quantidade == 0 ? linha.valCustoMedio : linha.valCustoMedio / linha.quantidade;
    v.precoUnitario = PrecoUnitario(linha.valTotalNotaItem - linha.valDesconto, v.q);
    if (x.parametros.custoUltimaAquisicao && v.q > 0) {
        double total = linha.valTotalNotaItem + linha.valIpi - linha.valDesconto;
        if (x.parametros.icmsRetidoUltimaAquisicao)
            total += linha.valorIcmsRetARecolher + linha.valIcmsRetido;
        if (x.parametros.fretePorFora)
            total += linha.valFretePf;
        v.custoUltimaAquisicao = total / v.q;
    }
}

void TMovimentoLinha::Pendencias()
{
    if (!x.parametros.comprometeItemPendente || linha.pedido == 0)
        return;
    const bool revendaPedido = linha.revendaPedido != 0;
    const QString sql =
        revendaPedido
            ? "select count(*) from PEC_ITEM_PEDIDO IP join OFI_PECA_PENDENTE PP on PP.EMPRESA = IP.EMPRESA and"
              " PP.PEDIDO = IP.PEDIDO and PP.ITEM_ESTOQUE = IP.ITEM_ESTOQUE and PP.REVENDA_PEDIDO = IP.REVENDA"
              " where IP.EMPRESA = :EMPRESA and IP.REVENDA = :REVENDA and IP.PEDIDO = :PEDIDO and"
              " IP.ITEM_ESTOQUE = :ITEM and ((PP.REVENDA = PP.REVENDA_PEDIDO and PP.STATUS_PROVIDENCIA in"
              " ('0', '2', '3', '5', '6')) or (PP.STATUS_PROVIDENCIA = '1' and PP.REVENDA <> PP.REVENDA_PEDIDO))"
            : "select count(*) from PEC_ITEM_PEDIDO IP join OFI_PECA_PENDENTE PP on PP.EMPRESA = IP.EMPRESA and"
              " PP.PEDIDO = IP.PEDIDO and PP.ITEM_ESTOQUE = IP.ITEM_ESTOQUE and PP.REVENDA = IP.REVENDA"
              " where IP.EMPRESA = :EMPRESA and IP.REVENDA = :REVENDA and IP.PEDIDO = :PEDIDO and"
              " IP.ITEM_ESTOQUE = :ITEM and PP.STATUS_PROVIDENCIA in ('0', '2', '3', '5')";
    v.pedidoComPendencias =
        x.banco
            .Scalar(sql, Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                                            {"REVENDA", revendaPedido ? linha.revendaPedido : x.argumentos.revenda},
                                            {"PEDIDO", linha.pedido},
                                            {"ITEM", v.chave.item}}))
            .AsInteger()
        > 0;
    if (x.capa.tipo == 'E' && v.pedidoComPendencias)
        v.pendencia = v.q;
}

void TMovimentoLinha::Futuros()
{
    const TCapaNota& capa = x.capa;
    if (capa.encomendaEntregaFutura && capa.tipo == 'E')
        MoveFuturo("QTD_ENTREGA_FUTURA", x.sinalOposto);
    if (capa.encomendaVendaFutura && capa.tipo == 'S')
        MoveFuturo("QTD_VENDA_FUTURA", x.sinalEstoque);
    if (capa.notaOrdem && x.contexto.marca == "CUMI" && capa.tipo == 'S') {
        if (!x.Cancelamento())
            MoveFuturo("QTD_ORDEM", x.sinalEstoque);
        else
            x.banco.Execute(
                "update CUM_NF_ORDEM_ITEM set STATUS = 'C' where EMPRESA = :EMPRESA and"
                " REVENDA = :REVENDA and CONTATO = :CONTATO",
                Parameters::Named(
                    {{"EMPRESA", x.contexto.empresa}, {"REVENDA", x.contexto.revenda}, {"CONTATO", capa.contato}}));
    }
}

void TMovimentoLinha::ConfereDisponivel()
{
    const bool confere = (!x.Faturamento() && x.sinalEstoque.Subtrai())
                         || (x.Faturamento() && x.capa.subtipo == 'D' && x.sinalEstoque.Subtrai() && v.conferencia == 0
                             && !x.recompraGM && !x.recompraMBB && !x.integracaoPedidos);
    if (!confere)
        return;
    Cursor estoque = x.banco.Query(
        "select I.ITEM_ESTOQUE_PUB, (R.QTD_CONTABIL) - (" + QString(Reservas).replace("QTD_", "R.QTD_")
            + ") as DISPONIVEL from PEC_ITEM_REVENDA R join PEC_ITEM_ESTOQUE I on I.EMPRESA = R.EMPRESA and"
              " I.ITEM_ESTOQUE = R.ITEM_ESTOQUE where R.EMPRESA = :EMPRESA and R.REVENDA = :REVENDA and"
              " R.ITEM_ESTOQUE = :ITEM",
        ParametrosItem(v.chave));
    QString codigo = QString::number(v.chave.item);
    double disponivel = 0;
    if (estoque.Next()) {
        codigo = estoque["ITEM_ESTOQUE_PUB"].AsString();
        disponivel = estoque["DISPONIVEL"].AsFloat();
    }
    disponivel += v.pendencia;
    // A counter attendance still holds the line's quantity among its reservations.
    const Value balcao = x.banco.Scalar(
        "select count(*) from PEC_PECA_BALCAO where EMPRESA = :EMPRESA and"
        " REVENDA = :REVENDA and ATENDE_BALCAO = :CONTATO",
        Parameters::Named(
            {{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}, {"CONTATO", x.capa.contato}}));
    if (balcao.AsInteger() > 0)
        disponivel += v.q;
    if (v.q - disponivel > 0.001 && !v.garantia.DispensaDisponibilidade())
        throw TRecusaEstoque(
            1, QString("Quantidade em Estoque do Item [%1] não permite Cancelamento/Exclusão.").arg(codigo));
    if (ItemComQuantidadeNegativa(x.banco, v.chave))
        throw TRecusaEstoque(2, QString("Item [%1] possui quantidade negativa. Verificar!").arg(codigo));
}

void TMovimentoLinha::AtualizacaoPrincipal()
{
    const TSinal sinal = x.sinalEstoque;
    const double comprometida =
        x.banco.Scalar("select QTD_COMPROMETIDA from PEC_ITEM_REVENDA" + ChaveItemSql, ParametrosItem(v.chave))
            .AsFloat();
    const bool semEstoque = v.garantia.semEstoque;
    if (semEstoque)
        MovimentaGarantiaSemEstoque(x, v.garantia, v.chave.item, v.q);
    x.pertenceTerceiros = PertenceTerceiros();
    TAtribuicoes set;
    if (semEstoque) {
        // The part goes straight to the work order: it is in stock and budgeted at once.
        set.Move("QTD_CONTABIL", sinal, v.q);
        set.Move("QTD_ORCADA", sinal, v.q);
    } else {
        if (v.garantia.tipoPedido == 480) {
            // A manufacturing warranty moves only the manufacturing quantity: no stock, internal or boutique column.
            set.Atribui("QTD_FABRICACAO",
                        sinal.Subtrai() ? "coalesce(QTD_FABRICACAO, 0) + cast(:Q as numeric(18,4))"
                                        : "case when coalesce(QTD_FABRICACAO, 0) <= 0 then coalesce(QTD_FABRICACAO, 0)"
                                          " + cast(:Q as numeric(18,4)) else QTD_FABRICACAO -"
                                          " cast(:Q as numeric(18,4)) end");
        } else {
            if (x.capa.fechaMovInterna)
                set.Move("QTD_MOV_INTERNA", x.sinalOposto, v.q);
            else if (!x.pertenceTerceiros)
                set.Move("QTD_CONTABIL", sinal, v.q);
            else if (x.argumentos.atualizaPertenceTerceiros)
                set.Move("QTD_PERTENCE_TERCEIROS", sinal, v.q);
            if (x.capa.serieAjusteInterno)
                set.Move("QTD_MOV_INTERNA", sinal, v.q);
            if (x.contatoBoutique)
                set.Move("QTD_BOUTIQUE", sinal, v.q);
        }
    }
    set.Move("VAL_ESTOQUE", sinal, v.custo);
    set.Move("VAL_ESTOQUE_SEM_ICMSRET", sinal, v.custoSemIcmsRetido);
    set.Move("QTD_CONFERENCIA", sinal, v.conferencia);
    if (!semEstoque && x.parametros.comprometeItemPendente && v.pedidoComPendencias) {
        // A billing commits what the order brings for its requests, but never more than the line's pending
        // quantity: with other quantities already committed the column becomes the line's own, and what was
        // committed before is not kept anywhere. A reversal therefore takes the line's quantity back off, not below
        // 0, which gives back exactly what was there when nothing else was committed; the rule as written (the
        // pending quantity again) would leave the line's quantity committed after a cancellation.
        if (!x.Faturamento())
            set.Atribui("QTD_COMPROMETIDA", "case when coalesce(QTD_COMPROMETIDA, 0) " + sinal.Texto()
                                                + "cast(:COMPROMETE as numeric(18,4)) < 0 then 0 else"
                                                  " coalesce(QTD_COMPROMETIDA, 0) "
                                                + sinal.Texto() + "cast(:COMPROMETE as numeric(18,4)) end");
        else
            set.Atribui("QTD_COMPROMETIDA", "cast(:COMPROMETE as numeric(18,4))");
    }
    set.Move("BASE_ICMS_RETIDO", sinal, v.baseIcmsRetido);
    set.Move("VAL_ICMS_RETIDO", sinal, v.valorIcmsRetido);
    set.Atribui("ORDEM_TRANSACAO", "coalesce(ORDEM_TRANSACAO, 0) + 1");
    Parameters parametros = ParametrosItem(v.chave);
    for (const auto& [marcador, valor] : set.Valores())
        parametros.Set(marcador, valor);
    if (v.garantia.tipoPedido == 480 && !semEstoque)
        parametros.Set("Q", v.q);
    if (!x.Faturamento())
        parametros.Set("COMPROMETE", v.q);
    else if (v.pendencia < v.q + comprometida)
        parametros.Set("COMPROMETE", v.pendencia);
    else
        parametros.Set("COMPROMETE", sinal.Subtrai() ? comprometida - v.q : comprometida + v.q);
    x.banco.Execute("update PEC_ITEM_REVENDA set " + set.Texto() + ChaveItemSql, parametros);
}

void TMovimentoLinha::Datas()
{
    const TCapaNota& capa = x.capa;
    Parameters parametros = ParametrosItem(v.chave);
    parametros.Set("DATA", capa.dtaEntradaSaida);
    if (capa.tipo == 'E' && x.Faturamento()) {
        parametros.Set("QUANTIDADE", v.q).Set("AGORA", Clock::Now()).Set("CUSTO", v.custoUnitario);
        x.banco.Execute("update PEC_ITEM_REVENDA set DTA_ULT_ENTRADA = :DATA, QTD_ULT_ENTRADA = :QUANTIDADE,"
                        " DTA_ESTOQUE_ALTERADO = :AGORA, CUS_ULT_ENTRADA = :CUSTO"
                            + ChaveItemSql,
                        parametros);
    }
    if (capa.tipo == 'E' && (capa.subtipo == 'A' || capa.subtipo == 'N' || capa.subtipo == 'T'))
        x.banco.Execute("update PEC_ITEM_REVENDA set DTA_PRIM_ENTRADA = :DATA" + ChaveItemSql
                            + " and DTA_PRIM_ENTRADA = :NUNCA",
                        Parameters(parametros).Set("NUNCA", QDate(1900, 1, 1)));
    if (capa.tipo == 'S')
        x.banco.Execute(QString("update PEC_ITEM_REVENDA set DTA_SAIDA = :DATA")
                            + (x.contexto.marca == "SCA" ? ", DSM_ENVIO_CORRECAO = 'N'" : "") + ChaveItemSql,
                        parametros);
}

/// Each billed line carries the item's transaction order and what was free for sale after it.
void TMovimentoLinha::Disponivel()
{
    Cursor estoque = x.banco.Query("select ORDEM_TRANSACAO, " + ZGPecas01::ExpressaoDisponivel()
                                       + " as DISPONIVEL from PEC_ITEM_REVENDA" + ChaveItemSql,
                                   ParametrosItem(v.chave));
    if (!estoque.Next())
        return;
    Parameters parametros;
    x.ChavesNota(parametros);
    parametros.Set("ORDEM_TRANSACAO", estoque["ORDEM_TRANSACAO"].AsInteger())
        .Set("DISPONIVEL", estoque["DISPONIVEL"].AsFloat())
        .Set("ITEM", v.chave.item);
    x.banco.Execute("update FAT_MOVIMENTO_ITEM set ORDEM_TRANSACAO = :ORDEM_TRANSACAO,"
                    " QTD_DISPONIVEL = QUANTIDADE + cast(:DISPONIVEL as numeric(18,4)) where "
                        + x.FiltroNota() + " and ITEM_ESTOQUE = :ITEM",
                    parametros);
}

void TMovimentoLinha::Demanda()
{
    const TCapaNota& capa = x.capa;
    if (linha.atualizaDemanda != "S" || capa.tipo != 'S' || (capa.subtipo == 'T' && linha.atualizaDemandaTransf != "S")
        || !MesmoMes(capa.dtaEntradaSaida, x.dataBanco))
        return;
    const QString canal = capa.identificacaoDepartamento == "T"   ? "DEMANDA_TELEMARK"
                          : capa.identificacaoDepartamento == "O" ? "DEMANDA_OFICINA"
                                                                  : "DEMANDA_BALCAO";
    TAtribuicoes set;
    set.Move("DEMANDA_MES", x.sinalOposto, v.q);
    set.Move("OCORRENCIA_VENDAS", x.sinalOposto, 1);
    set.Move(canal, x.sinalOposto, v.q);
    Parameters parametros = ParametrosItem(v.chave);
    for (const auto& [marcador, valor] : set.Valores())
        parametros.Set(marcador, valor);
    x.banco.Execute("update PEC_ITEM_REVENDA set " + set.Texto() + ChaveItemSql, parametros);
}

/// An item without stock keeps no value; one with stock keeps at least a cent a unit.
void TMovimentoLinha::LimpaValores()
{
    const Parameters parametros = ParametrosItem(v.chave);
    x.banco.Execute("update PEC_ITEM_REVENDA set VAL_ESTOQUE = 0, BASE_ICMS_RETIDO = 0, VAL_ICMS_RETIDO = 0,"
                    " VAL_ESTOQUE_SEM_ICMSRET = 0, QTD_BOUTIQUE = 0, QTD_CONTABIL = 0"
                        + ChaveItemSql + " and QTD_CONTABIL < 0.01",
                    parametros);
    x.banco.Execute("update PEC_ITEM_REVENDA set VAL_ESTOQUE = QTD_CONTABIL * 0.01,"
                    " VAL_ESTOQUE_SEM_ICMSRET = QTD_CONTABIL * 0.01"
                        + ChaveItemSql + " and QTD_CONTABIL >= 0.01 and VAL_ESTOQUE < 0.01",
                    parametros);
}

void MovimentaItens(TExecucaoEstoque& execucao, const std::vector<TLinhaNota>& linhas)
{
    for (const TLinhaNota& linha : linhas)
        TMovimentoLinha(execucao, linha).Executa();
}
