#include "billing/stock/estoque_pecas_server.h"

#include "billing/stock/auxiliares_estoque.h"
#include "billing/stock/balcao.h"
#include "billing/stock/item_estoque.h"
#include "billing/stock/pendencias.h"
#include "platform/sql/database.h"
#include "services/functions/taxes/media_movel.h"
#include "suite/pecas02.h"

namespace {

QChar Letra(const Value& valor)
{
    const QString texto = valor.AsString();
    return texto.isEmpty() ? QChar(' ') : texto.front();
}

bool Sim(const Value& valor)
{
    return valor.AsString() == "S";
}

/// Whether a table of outgoing notes names this invoice.
bool NotaDeSaida(TExecucaoEstoque& x, const QString& tabela)
{
    Parameters nota;
    x.ChavesNota(nota);
    return x.banco
               .Scalar("select count(*) from " + tabela
                           + " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and NUMERO_NOTA_SAIDA = :NUMERO and"
                             " SERIE_NOTA_SAIDA = cast(:SERIE as varchar(5)) and TIPO_TRANSACAO_SAIDA = :TIPO_TRANSACAO"
                             " and CONTADOR_SAIDA = :CONTADOR",
                       nota)
               .AsInteger()
           > 0;
}

void LeRecompras(TExecucaoEstoque& x)
{
    x.recompraGM = NotaDeSaida(x, "GMC_RECOMPRA");
    x.recompraMBB = NotaDeSaida(x, "MBB_RECOMPRA");
    x.processoCummins =
        NotaProcessoCummins(x.banco, x.argumentos.empresa, x.argumentos.revenda, qint64(x.argumentos.numeroNota));
    x.tabelaIntegracao = x.processoCummins ? "CUM_DRAVEL_PEDIDO_ITENS" : "CUM_PARTNET";
    const QString controle = x.processoCummins ? "QTD_CTRL_SALDO_ITENS_DRAVEL" : "QTD_CONTROLE_SALDO_ITENS";
    x.integracaoPedidos = NotaDeSaida(x, x.tabelaIntegracao);
    if (x.integracaoPedidos
        && x.banco.Scalar("select " + controle + " from CUM_PARAMETRO where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
                          Parameters::Named({{"EMPRESA", x.contexto.empresa}, {"REVENDA", x.contexto.revenda}}))
                   .AsInteger()
               == 1)
        x.colunaConferencia = "QTD_COMPROMETIDA";
}

void LeParametros(TExecucaoEstoque& x)
{
    const Parameters chaves = Parameters::Named({{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}});
    Cursor pecas = x.banco.Query("select COMPROMETE_ITEM_PENDENTE, CON_TEL_CON_VAL_ULT_AQUISICAO,"
                                 " CON_ICMS_RET_REC_ULT_AQUISICAO, CON_FRET_POR_FOR_ULT_AQUISICAO from PEC_PARAMETRO"
                                 " where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
                                 chaves);
    if (pecas.Next()) {
        x.parametros.comprometeItemPendente = Sim(pecas["COMPROMETE_ITEM_PENDENTE"]);
        x.parametros.custoUltimaAquisicao = Sim(pecas["CON_TEL_CON_VAL_ULT_AQUISICAO"]);
        x.parametros.icmsRetidoUltimaAquisicao = Sim(pecas["CON_ICMS_RET_REC_ULT_AQUISICAO"]);
        x.parametros.fretePorFora = Sim(pecas["CON_FRET_POR_FOR_ULT_AQUISICAO"]);
    }
    x.parametros.atualizaItemPendente = Sim(x.banco.Scalar(
        "select ATUALIZAR_ITEM_PENDENTE from OFI_PARAMETRO where EMPRESA = :EMPRESA and REVENDA = :REVENDA", chaves));
    x.parametros.novaGarantia =
        x.contexto.marca == "RENA"
        && Sim(x.banco.Scalar("select NOVA_GARANTIA from REN_PARAMETRO where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
                              chaves));
}

QString SqlCapa(const TExecucaoEstoque& x)
{
    return "select FMC.USUARIO, FMC.FATOPERACAO_ORIGINAL, FMC.DEPARTAMENTO, FMC.DTA_DOCUMENTO, FMC.DTA_ENTRADA_SAIDA,"
           " FMC.CONTATO, FMC.CLIENTE, FMC.ENCOMENDA_ENTREGA_FUTURA, FMC.ENCOMENDA_VENDA_FUTURA, FTT.TIPO,"
           " FTT.SUBTIPO_TRANSACAO, FTT.NOTA_ORDEM, FMC.EMPRESA_ORIGINAL_TRANS, FMC.REVENDA_ORIGINAL_TRANS,"
           " FMC.OPERACAO_ORIGINAL_TRANS, FTT.ATUALIZA_DEMANDA, FMC.NF_FECHA_MOV_INT, FMC.TIPO_OS,"
           " (select max(GR.REVENDA) from GER_REVENDA GR where GR.EMPRESA = FMC.EMPRESA and GR.CLIENTE = FMC.CLIENTE)"
           " as REVENDA_DESTINO, GD.IDENTIFICACAO"
           " from FAT_MOVIMENTO_CAPA FMC join FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO"
           " left join GER_DEPARTAMENTO GD on GD.EMPRESA = FMC.EMPRESA and GD.REVENDA = FMC.REVENDA and"
           " GD.DEPARTAMENTO = FMC.DEPARTAMENTO where "
           + x.FiltroNota("FMC.");
}

/// Throws when the invoice is not there: nothing could be moved.
void LeCapa(TExecucaoEstoque& x)
{
    Parameters parametros;
    x.ChavesNota(parametros);
    Cursor cursor = x.banco.Query(SqlCapa(x), parametros);
    if (!cursor.Next())
        throw Error(QString("Nota Fiscal %1 série %2 não encontrada.")
                        .arg(qint64(x.argumentos.numeroNota))
                        .arg(x.argumentos.serie));
    TCapaNota& capa = x.capa;
    capa.usuario = cursor["USUARIO"].AsInteger();
    capa.fatOperacaoOriginal = cursor["FATOPERACAO_ORIGINAL"].AsInteger();
    capa.departamento = cursor["DEPARTAMENTO"].AsInteger();
    capa.dtaDocumento = cursor["DTA_DOCUMENTO"].AsDate();
    capa.dtaEntradaSaida = cursor["DTA_ENTRADA_SAIDA"].AsDate();
    capa.contato = cursor["CONTATO"].AsInteger();
    capa.cliente = cursor["CLIENTE"].AsInteger();
    capa.encomendaEntregaFutura = Sim(cursor["ENCOMENDA_ENTREGA_FUTURA"]);
    capa.encomendaVendaFutura = Sim(cursor["ENCOMENDA_VENDA_FUTURA"]);
    capa.tipo = Letra(cursor["TIPO"]);
    capa.subtipo = Letra(cursor["SUBTIPO_TRANSACAO"]);
    capa.notaOrdem = Sim(cursor["NOTA_ORDEM"]);
    capa.empresaOriginalTrans = cursor["EMPRESA_ORIGINAL_TRANS"].AsInteger();
    capa.revendaOriginalTrans = cursor["REVENDA_ORIGINAL_TRANS"].AsInteger();
    capa.operacaoOriginalTrans = cursor["OPERACAO_ORIGINAL_TRANS"].AsInteger();
    capa.revendaDestino = cursor["REVENDA_DESTINO"].AsInteger();
    capa.atualizaDemanda = Sim(cursor["ATUALIZA_DEMANDA"]);
    capa.fechaMovInterna = Sim(cursor["NF_FECHA_MOV_INT"]);
    capa.serieAjusteInterno = x.argumentos.serie == "AJMI";
    capa.tipoOs = cursor["TIPO_OS"].AsString();
    if (x.contexto.marca == "SCA")
        capa.tipoOs = capa.tipoOs.left(1);
    if (!cursor["DEPARTAMENTO"].IsNull())
        capa.identificacaoDepartamento = cursor["IDENTIFICACAO"].AsString();

    x.sinalEstoque = capa.tipo == 'S' ? TSinal::Menos() : TSinal::Mais();
    if (!x.Faturamento())
        x.sinalEstoque = x.sinalEstoque.Oposto();
    x.sinalOposto = x.sinalEstoque.Oposto();

    if (capa.fatOperacaoOriginal != 0 && (capa.subtipo == 'D' || capa.subtipo == 'P' || capa.subtipo == 'R')) {
        Cursor referencia = x.banco.Query(
            "select FTT.TIPO, FTT.SUBTIPO_TRANSACAO from FAT_MOVIMENTO_CAPA FMC join FAT_TIPO_TRANSACAO FTT on"
            " FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO where FMC.FATOPERACAO = :OPERACAO",
            Parameters::Named({{"OPERACAO", capa.fatOperacaoOriginal}}));
        if (referencia.Next()) {
            capa.tipoReferencia = Letra(referencia["TIPO"]);
            capa.subtipoReferencia = Letra(referencia["SUBTIPO_TRANSACAO"]);
        }
    }
}

void LeContato(TExecucaoEstoque& x)
{
    const Parameters chaves = Parameters::Named(
        {{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}, {"CONTATO", x.capa.contato}});
    x.contatoBoutique = Sim(x.banco.Scalar("select CONTATO_BOUTIQUE from OFI_ATENDIMENTO where EMPRESA = :EMPRESA and"
                                           " REVENDA = :REVENDA and CONTATO = :CONTATO",
                                           chaves));
    // The chassis history of the attendance's vehicle gets the invoice once.
    TContatosOrdemServico relacionados =
        BuscaContatosOrdemServico(x.banco, x.argumentos.empresa, x.argumentos.revenda, x.capa.contato);
    if (relacionados.contatos.empty())
        relacionados.contatos.push_back(x.capa.contato);
    Cursor atendimento = x.banco.Query(
        x.banco.Sql().FirstRows("select OS.CHASSI, OS.NRO_OS from OFI_ATENDIMENTO OA join OFI_ORDEM_SERVICO OS on"
                                " OS.EMPRESA = OA.EMPRESA and OS.REVENDA = OA.REVENDA and OS.CONTATO = OA.CONTATO"
                                " where OA.EMPRESA = :EMPRESA and OA.REVENDA = :REVENDA and OA.CONTATO in ("
                                    + ListaNumeros(relacionados.contatos) + ") order by OS.NRO_OS",
                                1),
        chaves);
    if (atendimento.Next() && !atendimento["CHASSI"].AsString().isEmpty() && atendimento["NRO_OS"].AsInteger() > 0) {
        x.chassi = atendimento["CHASSI"].AsString();
        x.nroOs = atendimento["NRO_OS"].AsInteger();
        Parameters ficha;
        x.ChavesNota(ficha);
        ficha.Set("CHASSI", x.chassi).Set("NRO_OS", x.nroOs);
        if (x.banco
                .Scalar("select count(*) from OFI_FICHA_MOVIMENTO where CHASSI = :CHASSI and NRO_OS = :NRO_OS"
                        " and "
                            + x.FiltroNota(),
                        ficha)
                .AsInteger()
            == 0)
            x.banco.Execute("insert into OFI_FICHA_MOVIMENTO (CHASSI, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL,"
                            " SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, NRO_OS) values (:CHASSI, :EMPRESA,"
                            " :REVENDA, :NUMERO, :SERIE, :TIPO_TRANSACAO, :CONTADOR, :NRO_OS)",
                            ficha);
    }
    x.origemContato = x.banco
                          .Scalar("select ORIGEM from CAC_CONTATO where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
                                  " and CONTATO = :CONTATO",
                                  chaves)
                          .AsString();
}

const QStringList TabelasDaExclusao = {
    "VWB_PEDIDO_RECEBIDO",          "VWB_PEDIDO",         "VWB_PEDIDO_TERCEIRO",
    "VWB_VENDA_NORMAL_NF",          "FAT_NFE_EVENTO",     "FAT_MOVIMENTO_IMPOSTOS",
    "FAT_MOVIMENTO_ITEM_DEVOLUCAO", "FAT_MOVIMENTO_ITEM", "FAT_PARAMETROS_IMPORTACAO_XML"};

} // namespace

int TdmEstoquePecasServer::AtualizaEstoqueNotaFiscal(Database& conexao, const TArgumentosEstoque& argumentos)
{
    m_ultimoErro.clear();
    TExecucaoEstoque execucao(conexao, m_contexto, argumentos);
    execucao.entradaFCI = argumentos.dataHora;
    try {
        Transaction transacao(conexao);
        Executa(execucao);
        transacao.Commit();
        return 0;
    } catch (const TRecusaEstoque& recusa) {
        m_ultimoErro = recusa.Message();
        return recusa.Resultado();
    } catch (const Error& erro) {
        m_ultimoErro = erro.Message();
        const auto* banco = dynamic_cast<const DatabaseError*>(&erro);
        // The trace is a help for whoever looks into the failure; not writing it changes nothing of the answer.
        (void)GravaRastroIntegraPecas(m_contexto.pastaRastro,
                                      "cdsTrNF01: " + SqlCapa(execucao) + "\r\nsdsTrNF02: " + SqlLinhasNota(execucao)
                                          + "\r\nsdsTrNF03: " + (banco ? banco->Sql() : QString()));
        return 3;
    }
}

void TdmEstoquePecasServer::AcertaEstoqueItem(Database& conexao, int empresa, int revenda, int item, const QDate& data,
                                              bool flag) const
{
    ZGPecas02::Current().DLL_AcertaEstoque(conexao, empresa, revenda, item, data.startOfDay(), flag, 0);
    m_media.BuscaMediaImpostos(empresa, revenda, item, data, data, {});
}

void TdmEstoquePecasServer::Executa(TExecucaoEstoque& x)
{
    x.dataBanco = x.banco.Scalar(x.banco.Sql().ClockQuery()).AsDate();
    LeRecompras(x);
    LeParametros(x);
    LeCapa(x);
    LeContato(x);

    if (x.capa.subtipo == 'D') {
        // A return is credited to the sellers of the sale it returns.
        Parameters nota;
        x.ChavesNota(nota);
        x.banco.Execute("delete from FAT_NOTAS_VENDEDOR where " + x.FiltroNota(), nota);
        if (!x.Exclusao())
            x.banco.Execute(
                "insert into FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                " TIPO_TRANSACAO, CONTADOR, VENDEDOR, TIPO_VENDEDOR) select distinct :EMPRESA, :REVENDA, :NUMERO,"
                " cast(:SERIE as varchar(5)), :TIPO_TRANSACAO, :CONTADOR, NV.VENDEDOR, NV.TIPO_VENDEDOR"
                " from FAT_NOTAS_VENDEDOR NV join FAT_MOVIMENTO_CAPA FMC on FMC.EMPRESA = NV.EMPRESA and"
                " FMC.REVENDA = NV.REVENDA and FMC.NUMERO_NOTA_FISCAL = NV.NUMERO_NOTA_FISCAL and"
                " FMC.SERIE_NOTA_FISCAL = NV.SERIE_NOTA_FISCAL and FMC.TIPO_TRANSACAO = NV.TIPO_TRANSACAO and"
                " FMC.CONTADOR = NV.CONTADOR where FMC.FATOPERACAO = :ORIGINAL and FMC.TOT_MERCADORIA > 0",
                Parameters(nota).Set("ORIGINAL", x.capa.fatOperacaoOriginal));
    }
    const std::vector<TLinhaNota> linhas = LeLinhasNota(x);
    if (x.Exclusao() && x.parametros.atualizaItemPendente)
        DesfazAlocacao(x);
    if (x.contatoBoutique)
        GravaBoutique(x, linhas);
    MovimentaItens(x, linhas);

    Parameters nota;
    x.ChavesNota(nota);
    const QString filtro = " where " + x.FiltroNota();
    x.banco.Execute("update FAT_MOVIMENTO_ITEM set CALCULADO = 'F'" + filtro, nota);
    if (x.Faturamento())
        x.banco.Execute("update FAT_MOVIMENTO_CAPA set STATUS = 'F', TOT_CUSTO_MEDIO = :CUSTO,"
                        " TOT_CUSTO_MEDIO_SEM_ICMSRET = :CUSTO_SEM"
                            + filtro,
                        Parameters(nota).Set("CUSTO", x.totalCusto).Set("CUSTO_SEM", x.totalCustoSemIcmsRetido));
    if (x.Cancelamento()) {
        x.banco.Execute("update FAT_MOVIMENTO_CAPA set STATUS = 'C', DTA_CANCELAMENTO_NOTA = :DATA,"
                        " USUARIO_CANCELAMENTO = :USUARIO"
                            + filtro,
                        Parameters(nota).Set("DATA", x.argumentos.dataHora.date()).Set("USUARIO", x.contexto.usuario));
        // The entry that mirrors a transfer at the receiving dealership goes with it while still open.
        Cursor espelho = x.banco.Query(
            "select FMC.REVENDA, FMC.TIPO_TRANSACAO, FMC.CONTADOR from FAT_MOVIMENTO_CAPA FMC join"
            " FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO where FMC.EMPRESA = :EMPRESA and"
            " FMC.CLIENTE = :CLIENTE and FMC.NUMERO_NOTA_FISCAL = :NUMERO and FMC.NF_ORIGINAL_TRANS = :NUMERO and"
            " FMC.SERIE_NOTA_FISCAL = cast(:SERIE as varchar(5)) and FMC.STATUS = 'A' and FTT.TIPO = 'E' and"
            " FTT.SUBTIPO_TRANSACAO = 'T'",
            Parameters(nota).Set("CLIENTE", x.contexto.clienteRevenda));
        if (espelho.Next()) {
            Parameters chaves = nota;
            chaves.Set("REVENDA", espelho["REVENDA"])
                .Set("TIPO_TRANSACAO", espelho["TIPO_TRANSACAO"])
                .Set("CONTADOR", espelho["CONTADOR"]);
            x.banco.Execute("delete from FAT_MOVIMENTO_ITEM" + filtro, chaves);
            x.banco.Execute("delete from FAT_MOVIMENTO_CAPA" + filtro, chaves);
        }
        x.banco.Execute("delete from OFI_FICHA_MOVIMENTO" + filtro, nota);
    }
    if (x.Exclusao()) {
        for (const QString& tabela : TabelasDaExclusao)
            x.banco.Execute("delete from " + tabela + filtro, nota);
        if (x.capa.tipo == 'S') {
            x.banco.Execute("delete from FAT_MOVIMENTO_SERVICO" + filtro, nota);
            x.banco.Execute("delete from FAT_NOTAS_VENDEDOR" + filtro, nota);
            if (!x.chassi.isEmpty())
                x.banco.Execute("delete from OFI_FICHA_MOVIMENTO" + filtro
                                    + " and CHASSI = :CHASSI and NRO_OS = :NRO_OS",
                                Parameters(nota).Set("CHASSI", x.chassi).Set("NRO_OS", x.nroOs));
        }
        x.banco.Execute("delete from FAT_MOVIMENTO_NFE" + filtro, nota);
        x.banco.Execute("delete from FAT_MOVIMENTO_CAPA" + filtro, nota);
        if (x.banco.Scalar("select count(*) from FAT_MOVIMENTO_CAPA" + filtro, nota).AsInteger() > 0)
            throw Error("[Erro 2213] Erro na Exclusão da Capa da Nota Fiscal.");
    }
    const QString origem = x.argumentos.origem;
    if (x.Faturamento() && (origem.isEmpty() || origem == "null" || origem == "ST" || origem == "ATENDIMENTOBALCAO"))
        FechaAtendimentoBalcao(x);
    // An exclusion deleted the lines, so it has none to work out: its items are adjusted once, below.
    if (!x.Exclusao())
        RecalculaReservas(x, linhas, [&](int item) {
            AcertaEstoqueItem(x.banco, x.argumentos.empresa, x.argumentos.revenda, item, x.capa.dtaEntradaSaida);
        });
    if (x.pertenceTerceiros) {
        x.banco.Execute("update FAT_MOVIMENTO_ITEM set VAL_CUSTO_MEDIO = 0" + filtro, nota);
        if (x.banco.Scalar("select count(*) from FAT_MOVIMENTO_ITEM" + filtro, nota).AsInteger() > 0)
            x.banco.Execute("update FAT_MOVIMENTO_CAPA set TOT_CUSTO_MEDIO = 0" + filtro, nota);
    }
    for (int item : x.itensExcluidos)
        AcertaEstoqueItem(x.banco, x.argumentos.empresa, x.argumentos.revenda, item, x.capa.dtaEntradaSaida);
    if (x.capa.tipo == 'E' && x.Faturamento() && x.parametros.atualizaItemPendente)
        for (const TRecebimentoPedido& recebimento : RecebimentosDePedido(x, linhas))
            (void)AtualizaItemPendente(x, x.argumentos.empresa, recebimento.revendaPedido,
                                       x.parametros.comprometeItemPendente, recebimento.quantidade, recebimento.pedido,
                                       recebimento.item);
    if (x.contexto.marca == "ZUDI" && x.Cancelamento() && x.capa.tipo == 'S' && x.capa.atualizaDemanda)
        EstornaDemandaSemanal(x, linhas);
}
