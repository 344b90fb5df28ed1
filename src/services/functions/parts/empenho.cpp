#include "services/functions/parts/empenho.h"

#include "core/conexao.h"

namespace {

/// The situations of a material that hold its budget.
constexpr auto SituacoesEmpenhadas = "(2, 5, 6, 7, 8, 9, 10, 11, 12)";

} // namespace

double VerificarValorDisponivelEmpenho(TdmConexao& conexao, const TPedidoEmpenho& p, int& orcamento)
{
    QString filtro = " where GOV.EMPRESA = ? and GOV.REVENDA = ? and GOV.ORIGEM = ? and GOV.DEPARTAMENTO = ?";
    Parameters chave{p.Empresa, p.Revenda, p.Origem, p.Departamento};
    if (orcamento > 0) {
        filtro += " and GOV.ORCAMENTO = ?";
        chave.Add(orcamento);
    }
    // A supplier with budget values of its own is held to them.
    Parameters doFornecedor = chave;
    doFornecedor.Add(p.Cliente);
    const bool porFornecedor =
        conexao
            .Escalar("select count(*) from GMA_ORCAMENTO_VALORES GOV" + filtro + " and GOV.FORNECEDOR = ?",
                     doFornecedor)
            .AsInteger()
        > 0;
    Parameters parametros = chave;
    if (porFornecedor) {
        filtro += " and GOV.FORNECEDOR = ?";
        parametros.Add(p.Cliente);
    }
    Cursor valores =
        conexao.Consulta("select GOV.ORCAMENTO, coalesce(GOV.VALOR, 0) VALOR from GMA_ORCAMENTO_VALORES GOV"
                         " join GMA_ORCAMENTO GO on GO.EMPRESA = GOV.EMPRESA and GO.REVENDA = GOV.REVENDA"
                         " and GO.ORCAMENTO = GOV.ORCAMENTO and GO.STATUS = 'P'"
                             + filtro + " order by GOV.ORCAMENTO",
                         parametros);
    while (valores.Next()) {
        const int numero = valores["ORCAMENTO"].AsInteger();
        const Parameters doOrcamento{p.Empresa, p.Revenda, numero, p.Departamento, p.Origem};
        const double lancado =
            conexao
                .Escalar("select sum(case when NATUREZA = '+' then VALOR when NATUREZA = '-' then -VALOR else 0 end)"
                         " from GMA_ORCAMENTO_LCTOS where EMPRESA = ? and REVENDA = ? and ORCAMENTO = ?"
                         " and DEPARTAMENTO = ? and ORIGEM = ?",
                         doOrcamento)
                .AsFloat();
        QString materiais =
            QString("select sum(GSM.VALOR_UNITARIO * GSM.QTD_SOLICITADA) from GMA_SOLICITACAO GS"
                    " join GMA_SOLICITACAO_MATERIAL GSM on GSM.EMPRESA = GS.EMPRESA and GSM.REVENDA = GS.REVENDA"
                    " and GSM.NRO_SOLICITACAO = GS.NRO_SOLICITACAO"
                    " join FIN_ORIGEM FO on FO.EMPRESA = GS.EMPRESA and FO.REVENDA = GS.REVENDA"
                    " and FO.ORIGEM = GS.ORIGEM and FO.PROCESSO_AUTOMATICO_SALDO = 'S'"
                    " where GS.EMPRESA = ? and GS.REVENDA = ? and coalesce(GSM.ORCAMENTO_EMP, GS.ORCAMENTO) = ?"
                    " and GS.DEPARTAMENTO = ? and GS.ORIGEM = ? and GSM.SITUACAO in %1"
                    " and exists (select 1 from GMA_SOLICITACAO_MATERIAL_APROV A where A.EMPRESA = GSM.EMPRESA"
                    " and A.REVENDA = GSM.REVENDA and A.NRO_SOLICITACAO = GSM.NRO_SOLICITACAO"
                    " and A.MATERIAL = GSM.MATERIAL)")
                .arg(SituacoesEmpenhadas);
        Parameters porMaterial = doOrcamento;
        if (porFornecedor) {
            materiais += " and GSM.FORNECEDOR = ?";
            porMaterial.Add(p.Cliente);
        }
        const double disponivel =
            valores["VALOR"].AsFloat() + lancado - conexao.Escalar(materiais, porMaterial).AsFloat();
        if (disponivel > p.ValorSol) {
            orcamento = numero;
            return disponivel;
        }
    }
    return 0;
}
