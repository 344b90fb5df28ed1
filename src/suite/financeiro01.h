#pragma once

// The financial library. Starting, its version and ending are our own and trivial. Its cash-and-bank posting and its
// two ways of creating advances have no caller in this system and no rule that says what they record, so this
// installation answers that they are not available.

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
