#include "services/functions/reports/sql_pecas_terceiros.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/error.h"
#include "services/functions/reports/sql_relatorios.h"
#include "utils/sql_filters.h"

namespace {

using namespace SqlRelatorios;

constexpr int BlocoPecas = 900;

/// A table name and the alias PIR, nothing else.
QString TabelaItens(const QString& tabela)
{
    if (tabela.trimmed().isEmpty())
        return " PEC_ITEM_REVENDA PIR ";
    static const QRegularExpression nome(R"(^\s*[A-Za-z_][A-Za-z0-9_$]*\s+PIR\s*$)",
                                         QRegularExpression::CaseInsensitiveOption);
    if (!nome.match(tabela).hasMatch())
        throw ConversionError("Tabela de itens inválida: " + tabela);
    return " " + tabela.trimmed() + " ";
}

/// The item, the item list, as conditions on one select's item column.
QString Itens(const TFiltroPecasTerceiros& f, const QString& coluna)
{
    QString sql;
    if (f.itemEstoque >= 1)
        sql += " and " + coluna + " = " + QString::number(f.itemEstoque) + " ";
    return sql + Em(coluna, f.pecas, false, BlocoPecas);
}

/// Groups, brands and the item range; each list only when given.
QString GruposMarcas(const TFiltroPecasTerceiros& f, const QString& pie = "PIE")
{
    QString sql = Em(pie + ".GRUPO", f.grupos, false) + Em(pie + ".MARCA", f.marcas, true);
    if (f.primeiroItem != 0)
        sql += " and " + pie + ".ITEM_ESTOQUE >= " + QString::number(f.primeiroItem) + " ";
    if (f.ultimoItem != 0)
        sql += " and " + pie + ".ITEM_ESTOQUE <= " + QString::number(f.ultimoItem) + " ";
    return sql;
}

bool ComDatas(const TFiltroPecasTerceiros& f)
{
    return f.dataInicial.isValid() && f.dataFinal.isValid();
}

QString SubtipoTerceiros(const QString& tipo, const QString& cfo)
{
    return "(" + tipo + ".SUBTIPO_TRANSACAO IN ('P', 'R') OR (" + tipo + ".SUBTIPO_TRANSACAO = 'N' AND " + cfo
           + ".SIMPLES_REMESSA_FCA = 'S'))";
}

/// The columns of both selects of the parts of outside parties.
QString ColunasPertence(const QString& capa, const QString& pie, const QString& pir, const QString& fcl,
                        const QString& grp, const QString& gct, const QString& pedido, const QString& quantidade,
                        const QString& item, const QString& total, const QString& segundaQuantidade)
{
    const QString sinal = "(" + quantidade + " * (CASE WHEN FTT.TIPO = 'S' THEN -1 ELSE 1 END))";
    return QString("SELECT %1.DTA_ENTRADA_SAIDA, %1.EMPRESA, %1.REVENDA, %1.NUMERO_NOTA_FISCAL, %1.TIPO_TRANSACAO,"
                   " %1.DTA_DOCUMENTO, %2 PEDIDO, ")
               .arg(capa, pedido)
           + sinal + " QUANTIDADE, " + capa + ".SERIE_NOTA_FISCAL, " + item + " ITEM_ESTOQUE, " + capa
           + ".TIPO_TRANSACAO, " + pir + ".BASE_ICMS_RETIDO, " + pir + ".VAL_ICMS_RETIDO, "
           + (segundaQuantidade.isEmpty() ? sinal : segundaQuantidade) + " QUANTIDADE, FTT.TIPO, " + sinal
           + " QUANTIDADE_TOTAL, "
           + QString("%1.NOME, %2.MARCA, %2.GRUPO, %2.UNIDADE_MEDIDA, cast(%3.DES_GRUPO as varchar(70)) DES_GRUPO,"
                     " %4.NUMERO_NOTA_FISCAL, %1.CLIENTE, %2.ITEM_ESTOQUE_PUB, %2.ITEM_EDICAO, %2.DES_ITEM_ESTOQUE,"
                     " %2.UNIDADE_MEDIDA, %2.POSICAO_FISCAL, %2.COD_EAN_GTIN, %2.COD_EAN_TRIB_GTIN, ")
                 .arg(fcl, pie, grp, capa)
           + total
           + " VAL_TOTAL_NOTA_ITEM, 0 CLIENTE_NF, (SELECT PCF.CEST FROM PEC_CLASS_FISCAL PCF WHERE"
             " PCF.CLASSIFICACAO = "
           + pie + ".POSICAO_FISCAL AND PCF.COD_SEGMENTO_NCM = " + pie + ".COD_SEGMENTO_NCM) CEST, " + pie
           + ".CEST  CEST_ITEM, "
           + QString("%1.ORIGEM ORIGEM_CST, %1.CODIGO_CST, %1.SUBSTITUICAO, %1.OPERACAO_FISCAL, %2.REVENDA ")
                 .arg(gct, capa);
}

/// The columns that the selects of the dealership's parts with outside parties share after their first ones.
QString ColunasItem(const QString& pie = "PIE")
{
    return QString("%1.ITEM_ESTOQUE_PUB, %1.ITEM_EDICAO, %1.DES_ITEM_ESTOQUE, %1.UNIDADE_MEDIDA, %1.POSICAO_FISCAL,"
                   " %1.COD_EAN_GTIN, %1.COD_EAN_TRIB_GTIN")
        .arg(pie);
}

QString Classificacao()
{
    return " LEFT JOIN PEC_CLASS_FISCAL PCF ON PCF.CLASSIFICACAO = PIE.POSICAO_FISCAL AND PCF.COD_SEGMENTO_NCM ="
           " PIE.COD_SEGMENTO_NCM LEFT OUTER JOIN GER_CODIGO_TRIBUTACAO GCT ON GCT.EMPRESA = PIE.EMPRESA AND"
           " GCT.CODIGO_TRIBUTACAO = PIE.CODIGO_TRIBUTACAO_S ";
}

QString AnoeMes(const TFiltroPecasTerceiros& f)
{
    return f.tabela.trimmed().isEmpty() ? QString() : " " + f.anoeMesTabela + " ";
}

} // namespace

QString MontaSQLQtdPecasPertenceTerceiros(DatabaseKind banco, const TFiltroPecasTerceiros& f, bool somentePendentes,
                                          bool balcao)
{
    const QString tabela = TabelaItens(f.tabela);
    const QString empresa = QString::number(f.empresa);
    const QString devolvida =
        "COALESCE((SELECT SUM(FMI3.QUANTIDADE) FROM FAT_MOVIMENTO_CAPA FMC3 JOIN FAT_MOVIMENTO_ITEM FMI3 ON "
        + ChaveNota("FMI3", "FMC3")
        + " JOIN FAT_TIPO_TRANSACAO FTT2 ON FTT2.TIPO_TRANSACAO = FMC3.TIPO_TRANSACAO WHERE FMC3.EMPRESA = FMC.EMPRESA"
          " AND FMC3.REVENDA = FMC.REVENDA AND FMC3.STATUS = 'F' AND FTT2.TIPO = 'S' AND FTT2.SUBTIPO_TRANSACAO IN"
          " ('P', 'R') AND FMI3.ITEM_ESTOQUE = "
        + (f.itemEstoque >= 1 ? QString::number(f.itemEstoque) : QString("FMI.ITEM_ESTOQUE"))
        + Em("FMI3.ITEM_ESTOQUE", f.pecas, false, BlocoPecas)
        + " AND FMC3.FATOPERACAO_ORIGINAL_PT = FMC.FATOPERACAO), 0)";
    QString sql = ColunasPertence("FMC", "PIE", "PIR", "FCL", "GRP", "GCT", "FMI.PEDIDO", "FMI.QUANTIDADE",
                                  "FMI.ITEM_ESTOQUE", "FMI.VAL_TOTAL_NOTA_ITEM",
                                  somentePendentes ? "(FMI.QUANTIDADE - " + devolvida + ")" : QString())
                  + " FROM FAT_MOVIMENTO_CAPA FMC INNER JOIN FAT_MOVIMENTO_ITEM FMI ON " + ChaveNota("FMI", "FMC")
                  + " LEFT JOIN" + tabela
                  + "ON PIR.EMPRESA = FMI.EMPRESA AND PIR.REVENDA = FMI.REVENDA AND PIR.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
                    " INNER JOIN PEC_ITEM_ESTOQUE PIE ON PIE.EMPRESA = FMI.EMPRESA AND PIE.ITEM_ESTOQUE ="
                    " FMI.ITEM_ESTOQUE INNER JOIN PEC_GRUPO GRP ON GRP.EMPRESA = PIE.EMPRESA AND GRP.MARCA = PIE.MARCA"
                    " AND GRP.GRUPO = PIE.GRUPO INNER JOIN FAT_CLIENTE FCL ON FCL.CLIENTE = FMC.CLIENTE"
                    " INNER JOIN GER_CODIGO_TRIBUTACAO GCT ON GCT.EMPRESA = PIE.EMPRESA AND GCT.CODIGO_TRIBUTACAO ="
                    " PIE.CODIGO_TRIBUTACAO_S INNER JOIN FAT_CODFISCAL_OPERACAO CFO ON CFO.EMPRESA = FMI.EMPRESA AND"
                    " CFO.REVENDA = FMI.REVENDA AND CFO.CODFISCAL_OPERACAO = FMI.CODFISCAL_OPERACAO"
                    " INNER JOIN FAT_TIPO_TRANSACAO FTT ON FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO AND "
                  + SubtipoTerceiros("FTT", "CFO") + " WHERE FMC.EMPRESA = " + empresa + " and "
                  + Revendas("FMC.REVENDA", f.revendas) + " and FMC.STATUS = 'F' " + AnoeMes(f)
                  + Itens(f, "FMI.ITEM_ESTOQUE");
    if (ComDatas(f))
        sql += " and FMC.DTA_ENTRADA_SAIDA <= " + QELUtils::DataPSql(banco, f.dataFinal);
    sql += " and FMC.INTEGRACAO_LIVRO_FISCAL = 'S' and EXISTS (SELECT 1 FROM FAT_TIPO_TRANSACAO TX WHERE"
           " TX.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO) and EXISTS (SELECT 1 FROM FAT_TIPO_TRANSACAO TX2 WHERE"
           " TX2.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO AND "
           + SubtipoTerceiros("TX2", "CFO") + (somentePendentes ? " and FTT.TIPO = 'E'" : "") + ")";
    if (somentePendentes)
        sql += " and " + devolvida + " < FMI.QUANTIDADE " + GruposMarcas(f);
    if (balcao) {
        sql += " UNION ALL "
               + ColunasPertence("FMC2", "PIE2", "PIR2", "FCL2", "GRP2", "GCT2", "NULL", "FMDL.QUANTIDADE",
                                 "PIE2.ITEM_ESTOQUE", "FMDL.VAL_TOTAL_NOTA_ITEM", {})
               + " FROM FAT_MOVIMENTO_DESC_LIVRE FMDL INNER JOIN FAT_MOVIMENTO_CAPA FMC2 ON "
               + ChaveNota("FMC2", "FMDL")
               + " INNER JOIN PEC_ITEM_ESTOQUE PIE2 ON PIE2.EMPRESA = FMDL.EMPRESA AND PIE2.ITEM_ESTOQUE_PUB ="
                 " FMDL.CODIGO_ITEM LEFT JOIN PEC_ITEM_REVENDA PIR2 ON PIR2.EMPRESA = PIE2.EMPRESA AND PIR2.REVENDA ="
                 " FMDL.REVENDA AND PIR2.ITEM_ESTOQUE = PIE2.ITEM_ESTOQUE INNER JOIN FAT_CLIENTE FCL2 ON"
                 " FCL2.CLIENTE = FMC2.CLIENTE INNER JOIN PEC_GRUPO GRP2 ON GRP2.EMPRESA = PIE2.EMPRESA AND"
                 " GRP2.MARCA = PIE2.MARCA AND GRP2.GRUPO = PIE2.GRUPO INNER JOIN GER_CODIGO_TRIBUTACAO GCT2 ON"
                 " GCT2.EMPRESA = PIE2.EMPRESA AND GCT2.CODIGO_TRIBUTACAO = PIE2.CODIGO_TRIBUTACAO_S"
                 " LEFT JOIN FAT_CODFISCAL_OPERACAO CFO2 ON CFO2.EMPRESA = FMDL.EMPRESA AND CFO2.REVENDA ="
                 " FMDL.REVENDA AND CFO2.CODFISCAL_OPERACAO = FMDL.CODFISCAL_OPERACAO"
                 " INNER JOIN FAT_TIPO_TRANSACAO FTT ON FTT.TIPO_TRANSACAO = FMC2.TIPO_TRANSACAO AND "
               + SubtipoTerceiros("FTT", "CFO2") + " WHERE FMC2.EMPRESA = " + empresa + " and "
               + Revendas("FMC2.REVENDA", f.revendas) + " and FMC2.STATUS = 'F' AND FTT.TIPO = 'S' "
               + Itens(f, "PIE2.ITEM_ESTOQUE");
        if (ComDatas(f))
            sql += " and FMC2.DTA_ENTRADA_SAIDA <= " + QELUtils::DataPSql(banco, f.dataFinal);
        sql += " and EXISTS (SELECT 1 FROM FAT_TIPO_TRANSACAO TX3 WHERE TX3.TIPO_TRANSACAO = FMC2.TIPO_TRANSACAO AND "
               + SubtipoTerceiros("TX3", "CFO2") + ")";
    }
    return sql + " ORDER BY 1 ";
}

QString ObtemTransacoesNaoConsiderar(const TdmConexao& conexao)
{
    const TAplicacao& aplicacao = conexao.Contexto();
    const QString parametro =
        conexao
            .Escalar("select TRANSACOES_NAO_MOVIMENTA from PEC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                     {aplicacao.Empresa, aplicacao.Revenda})
            .AsString();
    // The list ends at the first empty field: two blanks in a row, or a leading one.
    QStringList tipos;
    for (const QString& campo : parametro.split(u' ')) {
        if (campo.isEmpty())
            break;
        tipos << QELUtils::TextoPSql(campo);
    }
    return tipos.join(u',');
}

QString TSQLPecasTerceiros::MontaSQLQtdPecasTerceiros(const TFiltroPecasTerceiros& f, int ano, int mes,
                                                      bool consideraTransfTerceiros)
{
    if (f.empresa != m_empresaA || f.revendas != m_revendaA) {
        m_empresaA = f.empresa;
        m_revendaA = f.revendas;
        m_transacoesFora = ObtemTransacoesNaoConsiderar(m_conexao);
    }
    const DatabaseKind banco = m_conexao.Sql().Kind();
    const QString tabela = TabelaItens(f.tabela);
    const QString empresa = QString::number(f.empresa);
    const QString inicial = f.dataInicial.isValid() ? QELUtils::DataPSql(banco, f.dataInicial) : QString();
    const QString final = f.dataFinal.isValid() ? QELUtils::DataPSql(banco, f.dataFinal) : QString();
    const QString naoRetornada =
        " and (POS.CONTATO_NF_RETORNO is null or exists (select 1 from FAT_MOVIMENTO_CAPA FMR where FMR.EMPRESA ="
        " POS.EMPRESA and FMR.REVENDA = POS.REVENDA and FMR.CONTATO = POS.CONTATO_NF_RETORNO and FMR.STATUS = 'F'"
        " and FMR.DTA_ENTRADA_SAIDA > "
        + final + "))";
    const auto ordemServico = [&](const QString& periodo) {
        return "SELECT POS.ITEM_ESTOQUE, cast(POS.NRO_OS AS VARCHAR(7)) NRO_OS, FMC.TIPO_TRANSACAO, SUM(POS.QUANTIDADE)"
               " QUANTIDADE, SUM(PIR.BASE_ICMS_RETIDO) BASE_ICMS_RETIDO, SUM(PIR.VAL_ICMS_RETIDO) VAL_ICMS_RETIDO,"
               " FCL.NOME, FMC.DTA_ENTRADA_SAIDA, FMC.NUMERO_NOTA_FISCAL, FCL.CLIENTE, "
               + ColunasItem()
               + ", sum(POS.VAL_UNITARIO * POS.QUANTIDADE ) VAL_TOTAL_NOTA_ITEM, FMC.CLIENTE CLIENTE_NF, PIE.GRUPO,"
                 " PIE.MARCA, GCT.SUBSTITUICAO, PCF.CEST, PIE.CEST  CEST_ITEM FROM OFI_PECA_OS POS INNER JOIN"
                 " PEC_ITEM_ESTOQUE PIE ON PIE.EMPRESA = POS.EMPRESA AND PIE.ITEM_ESTOQUE = POS.ITEM_ESTOQUE LEFT JOIN"
               + tabela
               + "ON PIR.EMPRESA = POS.EMPRESA AND PIR.REVENDA = POS.REVENDA AND PIR.ITEM_ESTOQUE = POS.ITEM_ESTOQUE"
                 " INNER JOIN OFI_ORDEM_SERVICO OOS ON OOS.EMPRESA = POS.EMPRESA AND OOS.REVENDA = POS.REVENDA AND"
                 " OOS.NRO_OS = POS.NRO_OS AND OOS.CONTATO = POS.CONTATO INNER JOIN OFI_ATENDIMENTO OAT ON"
                 " OAT.EMPRESA = POS.EMPRESA AND OAT.REVENDA = POS.REVENDA AND OAT.CONTATO = POS.CONTATO"
                 " INNER JOIN CAC_CONTATO CCO ON CCO.CONTATO = POS.CONTATO AND CCO.EMPRESA = POS.EMPRESA AND"
                 " CCO.REVENDA = POS.REVENDA INNER JOIN FAT_CLIENTE FCL ON FCL.CLIENTE = CCO.CLIENTE"
                 " LEFT OUTER JOIN FAT_MOVIMENTO_CAPA FMC ON FMC.EMPRESA = POS.EMPRESA AND FMC.REVENDA ="
                 " POS.REVENDA AND FMC.CONTATO = POS.CONTATO_NF_REMESSA AND FMC.INTEGRACAO_LIVRO_FISCAL = 'S'"
               + Classificacao() + " WHERE POS.EMPRESA = " + empresa + " and " + Revendas("POS.REVENDA", f.revendas)
               + AnoeMes(f) + Itens(f, "POS.ITEM_ESTOQUE") + periodo + GruposMarcas(f)
               + " GROUP BY POS.ITEM_ESTOQUE, POS.NRO_OS, FMC.TIPO_TRANSACAO, FCL.NOME, FMC.DTA_ENTRADA_SAIDA,"
                 " FMC.NUMERO_NOTA_FISCAL, FCL.CLIENTE, "
               + ColunasItem() + ", FMC.CLIENTE, PIE.GRUPO, PIE.MARCA, GCT.SUBSTITUICAO, PCF.CEST, PIE.CEST";
    };
    QString sql;
    if (ComDatas(f))
        sql = ordemServico(" and FMC.DTA_ENTRADA_SAIDA between " + inicial + " and " + final + naoRetornada) + " union "
              + ordemServico(" and FMC.DTA_ENTRADA_SAIDA < " + inicial + naoRetornada);
    else
        sql = ordemServico(" and POS.SITUACAO     = 'T'");

    const auto saidas = [&](const QString& condicoes) {
        return " union SELECT FMI.ITEM_ESTOQUE, '' NRO_OS, FMC.TIPO_TRANSACAO, sum(FMI.QUANTIDADE) QUANTIDADE,"
               " SUM(PIR.BASE_ICMS_RETIDO) BASE_ICMS_RETIDO, SUM(PIR.VAL_ICMS_RETIDO) VAL_ICMS_RETIDO, FCL.NOME,"
               " FMC.DTA_ENTRADA_SAIDA, FMC.NUMERO_NOTA_FISCAL, FCL.CLIENTE, "
               + ColunasItem()
               + ", FMI.VAL_TOTAL_NOTA_ITEM, 0 CLIENTE_NF, PIE.GRUPO, PIE.MARCA, GCT.SUBSTITUICAO, PCF.CEST, PIE.CEST"
                 "  CEST_ITEM FROM FAT_MOVIMENTO_CAPA FMC INNER JOIN FAT_MOVIMENTO_ITEM FMI ON "
               + ChaveNota("FMI", "FMC")
               + " INNER JOIN PEC_ITEM_ESTOQUE PIE ON PIE.EMPRESA = FMI.EMPRESA AND PIE.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
                 " LEFT JOIN"
               + tabela
               + "ON PIR.EMPRESA = FMI.EMPRESA AND PIR.REVENDA = FMI.REVENDA AND PIR.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
                 " INNER JOIN FAT_CLIENTE FCL ON FCL.CLIENTE = FMC.CLIENTE"
               + Classificacao() + " WHERE FMC.EMPRESA = " + empresa + " and " + Revendas("FMC.REVENDA", f.revendas)
               + AnoeMes(f) + " and FMC.STATUS = 'F' " + Itens(f, "FMI.ITEM_ESTOQUE") + condicoes
               + (final.isEmpty() ? QString() : " and FMC.DTA_ENTRADA_SAIDA < " + final)
               + " and NOT EXISTS (SELECT 1 FROM OFI_PECA_OS PRM WHERE PRM.EMPRESA = FMC.EMPRESA AND PRM.REVENDA ="
                 " FMC.REVENDA AND PRM.CONTATO_NF_REMESSA = FMC.CONTATO) and NOT EXISTS (SELECT 1 FROM"
                 " FAT_MOVIMENTO_CAPA FMO WHERE FMO.EMPRESA = FMC.EMPRESA AND FMO.REVENDA = FMC.REVENDA AND"
                 " FMO.FATOPERACAO_ORIGINAL = FMC.FATOPERACAO)"
               + GruposMarcas(f)
               + " GROUP BY FMI.ITEM_ESTOQUE, FMC.TIPO_TRANSACAO, FCL.NOME, FMC.DTA_ENTRADA_SAIDA,"
                 " FMC.NUMERO_NOTA_FISCAL, FCL.CLIENTE, "
               + ColunasItem()
               + ", FMI.VAL_TOTAL_NOTA_ITEM, PIE.GRUPO, PIE.MARCA, GCT.SUBSTITUICAO, PCF.CEST, PIE.CEST";
    };
    if (!m_transacoesFora.isEmpty())
        sql += saidas(Em("FMC.TIPO_TRANSACAO", m_transacoesFora, true)
                      + " and FMC.INTEGRACAO_LIVRO_FISCAL = 'S' and EXISTS (SELECT 1 FROM FAT_TIPO_TRANSACAO FTS"
                        " WHERE FTS.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO AND FTS.TIPO = 'S')");
    if (consideraTransfTerceiros)
        sql += saidas(" and EXISTS (SELECT 1 FROM FAT_TIPO_TRANSACAO FTS WHERE FTS.TIPO_TRANSACAO ="
                      " FMC.TIPO_TRANSACAO AND FTS.TIPO = 'S' AND FTS.SUBTIPO_TRANSACAO = 'S')");

    sql +=
        " union SELECT PIA.ITEM_ESTOQUE, '' NRO_OS, '' TIPO_TRANSACAO, PIA.QUANTIDADE, SUM(PIR.BASE_ICMS_RETIDO)"
        " BASE_ICMS_RETIDO, SUM(PIR.VAL_ICMS_RETIDO) VAL_ICMS_RETIDO, FCL.NOME, "
        + (final.isEmpty() ? QString("cast(null as date)") : final)
        + " DTA_ENTRADA_SAIDA, 0  NUMERO_NOTA_FISCAL, FCL.CLIENTE, " + ColunasItem()
        + ", PIR.VAL_ESTOQUE VAL_TOTAL_NOTA_ITEM, PIA.CLIENTE_ARMAZEM CLIENTE_NF, PIE.GRUPO, PIE.MARCA,"
          " GCT.SUBSTITUICAO, PCF.CEST, PIE.CEST  CEST_ITEM FROM PEC_ITEM_ARMAZEM PIA LEFT JOIN"
        + tabela
        + "ON PIR.EMPRESA = PIA.EMPRESA AND PIR.REVENDA = PIA.REVENDA AND PIR.ITEM_ESTOQUE = PIA.ITEM_ESTOQUE"
          " INNER JOIN PEC_ITEM_ESTOQUE PIE ON PIE.EMPRESA = PIR.EMPRESA AND PIE.ITEM_ESTOQUE = PIR.ITEM_ESTOQUE"
        + Classificacao().section(" LEFT OUTER JOIN", 0, 0)
        + " INNER JOIN FAT_CLIENTE FCL ON FCL.CLIENTE = PIA.CLIENTE_ARMAZEM LEFT OUTER JOIN GER_CODIGO_TRIBUTACAO"
          " GCT ON GCT.EMPRESA = PIE.EMPRESA AND GCT.CODIGO_TRIBUTACAO = PIE.CODIGO_TRIBUTACAO_S WHERE PIA.EMPRESA = "
        + empresa + " and " + Revendas("PIA.REVENDA", f.revendas) + AnoeMes(f)
        + " and PIA.ANO = " + QString::number(ano) + " and PIA.MES = " + QString::number(mes) + GruposMarcas(f)
        + " GROUP BY PIA.ITEM_ESTOQUE, PIA.QUANTIDADE, FCL.NOME, FCL.CLIENTE, " + ColunasItem()
        + ", PIR.VAL_ESTOQUE, PIA.CLIENTE_ARMAZEM, PIE.GRUPO, PIE.MARCA, GCT.SUBSTITUICAO, PCF.CEST, PIE.CEST";
    return sql + " order by 1 ";
}
