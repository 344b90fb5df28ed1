#include "billing/stock/item_estoque.h"

#include "platform/sql/database.h"
#include "utils/rounding.h"

#include <algorithm>
#include <cmath>

int ItemSubstituto(const TExecucaoEstoque& x, int item)
{
    const Value substituto = x.banco.Scalar(
        "select R.ITEM_ESTOQUE from PEC_ITEM_RELACAO R join PEC_ITEM_ESTOQUE E on E.EMPRESA = R.EMPRESA and"
        " E.ITEM_ESTOQUE = R.ITEM_ESTOQUE where R.EMPRESA = :EMPRESA and R.ITEM_PUBLICO = :ITEM",
        Parameters::Named({{"EMPRESA", x.argumentos.empresa}, {"ITEM", item}}));
    return substituto.IsNull() ? item : substituto.AsInteger();
}

int RevendaPedido(const TExecucaoEstoque& x, const TLinhaNota& linha)
{
    return linha.revendaPedido != 0 ? linha.revendaPedido : x.argumentos.revenda;
}

QString SqlLinhasNota(const TExecucaoEstoque& execucao)
{
    return "select FMI.ORDEM, FMI.ITEM_ESTOQUE, FMI.ITEM_ESTOQUE_RECEB_TRANSF, FMI.PEDIDO, FMI.REVENDA_PEDIDO,"
           " FMI.QUANTIDADE, FMI.ATUALIZA_DEMANDA, FF.ATUALIZA_DEMANDA_TRANSF, FMI.BASE_ICMS_RETIDO_UNITARIO_AUX,"
           " FMI.VAL_ICMS_RETIDO_UNITARIO_AUX, FMI.CONFERENCIA, FMI.VAL_BASE_ICM_RETIDO, FMI.VAL_ICMS_RETIDO,"
           " FMI.VAL_CUSTO_MEDIO, FMI.VAL_CUSTO_MEDIO_SEM_ICMSRET, FMI.VAL_DESCONTO, FMI.VAL_TOTAL_NOTA_ITEM,"
           " FMI.CLIENTE_ARMAZEM, FMI.CODIGO_FCI, FMI.QTDE_CADA_FCI, FMI.PRC_IMPORTACAO_CI, FMI.VAL_IPI,"
           " FMI.VALOR_ICMSRET_ARECOLHER, FMI.VAL_FRETE_PF, FMI.CODFISCAL_OPERACAO"
           " from FAT_MOVIMENTO_ITEM FMI left join FAT_TIPO_TRANSACAO FF on FF.TIPO_TRANSACAO = FMI.TIPO_TRANSACAO"
           " where "
           + execucao.FiltroNota("FMI.") + " order by FMI.ITEM_ESTOQUE, FMI.PEDIDO, FMI.ORDEM";
}

std::vector<TLinhaNota> LeLinhasNota(TExecucaoEstoque& execucao)
{
    Parameters parametros;
    execucao.ChavesNota(parametros);
    Cursor cursor = execucao.banco.Query(SqlLinhasNota(execucao), parametros);
    std::vector<TLinhaNota> linhas;
    while (cursor.Next())
        linhas.push_back({
            .ordem = cursor["ORDEM"].AsInteger(),
            .item = cursor["ITEM_ESTOQUE"].AsInteger(),
            .itemRecebTransf = cursor["ITEM_ESTOQUE_RECEB_TRANSF"].AsInteger(),
            .pedido = cursor["PEDIDO"].AsInteger(),
            .revendaPedido = cursor["REVENDA_PEDIDO"].AsInteger(),
            .quantidade = cursor["QUANTIDADE"].AsFloat(),
            .atualizaDemanda = cursor["ATUALIZA_DEMANDA"].AsString(),
            .atualizaDemandaTransf = cursor["ATUALIZA_DEMANDA_TRANSF"].AsString(),
            .baseIcmsRetidoUnitarioAux = cursor["BASE_ICMS_RETIDO_UNITARIO_AUX"].AsFloat(),
            .valIcmsRetidoUnitarioAux = cursor["VAL_ICMS_RETIDO_UNITARIO_AUX"].AsFloat(),
            .conferencia = cursor["CONFERENCIA"].AsString(),
            .valBaseIcmRetido = cursor["VAL_BASE_ICM_RETIDO"].AsFloat(),
            .valIcmsRetido = cursor["VAL_ICMS_RETIDO"].AsFloat(),
            .valCustoMedio = cursor["VAL_CUSTO_MEDIO"].AsFloat(),
            .valCustoMedioSemIcmsRet = cursor["VAL_CUSTO_MEDIO_SEM_ICMSRET"].AsFloat(),
            .valDesconto = cursor["VAL_DESCONTO"].AsFloat(),
            .valTotalNotaItem = cursor["VAL_TOTAL_NOTA_ITEM"].AsFloat(),
            .clienteArmazem = cursor["CLIENTE_ARMAZEM"].AsInteger(),
            .codigoFci = cursor["CODIGO_FCI"].AsString(),
            .qtdeCadaFci = cursor["QTDE_CADA_FCI"].AsString(),
            .prcImportacaoCi = cursor["PRC_IMPORTACAO_CI"].AsString(),
            .valIpi = cursor["VAL_IPI"].AsFloat(),
            .valorIcmsRetARecolher = cursor["VALOR_ICMSRET_ARECOLHER"].AsFloat(),
            .valFretePf = cursor["VAL_FRETE_PF"].AsFloat(),
            .codFiscalOperacao = cursor["CODFISCAL_OPERACAO"].AsInteger(),
        });
    return linhas;
}

void EstornaDemandaSemanal(TExecucaoEstoque& execucao, const std::vector<TLinhaNota>& linhas)
{
    const QDate data = execucao.capa.dtaEntradaSaida;
    const Value semana = execucao.banco.Scalar("select SEMANA from TOY_DATA_SEMANA where DATA = :DATA",
                                               Parameters::Named({{"DATA", data}}));
    if (semana.IsNull() || semana.AsInteger() < 0)
        return;
    // The demand goes back under the item whose stock the line moved.
    struct TEstorno
    {
        int item;
        double quantidade;
    };
    std::vector<TEstorno> estornos;
    for (const TLinhaNota& linha : linhas)
        estornos.push_back({ItemSubstituto(execucao, linha.item), linha.quantidade});
    std::ranges::stable_sort(estornos, {}, &TEstorno::item);
    for (const TEstorno& estorno : estornos)
        execucao.banco.Execute(
            "update TOY_DEMANDA_SEMANA set DEMANDA = DEMANDA - cast(:Q as numeric(15,2)), FREQUENCIA = FREQUENCIA - 1"
            " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and ITEM_ESTOQUE = :ITEM and ANO_SEMANA = :SEMANA",
            Parameters::Named({{"Q", std::round(estorno.quantidade * 100) / 100},
                               {"EMPRESA", execucao.argumentos.empresa},
                               {"REVENDA", execucao.argumentos.revenda},
                               {"ITEM", estorno.item},
                               {"SEMANA", data.year() * 100 + semana.AsInteger()}}));
}

bool ItemComQuantidadeNegativa(Database& banco, const TChaveItem& item)
{
    const Value negativos = banco.Scalar(
        "select count(*) from PEC_ITEM_REVENDA" + ChaveItemSql
            + " and (QTD_NEGOCIACAO < 0 or QTD_ALOCADA < 0 or QTD_ORCADA < 0 or QTD_LITIGIO < 0 or QTD_TRANSITO < 0"
              " or QTD_TERCEIROS < 0 or coalesce(QTD_PERTENCE_TERCEIROS, 0) < 0 or QTD_BOUTIQUE < 0"
              " or QTD_NEGOCIACAO_BOUTIQUE < 0 or QTD_CONFERENCIA < 0 or QTD_COMPROMETIDA < 0"
              " or coalesce(QTD_ENTREGA_FUTURA, 0) < 0 or coalesce(QTD_VENDA_FUTURA, 0) < 0"
              " or coalesce(QTD_ORDEM, 0) < 0)",
        ParametrosItem(item));
    return negativos.AsInteger() > 0;
}

double PrecoUnitario(double valorLiquido, double quantidade)
{
    return quantidade == 0 ? valorLiquido : QELUtils::ArredondaCentavosSimetrico(valorLiquido / quantidade);
}
