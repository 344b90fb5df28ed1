#pragma once

// The accounting-integration library. Ours keeps what the financial side hands over and leaves accounting itself to
// the accounting module: a cross reference is read from CTB_REFCRUZADA_INTEGRACAO, and a posting is a pending row of
// CTB_LANCAMENTO_INTEGRACAO. Both work on the caller's connection, so a posting belongs to the caller's transaction
// and a run rolled back leaves none.

#include "platform/seam.h"
#include "suite/biblioteca.h"

#include <QDate>

class Database;

/// What a cross reference is asked for. -1 means "none" for the cash box, the bank and the origin.
struct TPedidoRefCruzada
{
    int empresa = 0;
    int revenda = 0;
    int caixa = -1;
    int banco = -1;
    int origem = -1;
    /// "CX" cash, "AD" advance, "CP" payable, "CR" receivable, ...
    QString tipoTitulo;
    /// "LC" posting of a title, "PG" payment, "ES" reversal, "DV" return.
    QString tipoMovimento;
    QString tipoCobranca;
    /// "P", "R" or empty.
    QString pagarReceber;
};

struct TRefCruzada
{
    /// -1 when there is none, which the callers take as a failure.
    int refCruzada = -1;
    int revenda = 0;

    bool Encontrada() const { return refCruzada != -1; }
};

struct TLancamentoContabil
{
    /// "L" title, "AD" title of a dealership that returns as advances, "D"/"DN" returns, "P"/"EP" payments.
    QString tipo;
    int empresa = 0;
    int revenda = 0;
    /// The operation for titles, the return number for returns.
    int documento = 0;
    int operacao = 0;
    int usuario = 0;
    /// Invalid for none.
    QDate dataLancamento;
    QString duplicata;
    /// 0 for none.
    int refCruzada = 0;
    QString titulo;
};

class ZGIntegracaoContabil01 : public TBibliotecaSuite, public Seam<ZGIntegracaoContabil01>
{
public:
    static ZGIntegracaoContabil01& Default();

    /// A null column of a stored row matches any value asked; of the rows that match, the one with most columns set.
    virtual TRefCruzada DLL_BuscaRefCruzada(Database& banco, const TPedidoRefCruzada& pedido);
    /// False when the posting could not be recorded; a database error is answered so, not thrown.
    virtual bool DLL_LancaContabilidade(Database& banco, const TLancamentoContabil& lancamento);
};
