#include "commissions/rules/codes.h"

#include "platform/sql/database.h"

namespace {

const QStringList tabelasDeRegrasPagas = {"MCC_REGRA_COMISSAO_PERIODO", "MCC_VEICULOS_PERIODO", "MCC_PECAS_PERIODO",
                                          "MCC_OFICINA_PERIODO", "MCC_BOQUETA_PERIODO"};
const QStringList tabelasDePagamentos =
    QStringList{"MCC_COMISSAO_PERIODO", "MCC_RESUMO_PERIODO"} + tabelasDeRegrasPagas;

int ProximoCodigo(Database& banco, const QString& coluna, const QStringList& tabelas, const QString& filtro = {},
                  const Parameters& parametros = {})
{
    QStringList maiores;
    for (const QString& tabela : tabelas)
        maiores.append(QString("select max(%1) CODIGO from %2 %3").arg(coluna, tabela, filtro));
    const QString sql = "select max(CODIGO) from (" + maiores.join(" union all ") + ") MAIORES";
    return banco.Scalar(sql, parametros).AsInteger() + 1;
}

} // namespace

int BuscaCodigoComissao(Database& banco, int empresa, int revenda)
{
    return ProximoCodigo(banco, "COD_COMISSAO", QStringList{"MCC_COMISSAO", "MCC_COMISSAO_REGRA"} + tabelasDePagamentos,
                         "where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
                         Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}}));
}

int BuscaCodigoRegra(Database& banco)
{
    const QStringList configuracao = {"MCC_REGRA",      "MCC_COMISSAO_REGRA",    "MCC_REGRA_VEICULO",
                                      "MCC_REGRA_PECA", "MCC_REGRA_OFICINA",     "MCC_REGRA_BOQUETA",
                                      "MCC_REGRA_DSR",  "MCC_REGRA_AGENDAMENTO", "MCC_REGRA_FORMULA_CUSTEIO"};
    return ProximoCodigo(banco, "COD_REGRA", configuracao + tabelasDeRegrasPagas);
}

int BuscaOrdemFormulaCusteio(Database& banco, int regra)
{
    return ProximoCodigo(banco, "ORDEM", {"MCC_REGRA_FORMULA_CUSTEIO"}, "where COD_REGRA = ?", {regra});
}

int BuscaPeriodo(Database& banco)
{
    return ProximoCodigo(banco, "COD_PERIODO", QStringList{"MCC_PERIODO", "MCC_MOVIMENTO_EXTRA"} + tabelasDePagamentos);
}

int BuscaCodigoOperacao(Database& banco)
{
    return ProximoCodigo(banco, "NRO_OPERACAO", {"MCC_MOVIMENTO_EXTRA"});
}
