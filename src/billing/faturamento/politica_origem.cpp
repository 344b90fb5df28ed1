#include "billing/faturamento/politica_origem.h"

#include "billing/faturamento/faturamento2.h"
#include "core/conexao.h"

bool TPoliticaOrigemFaturamento::BuscaPoliticaOrigem(int empresa, int revenda, double& percentual,
                                                     const QString& origem) const
{
    return ::BuscaPoliticaOrigem(m_conexao.Banco(), empresa, revenda, percentual, origem);
}
