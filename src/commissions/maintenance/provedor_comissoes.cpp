#include "commissions/maintenance/provedor_comissoes.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "utils/sql/tradutor.h"

Provider ProvedorComissoes(const TdmConexao& conexao, const QString& sql)
{
    const QString preparado = sql.contains(':') ? QELUtils::ConverteSQLBanco(sql, KindName(conexao.Sql().Kind()),
                                                                             conexao.Contexto().Revenda, true)
                                                : sql;
    return conexao.Provedor(preparado, {}, 1);
}
