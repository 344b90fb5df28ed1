#pragma once

// The accounting integration as the financial writers reach it: a cross reference for a title, and a posting. Both
// go to the accounting library on the run's connection; when the library has no cross reference, or refuses the
// posting, the run's callback is told so, and the caller fails its run.

#include "suite/integracao_contabil01.h"

#include <QDate>

class Database;
class TMessageCallback;

class TdmIntegracaoContabilServer
{
public:
    /// The date a posting without one is given: day 30 December 1899.
    static QDate DataZero() { return {1899, 12, 30}; }

    /// The cross reference, -1 when there is none (and the callback has been told which); `revendaRefCruzada` takes
    /// its dealership.
    static int BuscaRefCruzada(Database& conexao, const TPedidoRefCruzada& pedido, int& revendaRefCruzada,
                               const TMessageCallback& mensagens);
    /// False when the posting was refused (and the callback has been told). A posting without a date is posted on
    /// `DataZero`.
    static bool LancaContabilidade(Database& conexao, TLancamentoContabil lancamento,
                                   const TMessageCallback& mensagens);
};
