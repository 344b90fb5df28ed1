#include "billing/veiculos/veiculo_compartilhado.h"

#include "platform/sql/database.h"

void TdmVeiculoCompartilhadoServer::AtribuiConexao(Database& conexao)
{
    m_conexao = &conexao;
    m_bancoDados = KindName(conexao.Sql().Kind());
}

int TdmVeiculoCompartilhadoServer::LerVeiculo(int /*empresa*/, const QString& veiculo, bool /*usaFindKey*/)
{
    m_veiculo = veiculo;
    return 0;
}
