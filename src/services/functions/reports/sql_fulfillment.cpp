#include "services/functions/reports/sql_fulfillment.h"

#include "platform/error.h"
#include "services/functions/reports/sql_relatorios.h"
#include "utils/sql_filters.h"

#include <QRegularExpression>

namespace {

enum class TParte { Itens, DescricaoLivre, Transferencias };

QString Colunas(const QString& tipo, const QString& item, const QString& quantidade, const QString& valor,
                bool comOrdem)
{
    return QString("select C.DTA_ENTRADA_SAIDA, '%1' TIP, C.EMPRESA, C.REVENDA, C.NUMERO_NOTA_FISCAL,"
                   " C.TIPO_TRANSACAO, C.DTA_DOCUMENTO, %2 ORDEM, %3 QUANTIDADE, C.SERIE_NOTA_FISCAL,"
                   " %4 ITEM_ESTOQUE, C.TIPO_TRANSACAO TRANSACAO, PIR.BASE_ICMS_RETIDO, PIR.VAL_ICMS_RETIDO,"
                   " %3 QTDE, (select T.TIPO from FAT_TIPO_TRANSACAO T where T.TIPO_TRANSACAO = C.TIPO_TRANSACAO) TIPO,"
                   " %3 QUANTIDADE_TOTAL, FC.NOME, PIE.MARCA, PIE.GRUPO, PIE.UNIDADE_MEDIDA,"
                   " cast(PG.DES_GRUPO as varchar(50)) DES_GRUPO, C.NUMERO_NOTA_FISCAL NOTA, C.CLIENTE,"
                   " PIE.ITEM_ESTOQUE_PUB, PIE.ITEM_EDICAO, PIE.DES_ITEM_ESTOQUE, PIE.UNIDADE_MEDIDA UNIDADE,"
                   " PIE.POSICAO_FISCAL, PIE.COD_EAN_GTIN, PIE.COD_EAN_TRIB_GTIN, %5 VAL_TOTAL, 0 CLIENTE_NF,"
                   " (select PCF.CEST from PEC_CLASS_FISCAL PCF where PCF.CLASSIFICACAO = PIE.POSICAO_FISCAL"
                   " and PCF.COD_SEGMENTO_NCM = PIE.COD_SEGMENTO_NCM) CEST, PIE.CEST CEST_ITEM,"
                   " GCT.ORIGEM ORIGEM_CST, GCT.CODIGO_CST, GCT.OPERACAO_FISCAL, C.REVENDA REVENDA_ITEM")
        .arg(tipo, comOrdem ? "I.ORDEM" : "cast(null as integer)", quantidade, item, valor);
}

/// The item itself, unless the part found it already.
QString Juncoes(const QString& item, bool comItem)
{
    return (comItem ? " join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = C.EMPRESA and PIE.ITEM_ESTOQUE = " + item
                    : QString())
           + " join PEC_GRUPO PG on PG.EMPRESA = PIE.EMPRESA and PG.MARCA = PIE.MARCA and PG.GRUPO = PIE.GRUPO"
             " join FAT_CLIENTE FC on FC.CLIENTE = C.CLIENTE"
             " join GER_CODIGO_TRIBUTACAO GCT on GCT.EMPRESA = PIE.EMPRESA"
             " and GCT.CODIGO_TRIBUTACAO = PIE.CODIGO_TRIBUTACAO_S";
}

QString FiltroItens(const TQtdFulfillment& c, const QString& item)
{
    QString filtro;
    if (c.pItemEstoque > 0) {
        filtro = " and " + item + " = " + QString::number(c.pItemEstoque);
    } else {
        if (c.PPItem != 0)
            filtro += " and " + item + " >= " + QString::number(c.PPItem);
        if (c.PUItem != 0)
            filtro += " and " + item + " <= " + QString::number(c.PUItem);
    }
    return filtro + SqlRelatorios::Em(item, c.sPfPecas, false, 900);
}

QString Parte(const TQtdFulfillment& c, TParte parte, const QString& tabela, const QString& tipoFulfill)
{
    const bool descricaoLivre = parte == TParte::DescricaoLivre;
    const QString item = descricaoLivre ? "PIE.ITEM_ESTOQUE" : "I.ITEM_ESTOQUE";
    QString sql = Colunas(parte == TParte::Transferencias ? "S" : "X", item, "I.QUANTIDADE", "I.VAL_TOTAL_NOTA_ITEM",
                          parte == TParte::Itens)
                  + " from FAT_MOVIMENTO_CAPA C join "
                  + (descricaoLivre ? "FAT_MOVIMENTO_DESC_LIVRE" : "FAT_MOVIMENTO_ITEM") + " I on "
                  + SqlRelatorios::ChaveNota("I", "C");
    if (descricaoLivre)
        sql += " join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = C.EMPRESA and PIE.ITEM_ESTOQUE_PUB = I.CODIGO_ITEM";
    sql += parte == TParte::Itens ? " left join " + tabela : QString(" left join PEC_ITEM_REVENDA PIR");
    sql += " on PIR.EMPRESA = C.EMPRESA and PIR.REVENDA = C.REVENDA and PIR.ITEM_ESTOQUE = " + item;
    sql += Juncoes(item, !descricaoLivre);
    if (parte == TParte::Itens)
        sql += " join FAT_CODFISCAL_OPERACAO FCO on FCO.EMPRESA = C.EMPRESA and FCO.REVENDA = C.REVENDA"
               " and FCO.CODFISCAL_OPERACAO = I.CODFISCAL_OPERACAO";
    else if (descricaoLivre)
        sql += " left join FAT_CODFISCAL_OPERACAO FCO on FCO.EMPRESA = C.EMPRESA and FCO.REVENDA = C.REVENDA"
               " and FCO.CODFISCAL_OPERACAO = I.CODFISCAL_OPERACAO";
    sql += " where C.EMPRESA = " + QString::number(c.pEmpresa) + " and "
           + SqlRelatorios::Revendas("C.REVENDA", c.pRevenda) + " and C.STATUS = 'F'";
    if (parte == TParte::Itens)
        sql += c.pAnoMesTabela;
    sql += FiltroItens(c, item);
    if (!c.pDataInicial.isEmpty() && !c.pDataFinal.isEmpty())
        sql += " and C.DTA_ENTRADA_SAIDA <= " + c.pDataFinal;
    if (parte == TParte::Itens)
        sql += " and FCO.INTEGRACAO_LIVRO_FISCAL = 'S'";
    if (parte == TParte::Transferencias)
        sql += " and C.TIPO_TRANSACAO = " + QELUtils::TextoPSql(tipoFulfill);
    else
        sql += " and exists (select 1 from FAT_TIPO_TRANSACAO T where T.TIPO_TRANSACAO = C.TIPO_TRANSACAO"
               " and T.SUBTIPO_TRANSACAO = "
               + QELUtils::TextoPSql(c.pTipoFulfillment) + ")";
    return sql;
}

/// Dealerships and parts are codes: a sign or a decimal in the list is refused.
void SoInteiros(const QString& lista)
{
    static const QRegularExpression inteiro("^\\s*\\d+\\s*$");
    for (const QString& item : lista.split(u','))
        if (!item.trimmed().isEmpty() && !inteiro.match(item).hasMatch())
            throw ConversionError(QString("\"%1\" não é um código válido.").arg(item.trimmed()));
}

} // namespace

QString MontaSQLQtdFulfillment(const TQtdFulfillment& consulta, const QString& tipoTransacaoFulfill)
{
    SoInteiros(consulta.pRevenda);
    SoInteiros(consulta.sPfPecas);
    TQtdFulfillment c = consulta;
    if (c.pTabela.trimmed().isEmpty()) {
        c.pTabela = " PEC_ITEM_REVENDA PIR ";
        c.pAnoMesTabela.clear();
    }
    return Parte(c, TParte::Itens, c.pTabela, tipoTransacaoFulfill) + " union all "
           + Parte(c, TParte::DescricaoLivre, c.pTabela, tipoTransacaoFulfill) + " union all "
           + Parte(c, TParte::Transferencias, c.pTabela, tipoTransacaoFulfill);
}
