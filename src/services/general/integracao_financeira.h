#pragma once

// The financial integration turns a billed note into financial titles. It lives in a layer above the general
// module, so the general module asks it through this interface, which start-up puts in place (the financial
// module's implementation: finance/integracao_financeira_geral.h). Without it the integration answers that it is
// not available, and the caller's run fails.
//
// A call runs on the caller's connection and inside the caller's transaction; when it fails it leaves nothing of its
// own, and the caller rolls its work back.

#include "platform/seam.h"

#include <QDate>
#include <QString>

class Database;
class TMessageCallback;

/// The note's billing operation and how it is integrated.
struct TPedidoIntegracaoFinanceira
{
    int empresa = 0;
    int revenda = 0;
    /// `FATOPERACAO` of the note's header.
    int fatOperacao = 0;
    /// Its first letter; "S" marks receivables as invoices.
    QString notaFatura = "S";
    /// Its first letter: "N" normal, "D" return, "C" cancellation.
    QString tipoIntegracao = "N";
    QDate dataProcessamento;
    /// Used only by the cancellation.
    int usuario = -1;
    /// Kind filter of the note and of its conditions; empty for none.
    QString tipo;
    /// "N" switches off the cash-open test.
    QString testaCaixaAberto;
    /// An earlier operation whose card titles a card condition takes over, when above 0.
    int operacaoAnterior = -1;
};

class TIntegracaoFinanceira : public Seam<TIntegracaoFinanceira>
{
public:
    /// Answers that the integration is not available.
    static TIntegracaoFinanceira& Default();

    /// True when the titles were written; what went wrong goes through `mensagens`.
    virtual bool IntegraFinanceiro(Database& banco, const TPedidoIntegracaoFinanceira& pedido,
                                   const TMessageCallback& mensagens);
};
