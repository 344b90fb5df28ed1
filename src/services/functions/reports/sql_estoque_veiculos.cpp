#include "services/functions/reports/sql_estoque_veiculos.h"

#include "platform/error.h"
#include "services/functions/reports/sql_relatorios.h"
#include "utils/sql_filters.h"

namespace {

using namespace SqlRelatorios;

constexpr int BlocoModelos = 995;
constexpr int BlocoVeiculos = 900;

/// The vehicle's entry note, from its own key columns.
QString NotaEntrada(const QString& capa)
{
    return QString("%1.EMPRESA = VV.EMPRESA_NFENTRADA AND %1.REVENDA = VV.REVENDA_NFENTRADA"
                   " AND %1.NUMERO_NOTA_FISCAL = VV.NUMERO_NOTA_NFENTRADA AND %1.SERIE_NOTA_FISCAL = "
                   "VV.SERIE_NOTA_NFENTRADA AND %1.TIPO_TRANSACAO = VV.TIPO_TRANSACAO_NFENTRADA"
                   " AND %1.CONTADOR = VV.CONTADOR_NFENTRADA")
        .arg(capa);
}

QString DataComoTexto(DatabaseKind banco, const QString& coluna)
{
    switch (banco) {
    case DatabaseKind::Oracle: return "TO_CHAR(" + coluna + ",'YYYY/MM/DD')";
    case DatabaseKind::Firebird: return "CAST(" + coluna + " AS DATE)";
    case DatabaseKind::Db2: return "VARCHAR_FORMAT(" + coluna + ",'YYYY/MM/DD')";
    case DatabaseKind::SqlServer: break;
    }
    return "convert(varchar, " + coluna + ", 111)";
}

/// Texts joined, with the database's operator; numbers are cast where it needs that.
QString Junta(DatabaseKind banco, const QString& data, const QString& tipo, const QString& numero)
{
    if (banco == DatabaseKind::SqlServer)
        return data + "+" + tipo + "+cast(" + numero + " as varchar)";
    if (banco == DatabaseKind::Db2)
        return data + "||" + tipo + "||CHAR(" + numero + ")";
    return data + "||" + tipo + "||" + numero;
}

/// The payment situation of the entry note: "Pend." while its titles are not paid off, "Pago " once they are, and
/// an empty text for a note without titles.
QString SituacaoPagar(const QString& limitePagamentos)
{
    const QString titulos =
        "FROM FIN_TITULO FT JOIN FAT_MOVIMENTO_CAPA NE ON " + NotaEntrada("NE")
        + " WHERE FT.EMPRESA = NE.EMPRESA AND FT.REVENDA = NE.REVENDA AND FT.OPERACAO = NE.OPERACAO";
    const QString pagos = "SELECT SUM(FP.VAL_PAGAMENTO) FROM FIN_TITULO_PAGAMENTO FP JOIN FIN_TITULO FT ON "
                          "FP.EMPRESA = FT.EMPRESA AND FP.REVENDA = FT.REVENDA AND FP.TITULO = FT.TITULO AND "
                          "FP.DUPLICATA = FT.DUPLICATA AND FP.TIPO = FT.TIPO AND FP.CLIENTE = FT.CLIENTE "
                          "JOIN FAT_MOVIMENTO_CAPA NE ON "
                          + NotaEntrada("NE")
                          + " WHERE FT.EMPRESA = NE.EMPRESA AND FT.REVENDA = NE.REVENDA AND FT.OPERACAO = NE.OPERACAO"
                          + limitePagamentos;
    return "CASE WHEN NOT EXISTS (SELECT 1 " + titulos
           + ") THEN cast('' as varchar(5))"
             " WHEN (SELECT SUM(FT.VAL_TITULO) "
           + titulos + ") > COALESCE((" + pagos
           + "), 0)"
             " THEN cast('Pend.' as varchar(5)) ELSE cast('Pago ' as varchar(5)) END";
}

QString Cest()
{
    return "(SELECT PCF.CEST FROM PEC_CLASS_FISCAL PCF WHERE PCF.CLASSIFICACAO = VV.POSICAO_FISCAL"
           " AND PCF.COD_SEGMENTO_NCM = COALESCE(VV.COD_SEGMENTO_NCM, 1)) CEST, VV.CEST CEST_ITEM, ";
}

QString CfopEntrada()
{
    return "(SELECT MAX(MVE.CODFISCAL_OPERACAO) FROM FAT_MOVIMENTO_VEICULO MVE WHERE MVE.VEICULO = VV.VEICULO AND "
           "MVE.EMPRESA = VV.EMPRESA_NFENTRADA AND MVE.REVENDA = VV.REVENDA_NFENTRADA AND MVE.NUMERO_NOTA_FISCAL = "
           "VV.NUMERO_NOTA_NFENTRADA AND MVE.SERIE_NOTA_FISCAL = VV.SERIE_NOTA_NFENTRADA AND MVE.TIPO_TRANSACAO = "
           "VV.TIPO_TRANSACAO_NFENTRADA AND MVE.CONTADOR = VV.CONTADOR_NFENTRADA)";
}

QString Identificacao(bool comIdentificacao)
{
    return comIdentificacao
               ? ", (SELECT MAX(OFS.IDENTIFICACAO) FROM OFI_FICHA_SEGUIMENTO OFS WHERE OFS.CHASSI = VV.CHASSI) "
                 "IDENTIFICACAO, "
               : ", '' IDENTIFICACAO, ";
}

/// The rule of a dealership that sells two brands.
QString RegraBiMarca(const QString& marca)
{
    if (marca == u"CITR")
        return " AND VF.MARCA = 'CITR' ";
    if (marca == u"CITR_OUTROS")
        return " AND VF.MARCA <> 'PEUG' ";
    if (marca == u"PEUG")
        return " AND VF.MARCA = 'PEUG' ";
    if (marca == u"PEUG_OUTROS")
        return " AND VF.MARCA <> 'CITR' ";
    return {};
}

QString SemAliases(QString lista)
{
    return lista.remove("MC.").remove("VV.");
}

} // namespace

QString DesconsideraServicos(bool ativo, const QString& campoEmpresa, const QString& campoRevenda,
                             const QString& campoChassi)
{
    if (!ativo)
        return "0";
    return QString("COALESCE((SELECT CAST(SUM(SOS.VAL_SERVICO * SOS.QUANTIDADE) AS NUMERIC(12,2))"
                   " FROM OFI_SERVICO_OS SOS"
                   " JOIN OFI_ATENDIMENTO OA ON OA.EMPRESA = SOS.EMPRESA AND OA.REVENDA = SOS.REVENDA"
                   " AND OA.CONTATO = SOS.CONTATO"
                   " JOIN OFI_ORDEM_SERVICO OOS ON OOS.EMPRESA = SOS.EMPRESA AND OOS.REVENDA = SOS.REVENDA"
                   " AND OOS.NRO_OS = SOS.NRO_OS"
                   " JOIN OFI_TIPO_SERVICO OTS ON OTS.EMPRESA = SOS.EMPRESA AND OTS.REVENDA = SOS.REVENDA"
                   " AND OTS.TIPO_SERVICO = SOS.TIPO_SERVICO"
                   " WHERE SOS.EMPRESA = %1 AND SOS.REVENDA = %2 AND OA.CHASSI = %3 AND OTS.TIPO_SERVICO_OS = 'I'"
                   " AND SOS.SITUACAO = 'N' AND SOS.TIPO_REQUISICAO = 1"
                   " AND (CASE WHEN (SELECT VPR.DTA_INVENTARIO_VEICULO FROM VEI_PARAMETRO VPR WHERE VPR.EMPRESA = %1"
                   " AND VPR.REVENDA = %2) = 'N' THEN OOS.DTA_ENCERRAMENTO ELSE OOS.DTA_EMISSAO END)"
                   " >= (SELECT MAX(VVS.DTA_ENTRADA) FROM VEI_VEICULO VVS WHERE VVS.EMPRESA = %1"
                   " AND VVS.CHASSI = %3)), 0)")
        .arg(campoEmpresa, campoRevenda, campoChassi);
}

QString TSQLEstoqueVeiculos::CustoContabilNaData(const QString& data) const
{
    const QString doVeiculo = " V1.EMPRESA = VV.EMPRESA AND V1.VEICULO = VV.VEICULO AND C1.STATUS = 'F'"
                              " AND C1.SERIE_NOTA_FISCAL <> 'EV' ";
    const QString notas = "FROM FAT_MOVIMENTO_VEICULO V1 JOIN FAT_MOVIMENTO_CAPA C1 ON " + ChaveNota("C1", "V1");
    const QString consignado = "SELECT 1 " + notas + " WHERE" + doVeiculo + "AND C1.MODALIDADE = 'C'";
    const QString entradas = "SELECT SUM(CASE WHEN V1.VAL_CUSTO = 0 THEN V1.VAL_TOTAL ELSE V1.VAL_CUSTO END) " + notas
                             + " JOIN FAT_TIPO_TRANSACAO T1 ON T1.TIPO_TRANSACAO = C1.TIPO_TRANSACAO WHERE" + doVeiculo
                             + "AND T1.SUBTIPO_TRANSACAO = 'N' AND T1.TIPO = 'E' AND C1.DTA_ENTRADA_SAIDA <= " + data;
    const QString frete = "COALESCE((SELECT SUM(NF.VAL_FRETE) FROM VEI_NOTA_FRETE NF WHERE NF.EMPRESA = VV.EMPRESA"
                          " AND NF.VEICULO = VV.VEICULO AND NF.DTA_NOTA <= "
                          + data + "), 0)";
    const QString semNota =
        m_consideraDespesas
            ? "MV.VAL_CUSTO + COALESCE((SELECT SUM(CASE WHEN VD.SINAL = '-' THEN DV.VAL_DESPESA WHEN VD.SINAL = '+'"
              " THEN -DV.VAL_DESPESA ELSE 0 END) FROM VEI_DESPESA_VEICULO DV JOIN VEI_DESPESA VD ON VD.EMPRESA ="
              " DV.EMPRESA AND VD.DESPESA = DV.DESPESA WHERE DV.EMPRESA = VV.EMPRESA AND DV.VEICULO = VV.VEICULO"
              " AND DV.COMPOE_CUSTO_CONTABIL = 'S' AND DV.DTA_DESPESA <= "
                  + data
                  + " AND EXISTS (SELECT 1 FROM VEI_VEICULO_CUSTEIO VC JOIN VEI_FORMULA_LINHA FL ON FL.EMPRESA ="
                    " VC.EMPRESA AND FL.FORMULA = VC.FORMULA AND FL.LINHA_FORMULA = VC.LINHA_FORMULA WHERE"
                    " VC.EMPRESA = VV.EMPRESA AND VC.VEICULO = VV.VEICULO AND FL.STATUS = 'A' AND FL.INCIDENCIA ="
                    " 'O' AND FL.CUSTO_CONTABIL = '+')), 0)"
            : "CASE WHEN MV.VAL_CUSTO = 0 THEN MV.VAL_TOTAL ELSE MV.VAL_CUSTO END";
    return "CASE WHEN VV.VAL_CUSTO_CONTABIL = MV.VAL_CUSTO THEN VV.VAL_CUSTO_CONTABIL WHEN EXISTS (" + consignado
           + ") THEN (CASE WHEN EXISTS (" + consignado + " AND C1.DTA_ENTRADA_SAIDA > " + data + ") THEN (" + entradas
           + ") ELSE VV.VAL_CUSTO_CONTABIL END) + " + frete + " ELSE " + semNota + " END";
}

QString TSQLEstoqueVeiculos::MontaSQL(const TFiltroEstoqueVeiculos& f)
{
    m_consideraDespesas = f.consideraDespesas;
    m_desconsideraServicos = f.desconsideraServicos;
    m_atual = !f.datasPassadas;
    const QString prefixo = f.datasPassadas ? "MC.EMPRESA, MC.REVENDA, " : "VV.EMPRESA, VV.REVENDA_ORIGEM, ";
    const QString quebras = f.datasPassadas ? ", MC.EMPRESA QUEBRA_EMPRESA, MC.REVENDA QUEBRA_REVENDA "
                                            : ", VV.EMPRESA QUEBRA_EMPRESA, VV.REVENDA_ORIGEM QUEBRA_REVENDA ";
    switch (f.selecao) {
    case 0: m_ordem = prefixo + "VV.NOVO_USADO, VV.VEICULO, VV.CHASSI, VV.POSICAO_FISCAL, VV.COD_SEGMENTO_NCM "; break;
    case 1: m_ordem = prefixo + "VV.NOVO_USADO, VV.CHASSI, VV.VEICULO, VV.POSICAO_FISCAL, VV.COD_SEGMENTO_NCM "; break;
    case 2:
        m_ordem = prefixo
                  + (f.datasPassadas ? "VV.NOVO_USADO, MC.DTA_ENTRADA_SAIDA, VV.CHASSI, VV.VEICULO, VV.POSICAO_FISCAL, "
                                       "VV.COD_SEGMENTO_NCM  "
                                     : "VV.NOVO_USADO, VV.DTA_ENTRADA, VV.CHASSI, VV.VEICULO, VV.POSICAO_FISCAL, "
                                       "VV.COD_SEGMENTO_NCM ");
        break;
    case 3:
        m_ordem =
            prefixo + "VV.SITUACAO, VV.NOVO_USADO, VV.VEICULO, VV.CHASSI, VV.POSICAO_FISCAL, VV.COD_SEGMENTO_NCM ";
        break;
    default: break;
    }
    const QString ordemSemAliases = SemAliases(m_ordem);
    const QString dtaEntr = DataComoTexto(m_banco, "VV.DTA_ENTRADA");
    const QString dtaEntrSai = DataComoTexto(m_banco, "MC.DTA_ENTRADA_SAIDA");
    m_tipo = "MAX(" + Junta(m_banco, dtaEntrSai, "TT.TIPO", "MC.NUMERO_NOTA_FISCAL") + ") DADOS, TT.TIPO ";
    m_tipo1 = Junta(m_banco, dtaEntr, "'E'", "VV.NUMERO_NOTA_NFENTRADA") + " DADOS, 'E' TIPO ";
    const QString operacao = "COALESCE(MC.OPERACAO_ORIGINAL, MC.OPERACAO)";
    const QString operacao2 = "COALESCE(MC2.OPERACAO_ORIGINAL, MC2.OPERACAO)";
    const QString marca = MostraMarca ? "VF.MARCA, " : QString();
    const QString modeloDescricao = "cast(MO.DES_MODELO as varchar(70)) DES_MODELO, ";

    if (f.datasPassadas) {
        const QString data = QELUtils::DataPSql(m_banco, f.dataInventario);
        const QString limite = f.cat42 ? "<" : "<=";
        const QString situacao =
            f.situacaoPagar
                ? "MAX(" + SituacaoPagar(f.situacaoPagarReferencia ? " AND FP.DTA_PAGAMENTO <= " + data : QString())
                      + ") SITUACAO_PAGAR, "
                : "cast('' as varchar(1)) SITUACAO_PAGAR, ";
        const QString custo =
            "MAX(" + CustoContabilNaData(data) + " + COALESCE(AJST.VAL_AJUSTE_POSTERIOR,0) - "
            + DesconsideraServicos(m_desconsideraServicos, "VV.EMPRESA", "VV.REVENDA_ORIGEM", "VV.CHASSI")
            + ") VAL_CUSTO_CONTABIL, MAX(" + CfopEntrada() + ") CFOP_ENTRADA, ";
        const QString notaValida = " AND MC.SERIE_NOTA_FISCAL <> 'EV' AND MC.STATUS  = 'F' AND MC.MODALIDADE <> 'C'"
                                   " AND MC.DTA_ENTRADA_SAIDA "
                                   + limite + " " + data;
        QString sql = "SELECT 0 INDICA_PROPRIEDADE, " + m_ordem + quebras + ", " + Cest()
                      + Identificacao(f.identificacao).mid(2) + modeloDescricao
                      + "VV.FORMULA, VV.CATEGORIA_VEICULO, MO.MODELO, " + marca + situacao + custo + m_tipo
                      + " FROM VEI_VEICULO VV JOIN FAT_MOVIMENTO_VEICULO MV ON MV.EMPRESA = VV.EMPRESA AND MV.VEICULO ="
                        " VV.VEICULO JOIN FAT_MOVIMENTO_CAPA MC ON "
                      + ChaveNota("MC", "MV") + " AND MC.EMPRESA = " + QString::number(f.empresa) + " AND "
                      + Revendas("MC.REVENDA", f.revendas) + notaValida
                      + " JOIN VEI_MODELO MO ON MO.EMPRESA = VV.EMPRESA AND MO.MODELO = VV.MODELO"
                        " JOIN VEI_FAMILIA VF ON VF.EMPRESA = MO.EMPRESA AND VF.FAMILIA = MO.FAMILIA"
                        " JOIN FAT_TIPO_TRANSACAO TT ON TT.TIPO_TRANSACAO = MC.TIPO_TRANSACAO"
                        " LEFT JOIN (SELECT V.EMPRESA, V.VEICULO, SUM(V.VAL_TOTAL * CASE WHEN T.TIPO = 'S' THEN 1 ELSE"
                        " -1 END) VAL_AJUSTE_POSTERIOR FROM FAT_MOVIMENTO_VEICULO V JOIN FAT_MOVIMENTO_CAPA C ON "
                      + ChaveNota("C", "V")
                      + " JOIN FAT_TIPO_TRANSACAO T ON T.TIPO_TRANSACAO = C.TIPO_TRANSACAO WHERE V.EMPRESA = "
                      + QString::number(f.empresa)
                      + " AND C.STATUS = 'F' AND C.SERIE_NOTA_FISCAL <> 'EV' AND C.MODALIDADE <> 'C' AND "
                        "C.DTA_ENTRADA_SAIDA "
                      + limite + " " + data
                      + " AND T.SUBTIPO_TRANSACAO = 'A' GROUP BY V.EMPRESA, V.VEICULO) AJST ON AJST.EMPRESA ="
                        " VV.EMPRESA AND AJST.VEICULO = VV.VEICULO"
                        " INNER JOIN OFI_FICHA_SEGUIMENTO OFI ON OFI.CHASSI = VV.CHASSI WHERE 1=1 ";
        sql += Em("OFI.COMBUSTIVEL", f.combustiveis, false) + Em("VF.FAMILIA", f.familias, false)
               + Em("MC.TIPO_TRANSACAO", f.tipoTransacao, true);
        if (f.veiculos.trimmed().isEmpty())
            sql += Em("VV.SITUACAO", f.situacoes, true);
        sql += Em("VV.CATEGORIA_VEICULO", f.categoriaVeiculo, false)
               + ForaDe("VV.CATEGORIA_VEICULO", f.categoriaVeiculoDesconsiderar, false);
        if (!f.outrasMarcas.isEmpty())
            sql += QString(" AND VF.MARCA %1 (SELECT GR2.MARCA FROM GER_REVENDA GR2 WHERE GR2.EMPRESA = MC.EMPRESA"
                           " AND GR2.REVENDA = MC.REVENDA) ")
                       .arg(f.outrasMarcas == u"N" ? "=" : "<>");
        if (f.revendaBiMarca)
            sql += RegraBiMarca(f.marca);
        sql += Em("VV.MODELO", f.modelos, true, BlocoModelos);
        if (f.tipoVeiculo == 0)
            sql += " and VV.NOVO_USADO = 'N'";
        else if (f.tipoVeiculo == 1)
            sql += " and VV.NOVO_USADO = 'U'";
        sql += Em("VV.VEICULO", f.veiculos, true, BlocoVeiculos);
        sql += " AND " + operacao + " = (SELECT MAX((SELECT " + operacao2
               + " FROM FAT_MOVIMENTO_CAPA MC2, FAT_TIPO_TRANSACAO TT2 WHERE " + ChaveNota("MC2", "MV2")
               + " AND MC2.EMPRESA = " + QString::number(f.empresa) + " AND " + Revendas("MC2.REVENDA", f.revendas)
               + " AND MC2.SERIE_NOTA_FISCAL <> 'EV' AND MC2.STATUS = 'F' AND MC2.MODALIDADE <> 'C' AND "
                 "TT2.TIPO_TRANSACAO = MC2.TIPO_TRANSACAO AND TT2.SUBTIPO_TRANSACAO <> 'A' AND "
                 "MC2.DTA_ENTRADA_SAIDA "
               + limite + " " + data + Em("MC2.TIPO_TRANSACAO", f.tipoTransacao, true)
               + ")) FROM FAT_MOVIMENTO_VEICULO MV2 WHERE MV2.EMPRESA = VV.EMPRESA AND MV2.VEICULO = VV.VEICULO)";
        sql += " AND 1=1 GROUP BY " + m_ordem
               + ", MO.DES_MODELO, VV.EMPRESA, VV.FORMULA, TT.TIPO,  VV.CEST, VV.CATEGORIA_VEICULO, MO.MODELO "
               + (MostraMarca ? " , VF.MARCA " : "");
        if (f.ordenar)
            sql += " order by " + ordemSemAliases + " ,  CEST";
        return sql;
    }

    const QString juntaSql = m_banco == DatabaseKind::SqlServer ? "+" : "||";
    const QString numeroEntrada =
        m_banco == DatabaseKind::SqlServer ? "cast(VV.NUMERO_NOTA_NFENTRADA as varchar)" : "VV.NUMERO_NOTA_NFENTRADA";
    const QString numeroNota =
        m_banco == DatabaseKind::SqlServer ? "cast(MCT.NUMERO_NOTA_FISCAL as varchar)" : "MCT.NUMERO_NOTA_FISCAL";
    m_dados = "(CASE WHEN EXISTS (SELECT 1 FROM FAT_MOVIMENTO_CAPA NE WHERE " + NotaEntrada("NE") + ") THEN " + dtaEntr
              + juntaSql + "'E'" + juntaSql + numeroEntrada + " ELSE (SELECT MAX("
              + DataComoTexto(m_banco, "MCT.DTA_ENTRADA_SAIDA") + juntaSql + "'E'" + juntaSql + numeroNota
              + ") FROM FAT_MOVIMENTO_CAPA MCT JOIN FAT_MOVIMENTO_VEICULO MVT ON " + ChaveNota("MCT", "MVT")
              + " JOIN FAT_TIPO_TRANSACAO TTT ON TTT.TIPO_TRANSACAO = MCT.TIPO_TRANSACAO WHERE MVT.EMPRESA = "
                "VV.EMPRESA AND MVT.VEICULO = VV.VEICULO AND MVT.REVENDA = VV.REVENDA_ORIGEM AND MCT.STATUS = 'F'"
                " AND TTT.TIPO = 'E' AND TTT.SUBTIPO_TRANSACAO = 'T')  END) DADOS,";
    const QString situacao =
        f.situacaoPagar ? SituacaoPagar({}) + " SITUACAO_PAGAR, " : "cast('' as varchar(1)) SITUACAO_PAGAR, ";
    QString sql = "SELECT 0 INDICA_PROPRIEDADE," + m_ordem + quebras + ", " + Cest()
                  + Identificacao(f.identificacao).mid(2) + modeloDescricao
                  + "VV.FORMULA, VV.CATEGORIA_VEICULO, MO.MODELO, " + marca + "(VV.VAL_CUSTO_CONTABIL - "
                  + DesconsideraServicos(m_desconsideraServicos, "VV.EMPRESA", "VV.REVENDA_ORIGEM", "VV.CHASSI")
                  + ") VAL_CUSTO_CONTABIL, " + CfopEntrada() + " CFOP_ENTRADA, " + situacao + m_dados + m_tipo1
                  + " FROM VEI_VEICULO VV JOIN VEI_MODELO MO ON MO.EMPRESA = VV.EMPRESA AND MO.MODELO = VV.MODELO"
                    " JOIN VEI_FAMILIA VF ON VF.EMPRESA = MO.EMPRESA AND VF.FAMILIA = MO.FAMILIA"
                    " JOIN OFI_FICHA_SEGUIMENTO OFI ON OFI.CHASSI = VV.CHASSI"
                    " WHERE VV.EMPRESA = "
                  + QString::number(f.empresa) + " AND " + Revendas("VV.REVENDA_ORIGEM", f.revendas);
    sql += Em("VV.SITUACAO", f.situacoes, true) + Em("VV.CATEGORIA_VEICULO", f.categoriaVeiculo, false)
           + ForaDe("VV.CATEGORIA_VEICULO", f.categoriaVeiculoDesconsiderar, false)
           + Em("OFI.COMBUSTIVEL", f.combustiveis, false) + Em("VF.FAMILIA", f.familias, false);
    if (!f.outrasMarcas.isEmpty())
        sql += QString(" AND VF.MARCA %1 (SELECT GR2.MARCA FROM GER_REVENDA GR2 WHERE GR2.EMPRESA = %2 AND %3) ")
                   .arg(f.outrasMarcas == u"N" ? "IN" : "NOT IN", QString::number(f.empresa),
                        Revendas("GR2.REVENDA", f.revendas));
    if (f.revendaBiMarca)
        sql += RegraBiMarca(f.marca);
    sql += Em("VV.MODELO", f.modelos, true);
    if (f.tipoVeiculo == 0)
        sql += " and VV.NOVO_USADO = 'N'";
    else if (f.tipoVeiculo == 1)
        sql += " and VV.NOVO_USADO = 'U'";
    sql += Em("VV.VEICULO", f.veiculos, true, BlocoVeiculos);
    if (f.ordenar)
        sql += " order by " + ordemSemAliases + " ,  CEST";
    return sql;
}

QString TSQLEstoqueVeiculos::MontaSQLQtdVeicTerceiros(const TFiltroVeiculosTerceiros& f)
{
    const QString data = QELUtils::DataPSql(m_banco, f.dataInventario);
    const QString extras = m_atual ? " VV.EMPRESA_NFENTRADA,  VV.REVENDA_NFENTRADA,  VV.NUMERO_NOTA_NFENTRADA, "
                                     " VV.TIPO_TRANSACAO_NFENTRADA,  VV.SERIE_NOTA_NFENTRADA,  VV.CONTADOR_NFENTRADA, "
                                     " VV.VAL_CUSTO_CONTABIL, "
                                   : QString();
    const auto chave = [&](const QString& capa, const QString& tipo) {
        switch (m_banco) {
        case DatabaseKind::Oracle:
            return f.indicaPropriedade == u"1" ? "TO_CHAR(" + capa + ".DTA_PROCESSAMENTO,'YYYY/MM/DD HH24:MI')||" + tipo
                                                     + ".TIPO||to_char(" + capa + ".OPERACAO,'0000000000') "
                                               : "TO_CHAR(" + capa + ".DTA_ENTRADA_SAIDA,'YYYY/MM/DD')||" + tipo
                                                     + ".TIPO||" + capa + ".OPERACAO ";
        case DatabaseKind::Firebird:
            return "CAST(" + capa + ".DTA_ENTRADA_SAIDA AS DATE)||" + tipo + ".TIPO||" + capa + ".OPERACAO ";
        case DatabaseKind::Db2:
            return "VARCHAR_FORMAT(" + capa + ".DTA_ENTRADA_SAIDA,'YYYY/MM/DD')||" + tipo + ".TIPO||CHAR(" + capa
                   + ".OPERACAO) ";
        case DatabaseKind::SqlServer: break;
        }
        return "convert(varchar, " + capa + ".DTA_ENTRADA_SAIDA, 111) + " + tipo + ".TIPO + CAST(" + capa
               + ".OPERACAO AS VARCHAR(10)) ";
    };
    const QString ordem = m_ordem.isEmpty() ? "VV.NOVO_USADO, VV.VEICULO, VV.CHASSI, VV.POSICAO_FISCAL" : m_ordem;
    // The entry document of the last build of today's stock, also when a build at a past date came after it.
    const QString dados = m_dados.isEmpty() ? QString() : " MAX" + m_dados;
    const QString tipo = m_tipo.isEmpty() && m_tipo1.isEmpty() ? "        TT.TIPO " : m_tipo;
    const QString custo =
        "MAX(" + CustoContabilNaData(data) + ") VAL_CUSTO_CONTABIL, MAX(" + CfopEntrada() + ") CFOP_ENTRADA, ";
    QString sql =
        " SELECT " + QString::number(f.indicaPropriedade.toInt()) + " INDICA_PROPRIEDADE, " + ordem
        + ", MC.DTA_ENTRADA_SAIDA, MC.TIPO_TRANSACAO, MC.EMPRESA, MC.REVENDA, MC.CLIENTE, MC.OPERACAO,"
          " MV.VAL_BASE_ICMS_RETIDO, MV.VAL_ICMS_RETIDO, MV.BC_OPER_PROPRIA, VV.FORMULA,"
          " VV.CATEGORIA_VEICULO, MC.NUMERO_NOTA_FISCAL, GCT.ORIGEM ORIGEM_CST, GCT.CODIGO_CST,"
          " GCT.OPERACAO_FISCAL, (SELECT MAX(OFS.IDENTIFICACAO) FROM OFI_FICHA_SEGUIMENTO OFS WHERE"
          " OFS.CHASSI = VV.CHASSI) IDENTIFICACAO, cast('' as varchar(1)) SITUACAO_PAGAR, VV.CEST CEST_ITEM, "
        + Cest().section(", VV.CEST", 0, 0) + ", " + custo + dados + " cast(MO.DES_MODELO as varchar(70)) DES_MODELO, "
        + tipo + " FROM FAT_MOVIMENTO_VEICULO MV INNER JOIN FAT_MOVIMENTO_CAPA MC ON " + ChaveNota("MC", "MV")
        + " INNER JOIN FAT_TIPO_TRANSACAO TT ON TT.TIPO_TRANSACAO = MC.TIPO_TRANSACAO"
          " INNER JOIN VEI_VEICULO VV ON VV.EMPRESA = MV.EMPRESA AND VV.VEICULO = MV.VEICULO"
          " INNER JOIN VEI_MODELO MO ON MO.EMPRESA = VV.EMPRESA AND MO.MODELO = VV.MODELO"
          " INNER JOIN GER_CODIGO_TRIBUTACAO GCT ON GCT.EMPRESA = MV.EMPRESA AND GCT.CODIGO_TRIBUTACAO ="
          " MV.CODTRIBUTACAO_VEICULO"
          " WHERE MC.EMPRESA = "
        + QString::number(f.empresa) + " AND " + Revendas("MC.REVENDA", f.revendas)
        + " AND MC.STATUS = 'F' AND MC.DTA_ENTRADA_SAIDA <= " + data + " AND " + chave("MC", "TT") + " = (SELECT MAX("
        + chave("FMC1", "TT1") + ") FROM FAT_MOVIMENTO_VEICULO FMV1" + " JOIN FAT_MOVIMENTO_CAPA FMC1 ON "
        + ChaveNota("FMC1", "FMV1")
        + " JOIN FAT_TIPO_TRANSACAO TT1 ON TT1.TIPO_TRANSACAO = FMC1.TIPO_TRANSACAO"
          " WHERE FMV1.EMPRESA = MV.EMPRESA AND FMV1.VEICULO = MV.VEICULO AND FMC1.STATUS = 'F' AND "
        + Revendas("FMC1.REVENDA", f.revendas) + " AND FMC1.DTA_ENTRADA_SAIDA <= " + data + ")"
        + Em("TT.TIPO_TRANSACAO", f.transacoesPoderTerceiros, true) + Em("MV.VEICULO", f.veiculos, true, BlocoVeiculos);
    if (f.transacoesPoderTerceiros.trimmed().isEmpty())
        sql += " AND 1=0 ";
    sql += " GROUP BY " + ordem + ", MC.DTA_ENTRADA_SAIDA, TT.TIPO, " + extras
           + "MC.TIPO_TRANSACAO, MC.EMPRESA, MC.REVENDA, MC.CLIENTE, MC.OPERACAO, MV.VAL_BASE_ICMS_RETIDO,"
             " MV.VAL_ICMS_RETIDO, MV.BC_OPER_PROPRIA, VV.FORMULA, VV.CATEGORIA_VEICULO, MC.NUMERO_NOTA_FISCAL,"
             " GCT.ORIGEM, GCT.CODIGO_CST, GCT.OPERACAO_FISCAL, VV.CHASSI, VV.CEST, VV.POSICAO_FISCAL,"
             " VV.COD_SEGMENTO_NCM, MO.DES_MODELO ORDER BY "
           + ordem;
    return sql;
}

namespace {

QString Custeio(const QString& proposta, const QString& veiculo, const QString& valor, const QString& soma,
                const QString& subtrai, const QString& condicao, bool agrupa)
{
    const auto ramo = [&](const QString& tabela, const QString& chave) {
        const QString de = " FROM " + tabela
                           + " VVC JOIN VEI_FORMULA_LINHA VFL ON VFL.EMPRESA = VVC.EMPRESA AND VFL.FORMULA = "
                             "VVC.FORMULA AND VFL.LINHA_FORMULA = VVC.LINHA_FORMULA WHERE "
                           + chave + " AND " + condicao;
        const QString grupo = agrupa ? " GROUP BY VVC.EMPRESA, VVC.VEICULO" : QString();
        return "COALESCE((SELECT SUM(VVC." + valor + ")" + de + " AND (" + soma + ")" + grupo + "), 0) - COALESCE(("
               + "SELECT SUM(VVC." + valor + ")" + de + " AND (" + subtrai + ")" + grupo + "), 0)";
    };
    return " CASE    WHEN " + proposta + ".DTA_CALCULO_CUSTEIO IS NULL THEN "
           + ramo("VEI_VEICULO_CUSTEIO",
                  "VVC.EMPRESA = " + veiculo + ".EMPRESA AND VVC.VEICULO = " + veiculo + ".VEICULO")
           + " ELSE "
           + ramo("VEI_VEICULO_CUSTEIO_HISTORICO", "VVC.EMPRESA = " + proposta + ".EMPRESA_VEICULO AND VVC.VEICULO = "
                                                       + proposta + ".VEICULO AND VVC.REVENDA = " + proposta
                                                       + ".REVENDA AND VVC.PROPOSTA = " + proposta + ".PROPOSTA")
           + " END ";
}

constexpr auto SomaCusto = "VFL.CUSTO_TOTAL = '+' OR (VFL.TIPO = 'B' AND VFL.INCIDENCIA IN ('(', ')'))";

} // namespace

QString MontaSQLValorCustoHistorico(const QString& proposta, const QString& veiculo)
{
    return Custeio(proposta, veiculo, "VAL_HISTORICO", SomaCusto, "VFL.CUSTO_TOTAL = '-'", "VFL.STATUS = 'A'", true);
}

QString MontaSQLValorCustoPresente(const QString& proposta, const QString& veiculo)
{
    return Custeio(proposta, veiculo, "VAL_PRESENTE", SomaCusto, "VFL.CUSTO_TOTAL = '-'", "VFL.STATUS = 'A'", true);
}

QString MontaSQLValorLucroBruto(const QString& proposta, const QString& veiculo)
{
    return Custeio(proposta, veiculo, "VAL_PRESENTE", "VFL.LUCRO_BRUTO = '+'", "VFL.LUCRO_BRUTO = '-'",
                   "VFL.STATUS = 'A'", true);
}

QString MontaSQLValorLucroGerencial(const QString& proposta, const QString& veiculo)
{
    return Custeio(proposta, veiculo, "VAL_PRESENTE", "VFL.MARGEM_CONTRIBUICAO = '+'", "VFL.MARGEM_CONTRIBUICAO = '-'",
                   "VFL.TIPO NOT IN ('B', 'C')", false);
}

QString MontaSQLValorPresenteVenda(const QString& proposta, const QString& veiculo)
{
    return " COALESCE(" + proposta + ".VAL_PRESENTE_VENDA, " + veiculo + ".VAL_PRESENTE_VENDA, 0) ";
}
