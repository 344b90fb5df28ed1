#include "finance/nota.h"

#include "finance/execucao.h"
#include "platform/sql/database.h"

namespace {

/// A detail row of the note, matched on the six note columns.
QString DaNota(const QString& tabela, const QString& apelido, const QString& extra = {})
{
    return QString("select 1 from %1 %2 where %2.EMPRESA = MC.EMPRESA and %2.REVENDA = MC.REVENDA"
                   " and %2.NUMERO_NOTA_FISCAL = MC.NUMERO_NOTA_FISCAL and %2.SERIE_NOTA_FISCAL = MC.SERIE_NOTA_FISCAL"
                   " and %2.TIPO_TRANSACAO = MC.TIPO_TRANSACAO and %2.CONTADOR = MC.CONTADOR")
               .arg(tabela, apelido)
           + extra;
}

QString Existe(const QString& tabela, const QString& apelido, const QString& extra = {})
{
    return " and exists (" + DaNota(tabela, apelido, extra) + ")";
}

QString Marca(const QString& tabela, const QString& apelido, const QString& coluna)
{
    return QString(", case when exists (%1) then 'S' else 'N' end as %2").arg(DaNota(tabela, apelido), coluna);
}

const QString Substituicao = " and X.CODTRIBUTACAO_ITEM in (select GT.CODIGO_TRIBUTACAO from GER_CODIGO_TRIBUTACAO GT"
                             " where GT.EMPRESA = MC.EMPRESA and GT.SUBSTITUICAO = 'S')";

QString FiltroNota(const QString& tipo)
{
    if (tipo.isEmpty())
        return {};
    if (tipo.front() == 'B' || tipo.front() == 'D')
        return Existe("FAT_MOVIMENTO_ITEM", "X",
                      " and X.TIPO_PEDIDO_RENAULT = 490" + (tipo == u"B" ? QString() : Substituicao));
    if (tipo == u"S" || tipo == u"Z")
        return Existe("FAT_MOVIMENTO_SERVICO", "X");
    if (tipo == u"P" || tipo == u"N" || tipo == u"T")
        return Existe("FAT_MOVIMENTO_ITEM", "X");
    if (tipo == u"V")
        return Existe("FAT_MOVIMENTO_VEICULO", "X");
    return Existe("FAT_MOVIMENTO_ITEM", "X", Substituicao);
}

QString SqlNota()
{
    return "select MC.OPERACAO, MC.DEPARTAMENTO, MC.CLIENTE, MC.CLIENTE_FATURAMENTO, FC.NOME, FC.TIPO_COBRANCA,"
           " FC.FISJUR, TT.TIPO, TT.SUBTIPO_TRANSACAO, MC.DTA_ENTRADA_SAIDA, MC.DTA_DOCUMENTO, MC.USUARIO,"
           " MC.NUMERO_NOTA_FISCAL, MC.MODALIDADE, GD.IDENTIFICACAO,"
           " coalesce(MC.TOT_NOTA_FISCAL, 0) - coalesce(MC.VALDESCONTO, 0) - coalesce(MC.VALDESCONTO_MO, 0)"
           " as TOT_NOTA_FISCAL,"
           " MC.DTA_CANCELAMENTO_NOTA, MC.FATOPERACAO_ORIGINAL, MC.CONTATO, MC.TIPO_OS, MC.PREVISAO, MC.TOT_SERVICOS,"
           " MC.VAL_BASE_PCC, MC.VAL_CSLL, MC.VAL_ICMS_RETIDO, MC.VAL_BASE_PIS_SUBTRIBUTA,"
           " MC.VAL_PIS_SUBST_TRIBUTARIA, MC.VAL_IMPOSTO_RENDA, MC.ORIGEM, MC.VAL_BASE_COFINS_SUBTRIBUTA,"
           " MC.VAL_COFINS_SUBST_TRIBUTA, MC.USADO_CR_EMPRESA, MC.USADO_CR_REVENDA, MC.USADO_CR_TITULO,"
           " MC.USADO_CR_DUPLICATA, MC.USADO_CR_CLIENTE, MC.USADO_CR_TIPO, MC.FATOPERACAO, MC.REVENDA_COMPROMISSO,"
           " MC.VAL_ICMS_PARTIL_UF_REM, MC.VAL_ICMS_PARTIL_UF_DEST, MC.VAL_FCP_ST, MC.VAL_FCP_ST_ARECOLHER,"
           " MC.VEIPAGTO_EMPRESA, MC.VEIPAGTO_REVENDA, MC.VEIPAGTO_PROPOSTA, MC.VEIPAGTO_NEGOCIACAO,"
           " MC.VEIPAGTO_NUMERO_PAGAMENTO,"
           " (select max(OS.NRO_OS) from OFI_ORDEM_SERVICO OS where OS.EMPRESA = MC.EMPRESA"
           " and OS.REVENDA = MC.REVENDA and OS.CONTATO = MC.CONTATO) as NRO_OS"
           + Marca("FAT_MOVIMENTO_ITEM", "MI", "NOTA_PECAS") + Marca("FAT_MOVIMENTO_SERVICO", "MS", "NOTA_SERVICOS")
           + Marca("FAT_MOVIMENTO_VEICULO", "MV", "NOTA_VEICULO")
           + ", (select max(DA.SOLICITACAO_SERVICO) from FAT_DADO_ADICIONAL DA where DA.EMPRESA = MC.EMPRESA"
             " and DA.REVENDA = MC.REVENDA and DA.CONTATO = MC.CONTATO) as SOLICITACAO_SERVICO, ("
           + DaNota("FAT_MOVIMENTO_DESC_LIVRE", "DL").replace("select 1", "select max(DL.DESCRICAO)")
           + ") as DESCRICAO_DESPESA, ("
           + DaNota("FAT_MOVIMENTO_DESC_LIVRE", "DL").replace("select 1", "select max(DL.HISTORICO_FATURA)")
           + ") as HISTORICO_FATURA, ("
           + DaNota("FAT_MOVIMENTO_VEICULO", "MV")
                 .replace("select 1 from FAT_MOVIMENTO_VEICULO MV",
                          "select max(VV.CHASSI) from FAT_MOVIMENTO_VEICULO MV inner join VEI_VEICULO VV"
                          " on VV.EMPRESA = MV.EMPRESA and VV.VEICULO = MV.VEICULO")
           + ") as CHASSI, MC.NUMERO_DAV"
             " from FAT_MOVIMENTO_CAPA MC"
             " inner join FAT_CLIENTE FC on FC.CLIENTE = MC.CLIENTE"
             " inner join FAT_TIPO_TRANSACAO TT on TT.TIPO_TRANSACAO = MC.TIPO_TRANSACAO"
             " inner join GER_DEPARTAMENTO GD on GD.EMPRESA = MC.EMPRESA and GD.REVENDA = MC.REVENDA"
             " and GD.DEPARTAMENTO = MC.DEPARTAMENTO"
             " where MC.EMPRESA = ? and MC.REVENDA = ? and MC.FATOPERACAO = ?";
}

/// The columns of both condition queries up to the summed ones, and after them.
const char* const ColunasCondicao =
    "OC.BANCO, OC.NUMERO_PARCELAS_CARTAO, OC.DTA_VENCIMENTO_CHEQUE, OC.NUMERO_CHEQUE, OC.CAIXA, %1,"
    " OC.NRO_BANCO_CHEQUE, OC.AGENCIA_CHEQUE, CP.REVENDA_ORIGEM, CP.ORIGEM, OC.PROPRIETARIO_CHEQUE,"
    " OC.CONTA_CORRENTE_CHEQUE, OC.CODIGO_CMC7_CHEQUE, CP.CONTRA_APRESENTACAO, OC.IDENTIFICACAO, OC.DES_PAGAMENTO,"
    " OC.EMPRESA, OC.REVENDA, OC.OPERACAO, OC.TAXA_ADMINISTRADORA, PA.DESCONTAR_TAXA_ADMIN_PAGTO,"
    " PA.DESCONTAR_TAXA_ADMIN_PAGTO_TR, CP.DEVOLUCAO_AUTOMATICA, CP.DEVOLUCAO_AUTOMATICA_CARTAO, OC.UF_COMPENSACAO,"
    " OC.PRACA_COMPENSACAO, '%2' as REINTEGRACAO_SEPARADA, OC.FAT_NUMCONDICAO, OC.NUMERO_PAGAMENTO, CP.DES_CONDICAO,"
    " PA.INT_CONTABIL_DEV, OC.NRO_PAC, OC.CLIENTE_TITULO, OC.SIGLA_IDENTIFICADORA, CP.DTA_BASE_PAGAMENTO,"
    " PA.DESCONTA_ISS_1A_PARCELA, CP.UTILIZA_TAXA_ACESSORIOS, OC.NUMERO_LOTE_CARTAO, OC.NUMERO_NSU,"
    " OC.NUMERO_AUTORIZACAO_CARTAO, CP.FINAME, CP.NRO_DIAS_CONDICAO_FINAME, CP.CONDICAO_ESPECIAL,"
    " CP.QTDE_PARCELAS_ESPECIAL, CP.DIA_ESPECIFICO_ESPEC, CP.INTERV_DIAS_ESPECIAL, CP.DIA_SEMANA_ESPECIAL,"
    " CP.CARENCIA_ESPECIAL, CP.DESCONSIDERA_VENCTO_FERFIMSEM";

/// The columns grouped on in the summed half: all but the summed ones, the smallest counter and the constant.
const char* const AgrupadasCondicao =
    "OC.CONDICAO, CP.TIPO_PAGTO, CP.TIPO_CARTAO, OC.BANCO, OC.NUMERO_PARCELAS_CARTAO, OC.DTA_VENCIMENTO_CHEQUE,"
    " OC.NUMERO_CHEQUE, OC.CAIXA, OC.NRO_BANCO_CHEQUE, OC.AGENCIA_CHEQUE, CP.REVENDA_ORIGEM, CP.ORIGEM,"
    " OC.PROPRIETARIO_CHEQUE, OC.CONTA_CORRENTE_CHEQUE, OC.CODIGO_CMC7_CHEQUE, CP.CONTRA_APRESENTACAO,"
    " OC.IDENTIFICACAO, OC.DES_PAGAMENTO, OC.EMPRESA, OC.REVENDA, OC.OPERACAO, OC.TAXA_ADMINISTRADORA,"
    " PA.DESCONTAR_TAXA_ADMIN_PAGTO, PA.DESCONTAR_TAXA_ADMIN_PAGTO_TR, CP.DEVOLUCAO_AUTOMATICA,"
    " CP.DEVOLUCAO_AUTOMATICA_CARTAO, OC.UF_COMPENSACAO, OC.PRACA_COMPENSACAO, OC.FAT_NUMCONDICAO,"
    " OC.NUMERO_PAGAMENTO, CP.DES_CONDICAO, PA.INT_CONTABIL_DEV, OC.NRO_PAC, OC.CLIENTE_TITULO,"
    " OC.SIGLA_IDENTIFICADORA, CP.DTA_BASE_PAGAMENTO, PA.DESCONTA_ISS_1A_PARCELA, CP.UTILIZA_TAXA_ACESSORIOS,"
    " OC.NUMERO_LOTE_CARTAO, OC.NUMERO_NSU, OC.NUMERO_AUTORIZACAO_CARTAO, CP.FINAME, CP.NRO_DIAS_CONDICAO_FINAME,"
    " CP.CONDICAO_ESPECIAL, CP.QTDE_PARCELAS_ESPECIAL, CP.DIA_ESPECIFICO_ESPEC, CP.INTERV_DIAS_ESPECIAL,"
    " CP.DIA_SEMANA_ESPECIAL, CP.CARENCIA_ESPECIAL, CP.DESCONSIDERA_VENCTO_FERFIMSEM";

const char* const OrigemCondicoes =
    " from FAT_OPERACAO_CONDICAO OC"
    " inner join FAT_CONDICAO_PAGAMENTO CP on CP.EMPRESA = OC.EMPRESA and CP.CONDICAO = OC.CONDICAO"
    " inner join FIN_PARAMETRO PA on PA.EMPRESA = OC.EMPRESA and PA.REVENDA = OC.REVENDA"
    " where OC.EMPRESA = ? and OC.REVENDA = ? and OC.OPERACAO = ?";

QString SqlCondicoesAgrupadas()
{
    return "select OC.CONDICAO, sum(OC.VAL_OPERACAO_CONDICAO) as VAL_OPERACAO_CONDICAO,"
           " sum(OC.VAL_ISS_RETIDO) as VAL_ISS_RETIDO, CP.TIPO_PAGTO, CP.TIPO_CARTAO, "
           + QString(ColunasCondicao).arg("min(OC.CONTADOR) as CONTADOR", "S") + OrigemCondicoes
           + " and CP.TIPO_PAGTO <> 'AD' group by " + AgrupadasCondicao
           + " union all select OC.CONDICAO, OC.VAL_OPERACAO_CONDICAO, OC.VAL_ISS_RETIDO, CP.TIPO_PAGTO,"
             " CP.TIPO_CARTAO, "
           + QString(ColunasCondicao).arg("cast(null as integer) as CONTADOR", "S") + OrigemCondicoes
           + " and CP.TIPO_PAGTO = 'AD'";
}

QString SqlCondicoes()
{
    return "select OC.CONDICAO, OC.VAL_OPERACAO_CONDICAO, OC.VAL_ISS_RETIDO, CP.TIPO_PAGTO, CP.TIPO_CARTAO, "
           + QString(ColunasCondicao).arg("OC.CONTADOR", "N") + OrigemCondicoes;
}

/// A stored flag, or its default when null.
QString Bandeira(const Value& valor, const QString& padrao)
{
    return valor.IsNull() ? padrao : valor.AsString().trimmed();
}

} // namespace

QString FiltroCondicao(const QString& tipo)
{
    if (tipo == u"B")
        return "N";
    if (tipo == u"D")
        return "T";
    if (tipo == u"V")
        return {};
    return tipo;
}

bool CarregaInformacaoNota(TExecucaoIntegracao& execucao, int empresa, int revenda, int fatOperacao,
                           const QString& tipo)
{
    Database& banco = execucao.banco;
    Cursor linhas = banco.Query(SqlNota() + FiltroNota(tipo.trimmed()), {empresa, revenda, fatOperacao});
    execucao.nota = CarregaLinhas(linhas);
    execucao.bandeiras.incidePisSt = execucao.bandeiras.incideCofinsSt = execucao.bandeiras.incideCsll = "N";
    if (execucao.nota.empty())
        return false;
    const TLinha& nota = execucao.Nota();
    if (nota.Texto("FISJUR") == u"J") {
        Cursor pessoa = banco.Query(
            "select INCIDE_PIS_ST, INCIDE_COFINS_ST, INCIDE_CSLL from FAT_PESSOA_JURIDICA where CLIENTE = ?",
            {nota["CLIENTE"]});
        if (pessoa.Next()) {
            execucao.bandeiras.incidePisSt = pessoa[0].AsString().trimmed();
            execucao.bandeiras.incideCofinsSt = pessoa[1].AsString().trimmed();
            execucao.bandeiras.incideCsll = pessoa[2].AsString().trimmed();
        }
    }
    return true;
}

bool CarregaCondicoesNota(TExecucaoIntegracao& execucao, int empresa, int revenda, int fatOperacao, const QString& tipo)
{
    Database& banco = execucao.banco;
    const TLinha& nota = execucao.Nota();
    const bool garantia = nota.Texto("TIPO_OS") == u"G";
    QString filtro = FiltroCondicao(tipo);

    QString separado = "N";
    QString unicoGarantia = "N";
    const auto umaPorGarantia = [&] {
        if (separado == u"S" && unicoGarantia == u"S" && garantia)
            separado = "N";
    };
    if (const TLinha* parametro = execucao.parametros.Financeiros(empresa, revenda)) {
        separado = Bandeira((*parametro)["TITULO_PECA_SERVICO_SEPARADO"], separado);
        unicoGarantia = Bandeira((*parametro)["TITULO_UNICO_OS_GARANTIA"], unicoGarantia);
    }
    umaPorGarantia();
    if (separado == u"N") {
        Value cliente = nota["CLIENTE"];
        if (execucao.contexto.marca == u"ZUDI" && garantia && !nota.Texto("CLIENTE_FATURAMENTO").isEmpty())
            cliente = nota["CLIENTE_FATURAMENTO"];
        Cursor doCliente =
            banco.Query("select SEPARA_TITULO, TITULO_UNICO_OS_GARANTIA from FAT_CLIENTE where CLIENTE = ?", {cliente});
        if (doCliente.Next()) {
            separado = Bandeira(doCliente[0], separado);
            unicoGarantia = Bandeira(doCliente[1], unicoGarantia);
        }
        umaPorGarantia();
    }
    execucao.bandeiras.tituloSeparado = separado;

    Cursor tipadas = banco.Query("select TIPO_OPERACAO from FAT_OPERACAO_CONDICAO where EMPRESA = ? and REVENDA = ?"
                                 " and OPERACAO = ? and TIPO_OPERACAO is not null",
                                 {empresa, revenda, fatOperacao});
    const std::vector<TLinha> tiposOperacao = CarregaLinhas(tipadas);
    const bool venda = nota.Texto("TIPO") == u"S";
    const bool frente = execucao.contexto.ehFrenteCaixa;

    QString sql;
    Parameters valores{empresa, revenda, fatOperacao};
    if (!frente && filtro.isEmpty() && separado == u"N" && !tiposOperacao.empty() && venda) {
        sql = SqlCondicoesAgrupadas();
        valores = {empresa, revenda, fatOperacao, empresa, revenda, fatOperacao};
    } else {
        sql = SqlCondicoes();
        if (!frente && !tiposOperacao.empty() && venda && tipo.trimmed() == u"N") {
            const QString primeiro = tiposOperacao.front().Texto("TIPO_OPERACAO");
            if (!primeiro.isEmpty() && primeiro != u"N")
                filtro = primeiro;
        }
        if (!tipo.trimmed().isEmpty() && !filtro.trimmed().isEmpty()) {
            sql += " and OC.TIPO_OPERACAO = ?";
            valores.Add(filtro.trimmed());
        }
        sql += " order by OC.DTA_VENCIMENTO_CHEQUE, OC.FAT_NUMCONDICAO, OC.CONDICAO, OC.CONTADOR";
    }
    Cursor linhas = banco.Query(sql, valores);
    execucao.condicoes = CarregaLinhas(linhas);
    execucao.condicaoAtual = 0;
    return !execucao.condicoes.empty();
}
