#pragma once

// The financial library. Starting, its version and ending are our own and trivial. Its cash-and-bank posting and its
// two ways of creating advances follow a rule of our own, each on the caller's connection and inside the caller's
// transaction: a cash-and-bank movement is a row of a table of its own (FIN_LANCAMENTO_CAIXA_BANCOS), pending for the
// cash module; an advance is a title of kind "AD", instalment "00", numbered after the client's highest advance, shaped
// as the integration shapes the advances it writes itself. A refusal answers why and writes nothing.

#include "platform/seam.h"
#include "suite/biblioteca.h"

#include <QDate>

class Database;

/// The answer of a call that may fail: the message says why.
struct TRespostaFinanceiro
{
    bool sucesso = false;
    QString mensagem;
};

/// A movement of the payment `nroPagamento` of title `titulo`, `duplicata`, `tipo`.
struct TLancamentoCaixaBancos
{
    int empresa = 0;
    int revenda = 0;
    int revendaTitulo = 0;
    int operacao = 0;
    int operacaoPagamento = 0;
    int nroPagamento = 0;
    QString tipoIntegracao;
    QDate dataLancamento;
    int usuario = 0;
    qint64 titulo = 0;
    QString duplicata;
    QString tipo;
};

/// An advance paid through a payment terminal: `valor` for `cliente`; a negative value is one the dealership owes.
struct TAdiantamentoTEF
{
    int empresa = 0;
    int revenda = 0;
    int operacao = 0;
    int cliente = 0;
    int banco = 0;
    int usuario = 0;
    QString nroLote;
    int parcelas = 0;
    int origem = 0;
    int departamento = 0;
    double valor = 0;
    QString historico;
    QDate dataOperacao;
    int origemCartao = 0;
    bool pixStoneBanking = false;
    int grupo = 0;
    int transacao = 0;
    int condPag = 0;
    double taxaAdmin = 0;
};

/// An advance made of a payment: the payment `nroPagamento` of financial operation `operacaoPagamento` on a title of
/// kind `tipo`, whose client and amount the advance takes.
struct TAdiantamentoTitulo
{
    int empresa = 0;
    int revenda = 0;
    int operacaoPagamento = 0;
    int nroPagamento = 0;
    QString historico;
    QString tipo;
};

/// The advance created, when one was.
struct TAdiantamentoCriado : TRespostaFinanceiro
{
    qint64 titulo = 0;
    QString duplicata;
};

class ZGFinanceiro01 : public TBibliotecaSuite, public Seam<ZGFinanceiro01>
{
public:
    static ZGFinanceiro01& Default();

    virtual TRespostaFinanceiro DLL_LancaCaixaBancos(Database& banco, const TLancamentoCaixaBancos& lancamento);
    virtual TAdiantamentoCriado DLL_CriaAdiantamentoTEF(Database& banco, const TAdiantamentoTEF& adiantamento);
    virtual TAdiantamentoCriado DLL_CriaAdiantamentoTitulo(Database& banco, const TAdiantamentoTitulo& adiantamento);
};
