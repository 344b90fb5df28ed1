#include "suite/integracao_contabil01.h"

#include "platform/sql/database.h"

ZGIntegracaoContabil01& ZGIntegracaoContabil01::Default()
{
    static ZGIntegracaoContabil01 biblioteca;
    return biblioteca;
}

TRefCruzada ZGIntegracaoContabil01::DLL_BuscaRefCruzada(Database& banco, const TPedidoRefCruzada& pedido)
{
    const auto casa = [](const char* coluna, const char* marcador) {
        return QString(" and (%1 is null or %1 = :%2)").arg(coluna, marcador);
    };
    const auto definida = [](const char* coluna) {
        return QString(" + case when %1 is null then 0 else 1 end").arg(coluna);
    };
    const QString sql =
        "select REVENDA_REFCRUZADA, REFCRUZADA, 0" + definida("CAIXA") + definida("BANCO") + definida("ORIGEM")
        + definida("TIPO_TITULO") + definida("TIPO_MOVIMENTO") + definida("TIPO_COBRANCA") + definida("PAGAR_RECEBER")
        + " as PESO from CTB_REFCRUZADA_INTEGRACAO where EMPRESA = :Empresa and REVENDA = :Revenda"
        + casa("CAIXA", "Caixa") + casa("BANCO", "Banco") + casa("ORIGEM", "Origem") + casa("TIPO_TITULO", "TipoTitulo")
        + casa("TIPO_MOVIMENTO", "TipoMovimento") + casa("TIPO_COBRANCA", "TipoCobranca")
        + casa("PAGAR_RECEBER", "PagarReceber") + " order by 3 desc, REFCRUZADA";
    Cursor linhas = banco.Query(sql, Parameters::Named({{"Empresa", pedido.empresa},
                                                        {"Revenda", pedido.revenda},
                                                        {"Caixa", pedido.caixa},
                                                        {"Banco", pedido.banco},
                                                        {"Origem", pedido.origem},
                                                        {"TipoTitulo", pedido.tipoTitulo},
                                                        {"TipoMovimento", pedido.tipoMovimento},
                                                        {"TipoCobranca", pedido.tipoCobranca},
                                                        {"PagarReceber", pedido.pagarReceber}}));
    if (!linhas.Next())
        return {};
    return {.refCruzada = linhas["REFCRUZADA"].AsInteger(), .revenda = linhas["REVENDA_REFCRUZADA"].AsInteger()};
}

bool ZGIntegracaoContabil01::DLL_LancaContabilidade(Database& banco, const TLancamentoContabil& lancamento)
{
    try {
        banco.Execute("insert into CTB_LANCAMENTO_INTEGRACAO (EMPRESA, REVENDA, TIPO, DOCUMENTO, OPERACAO, USUARIO,"
                      " DTA_LANCAMENTO, TITULO, DUPLICATA, REFCRUZADA, SITUACAO)"
                      " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'P')",
                      {lancamento.empresa, lancamento.revenda, lancamento.tipo, lancamento.documento,
                       lancamento.operacao, lancamento.usuario, lancamento.dataLancamento,
                       lancamento.titulo.isEmpty() ? Value() : Value(lancamento.titulo),
                       lancamento.duplicata.isEmpty() ? Value() : Value(lancamento.duplicata), lancamento.refCruzada});
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}
