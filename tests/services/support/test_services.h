#pragma once

// A `TestContext` that also has the two general modules, to which the globals `dmGeral` and `dmFuncoesGerais` point for
// as long as it lives. Link `services_support`.

#include "core/support/test_context.h"
#include "services/functions/funcoes_gerais.h"
#include "services/general/geral.h"

class TestServices : public TestContext
{
public:
    TdmGeral geral{conexao};
    TdmFuncoesGerais funcoes{geral};

    /// Grants function rights to a user.
    void Grant(int user, std::initializer_list<int> functions);
    /// Seeds the tables and puts the seeded user, with those rights, in the context as a login would.
    void LogIn(std::initializer_list<int> functions = {});
    /// Company 1's item `item` costs `precoRevenda1` in dealership 1's price table and `precoRevenda2` in
    /// dealership 2's, for the public price.
    void TabelasDePreco(int item, double precoRevenda1, double precoRevenda2);
    /// "table|kind|key" of each change audited so far, in order.
    QStringList AuditTrail();

private:
    QScopedValueRollback<TdmGeral*> m_geralGlobal{dmGeral, &geral};
    QScopedValueRollback<TdmFuncoesGerais*> m_funcoesGlobal{dmFuncoesGerais, &funcoes};
};
