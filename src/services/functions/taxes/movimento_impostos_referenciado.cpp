// A line of a return, a transfer entry or an adjustment takes the reform's taxes of the line of the document it
// refers to, its CBS and IBS amounts in proportion to the quantities.

#include "services/functions/taxes/movimento_impostos_nf.h"

#include "core/conexao.h"

namespace Impostos {

bool TMovimentoImpostosNF::CopiaDoDocumentoReferenciado(const QString& chave, const TItemNotaReforma& item,
                                                        const QString& origem, int empresaOrig, int revendaOrig,
                                                        TResponse_GeraMovimentoImpostos& r) const
{
    if (chave.isEmpty())
        return false;
    bool numero = false;
    const int codigo = item.CODIGO_ITEM.toInt(&numero);
    const int codigoItem = numero ? codigo : 0;
    // The line of the referenced invoice that carries the item, by kind; its order and quantity.
    QString linha;
    Value chaveLinha;
    if (origem == u"V") {
        linha =
            "select ORDEM, cast(null as numeric(15,4)) as QUANTIDADE from FAT_MOVIMENTO_VEICULO L where L.VEICULO = ?";
        chaveLinha = item.CODIGO_ITEM;
    } else if (origem == u"S") {
        linha = "select ORDEM, QUANTIDADE from FAT_MOVIMENTO_SERVICO L where L.SERVICO = ?";
        chaveLinha = codigoItem;
    } else if (origem == u"D") {
        linha = "select ORDEM, QUANTIDADE from FAT_MOVIMENTO_DESC_LIVRE L where L.CODIGO_ITEM = ?";
        chaveLinha = item.CODIGO_ITEM;
    } else {
        linha = "select ORDEM, QUANTIDADE from FAT_MOVIMENTO_ITEM L where L.ITEM_ESTOQUE = ?";
        chaveLinha = codigoItem;
    }
    linha += " and L.EMPRESA = ? and L.REVENDA = ? and L.NUMERO_NOTA_FISCAL = ? and L.SERIE_NOTA_FISCAL = ?"
             " and L.TIPO_TRANSACAO = ? and L.CONTADOR = ?";

    Cursor capa = m_conexao.Consulta(
        "select NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, EH_SUFRAMA, EH_ORGAO_PUBLICO,"
        " EH_ZONA_FRANCA, SERVIDOR_PUBLICO, TIPO_ENTIDADE_GOVERNO, TIPO_OPERACAO_GOVERNO, PCT_REDUCAO_GOVERNO"
        " from FAT_MOVIMENTO_CAPA where NFE_CHAVE_ACESSO = ? and EMPRESA = ? and REVENDA = ?",
        {chave, empresaOrig, revendaOrig});
    if (!capa.Next())
        return false;
    const Parameters chaveNota{chaveLinha, empresaOrig, revendaOrig, capa[0], capa[1], capa[2], capa[3]};
    Cursor referenciada = m_conexao.Consulta(linha, chaveNota);
    if (!referenciada.Next())
        return false;
    Cursor m = m_conexao.Consulta(
        "select * from FAT_MOVIMENTO_IMPOSTOS where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ?"
        " and SERIE_NOTA_FISCAL = ? and TIPO_TRANSACAO = ? and CONTADOR = ? and "
            + ColunaOrdem(origem) + " = ? and (CST_CBSIBS is not null or CST_IS is not null)",
        {empresaOrig, revendaOrig, capa[0], capa[1], capa[2], capa[3], referenciada[0]});
    if (!m.Next())
        return false;

    const double quantidadeReferenciada = referenciada[1].IsNull() ? 1 : referenciada[1].AsFloat();
    const double razao = quantidadeReferenciada != 0 ? item.QUANTIDADE / quantidadeReferenciada : 1;
    const auto d = [&m](const char* coluna) { return m[coluna].AsFloat(); };
    const auto i = [&m](const char* coluna) { return m[coluna].AsInteger(); };

    r.VItemRefTrib = d("VAL_VITEM_REF_TRIB");
    if (!m["CST_CBSIBS"].IsNull()) {
        r.CstCbsIbs = i("CST_CBSIBS");
        r.CodClassifIbsCbs = i("COD_CLASSIF_CBSIBS");
        r.AliquotaIbsMunicipal = d("ALIQ_IBS_MUNICIPAL");
        r.AliquotaIbsEstadual = d("ALIQ_IBS_ESTADUAL");
        r.AliquotaCbs = d("ALIQ_CBS");
        r.ReducaoAliquotaCbs = d("REDALIQ_CBS");
        r.ReducaoAliquotaIbsMun = d("REDALIQ_IBS_MUN");
        r.ReducaoAliquotaIbsEst = d("REDALIQ_IBS_EST");
        r.DiferimentoCbs = d("PDIFCBS");
        r.DiferimentoIbsEstadual = d("PDIFIBSUF");
        r.DiferimentoIbsMunicipal = d("PDIFIBSMUN");
        r.AliquotaEfetivaCbs = d("PALIQEFET_CBS");
        r.AliquotaEfetivaIbsEstadual = d("PALIQEFET_IBS_UF");
        r.AliquotaEfetivaIbsMunicipal = d("PALIQEFET_IBS_MUN");
        r.BaseCbsIbs = d("BASE_CBSIBS") * razao;
        r.ValorIbsMunicipal = d("VAL_IBS_MUNICIPAL") * razao;
        r.ValorIbsEstadual = d("VAL_IBS_ESTADUAL") * razao;
        r.ValorCbs = d("VAL_CBS") * razao;
        r.ValorIbsIsento = d("VAL_IBS_ISENTO") * razao;
        r.ValorCbsIsento = d("VAL_CBS_ISENTO") * razao;
        r.ValorDiferimentoCbs = d("VDIFCBS") * razao;
        r.ValorDiferimentoIbsEstadual = d("VDIFIBSUF") * razao;
        r.ValorDiferimentoIbsMunicipal = d("VDIFIBSMUN") * razao;
        r.IdCstIbsCbs = i("ID_CST_IBSCBS");
    }
    r.EhNullGrupoIs = m["CST_IS"].IsNull();
    if (!r.EhNullGrupoIs) {
        r.CstIs = i("CST_IS");
        r.CodClassTribIs = i("COD_CLASSIF_IS");
        r.BaseIs = d("BASE_IS");
        r.AliquotaIs = d("ALIQ_IS");
        r.ValorIs = d("VAL_IS");
        r.IdCstIs = i("ID_CST_IS");
    }
    r.EhNullGrupoRegular = m["CST_REG"].IsNull();
    if (!r.EhNullGrupoRegular) {
        r.CstReg = i("CST_REG");
        r.ClassifTribReg = i("CLASSTRIB_REG");
        r.AliquotaIbsUfReg = d("ALIQIBSUF_REG");
        r.TribIbsUfReg = d("VAL_TRIBIBSUF_REG");
        r.AliquotaIbsMunReg = d("ALIQIBSMUN_REG");
        r.TribIbsMunReg = d("VAL_TRIBIBSMUN_REG");
        r.AliquotaCbsReg = d("ALIQCBS_REG");
        r.TribCbsReg = d("VAL_TRIBCBS_REG");
        r.IdCstIbsCbsReg = i("ID_CST_REGULAR");
    }
    if (!m["ALIQIBSUF_GOV"].IsNull() || !m["ALIQIBSMUN_GOV"].IsNull() || !m["ALIQCBS_GOV"].IsNull()) {
        r.AliquotaIbsUfGov = d("ALIQIBSUF_GOV");
        r.TribIbsUfGov = d("VAL_TRIBIBSUF_GOV");
        r.AliquotaIbsMunGov = d("ALIQIBSMUN_GOV");
        r.TribIbsMunGov = d("VAL_TRIBIBSMUN_GOV");
        r.AliquotaCbsGov = d("ALIQCBS_GOV");
        r.TribCbsGov = d("VAL_TRIBCBS_GOV");
        r.EhSuframa = capa[4].AsString() == u"S";
        r.EhOrgaoPublico = capa[5].AsString() == u"S";
        r.EhZonaFranca = capa[6].AsString() == u"S";
        r.ServidorPublico = capa[7].AsInteger();
        r.TipoEnteGov = capa[8].AsInteger();
        r.TipoOperGov = capa[9].AsInteger();
        r.PercentualRedutorGov = capa[10].AsFloat();
    }
    if (!m["ID_REFERENCIA_CST"].IsNull())
        r.IdReferenciaCst = m["ID_REFERENCIA_CST"].AsString();
    r.PercentualCredPresIbs = d("PERC_CRED_PRES_IBS");
    r.PercentualCredPresCbs = d("PERC_CRED_PRES_CBS");
    r.BaseCalculoCredPresumido = d("BASE_CRED_PRESUMIDO");
    r.ValorCredPresIbs = d("VALOR_CRED_PRES_IBS");
    r.ValorCredPresCbs = d("VALOR_CRED_PRES_CBS");
    if (!m["COD_CLASSIF_PRESUMIDO"].IsNull())
        r.CodClassifPresumido = i("COD_CLASSIF_PRESUMIDO");
    return true;
}

} // namespace Impostos
