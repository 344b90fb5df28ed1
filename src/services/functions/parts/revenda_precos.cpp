#include "services/functions/parts/revenda_precos.h"

#include "core/conexao.h"
#include "platform/data/dataset.h"

namespace {

constexpr int RevendaPrecosFuncoes = 1;

} // namespace

Cursor ConsultaComPrecos(const TdmConexaoServer& conexao, const QString& sql, const Parameters& parametros)
{
    return conexao.Consulta(sql, parametros, RevendaPrecosFuncoes);
}

std::unique_ptr<Dataset> AbreComPrecos(const TdmConexao& conexao, const QString& sql, const Parameters& parametros)
{
    auto dataset = std::make_unique<Dataset>(conexao.Provedor(sql, parametros, RevendaPrecosFuncoes));
    dataset->Open();
    return dataset;
}
