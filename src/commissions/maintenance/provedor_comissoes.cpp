#include "commissions/maintenance/provedor_comissoes.h"

#include "core/conexao.h"

Provider ProvedorComissoes(const TdmConexao& conexao, const QString& sql)
{
    return conexao.Provedor(conexao.TextoPreparado(sql), {}, 1);
}
