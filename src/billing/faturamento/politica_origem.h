#pragma once

// The stock module's origin-price policy, as the parts services ask for it. It reads the parts parameters on the
// connection of the moment, so it works from start-up on, before any billing module exists.

#include "services/functions/parts/selecao_pecas.h"

class TdmConexao;

class TPoliticaOrigemFaturamento : public TPoliticaOrigem
{
public:
    explicit TPoliticaOrigemFaturamento(TdmConexao& conexao) : m_conexao(conexao) {}

    bool BuscaPoliticaOrigem(int empresa, int revenda, double& percentual, const QString& origem) const override;

private:
    TdmConexao& m_conexao;
};
