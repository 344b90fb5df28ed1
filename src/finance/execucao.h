#pragma once

// One run of the financial integration: a billed note turned into titles. Everything a run needs lives here and
// nowhere else, so that no note sees what the previous one left: the connection of the caller's transaction, the
// processing date, the callback, the note and its conditions as loaded, the schedule of the current condition, the
// counters and totals of the title writers, and the dealership's parameters, read once a run.
//
// `Erro` is sticky: once a step fails the run fails and the steps that follow do not run. Only the cancellation and
// the return settlement start by clearing it, and they are entered only while it is clear. The entry undoes what
// the run wrote (a savepoint) whenever it ends with `Erro` set.

#include "finance/linha.h"
#include "finance/titulos.h"
#include "finance/valores.h"
#include "services/general/integracao_financeira.h"

#include <QDate>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

class Database;
class TMessageCallback;
class TNotaFiscalDevolucao;

/// What a run needs of the session.
struct TContextoFinanceiro
{
    /// The session's company and dealership, which some statements use instead of the note's.
    int empresa = 0;
    int revenda = 0;
    /// The logged-in user, whose rights the cash checks ask for.
    int usuario = 0;
    /// The session's processing date, which dates what the module is asked outside a run.
    QDate dataProcessamento;
    /// The database's version, which the financial library is started with.
    QString versaoBD;
    QString marca;
    /// Whether a user holds a function. User 0 holds every function; without this, no other user holds any (a
    /// session's context asks its rights store: contexto_sessao.h).
    std::function<bool(int usuario, int funcao)> permissaoFuncao;
    /// Front-desk mode always reads the conditions one by one.
    bool ehFrenteCaixa = false;

    bool PermissaoFuncao(int usuarioPedido, int funcao) const;
};

/// The arguments of `IntegraFinanceiro`.
using TArgumentosIntegracao = TPedidoIntegracaoFinanceira;

/// Flags of the note's client and dealership, set while the note and its conditions load.
struct TBandeirasNota
{
    QString incidePisSt = "N";
    QString incideCofinsSt = "N";
    QString incideCsll = "N";
    QString tituloSeparado = "N";
    bool clienteEspecial = false;
};

/// The counters and running totals of the condition being written, which its title writers share.
struct TContadoresCondicao
{
    double valorTotal = 0;
    double valorTotalPcc = 0;
    int parcelasProcessadas = 0;
    int parcelasProcessadasCartao = 0;
    int parcelasProcessadasChequePre = 0;
    int parcelasProcessadasCR = 0;
    int parcelasCartao = 0;
    double numeroTituloCT = 0;
    /// Administration fee of the condition's bank, percent.
    double taxa = 0;
    int numeroDiasCartao = 30;
    QString vencimentoFixo;
    Financeiro::TParcelasCartao cartao;
    double basePccNF = 0;
    double basePccTitulo = 0;
    double totCsll = 0;
    double totPis = 0;
    double totCofins = 0;
    QString fatura;
    /// Claim or vehicle text appended to histories.
    QString veiculo;
    int condicaoPolitica = 0;
};

/// The totals of the whole run.
struct TTotaisExecucao
{
    double valorTotalFaturado = 0;
    double valorTotalNota = 0;
    /// The trade-in-change credit of an automatic return not yet spent.
    double valorAdTroco = 0;
    /// A cash title was reversed while a return note was cancelled.
    bool integrou = false;
};

/// A return settlement: the amount to give back, the return note's date and number, and what was given back so far.
struct TLiquidacaoDevolucao
{
    double valorDevolucao = 0;
    QDate dataDevolucao;
    int notaDevolucao = 0;
    double totalDevolvido = 0;
};

/// Whether the run failed. Sticky: once a step fails the steps that follow do not run.
class TErroExecucao
{
public:
    explicit TErroExecucao(const TMessageCallback& mensagens) : m_mensagens(mensagens) {}

    bool Erro() const { return m_erro; }
    /// Sets `Erro`.
    void Falha() { m_erro = true; }
    /// Clears `Erro`, at the start of a cancellation or a return settlement.
    void LimpaErro() { m_erro = false; }
    /// Sets `Erro` and sends the text as an error.
    void Falha(const QString& mensagem);
    /// Sets `Erro` and sends what went wrong, so that the user is told why the note was refused.
    void Falha(const std::exception& erro);
    /// Where the run's messages go, which the accounting look-ups send to as well.
    const TMessageCallback& Mensagens() const { return m_mensagens; }

private:
    const TMessageCallback& m_mensagens;
    bool m_erro = false;
};

/// A dealership's financial (FIN_PARAMETRO) or vehicle (VEI_PARAMETRO) parameters, read once a run: its switches
/// decide which statements a note needs at all. Reading one the first time keeps it.
class TParametrosRevenda
{
public:
    explicit TParametrosRevenda(Database& banco) : m_banco(banco) {}

    /// None when the dealership has no row.
    const TLinha* Financeiros(int empresa, int revenda) { return Parametros("FIN_PARAMETRO", empresa, revenda); }
    const TLinha* Veiculos(int empresa, int revenda) { return Parametros("VEI_PARAMETRO", empresa, revenda); }
    /// A column of the financial parameters; null when the dealership has no row.
    Value Financeiro(int empresa, int revenda, const QString& coluna);

private:
    const TLinha* Parametros(const char* tabela, int empresa, int revenda);

    Database& m_banco;
    std::map<std::tuple<QString, int, int>, std::optional<TLinha>> m_parametros;
};

/// The first of the loaded `notas`; throws when none was loaded.
const TLinha& PrimeiraNota(const std::vector<TLinha>& notas);

/// Whether the loaded note `fatOperacao` (the first of `notas`) is known to sell or buy no vehicle, so that no
/// vehicle statement of it can find a row.
bool NotaSemVeiculo(const std::vector<TLinha>& notas, int fatOperacao);

/// What a writer reads of its run's note and never changes, whether or not a condition is being written: the
/// request, the processing date, every note loaded, and the flags of the note's client.
struct TNotasEmEscrita
{
    const TContextoFinanceiro& contexto;
    const TArgumentosIntegracao& argumentos;
    QDate dataAtual;
    QChar notaFiscalFatura;
    const std::vector<TLinha>& notas;
    const TBandeirasNota& bandeiras;

    /// The first of `notas`, read when asked; throws when none was loaded.
    const TLinha& Nota() const { return PrimeiraNota(notas); }
};

/// What a title writer of a condition reads of its run and never changes: the note as above, its first note, and the
/// condition being written with its schedule.
struct TNotaEmEscrita : TNotasEmEscrita
{
    const TLinha& nota;
    const TLinha& condicao;
    const std::vector<TLinha>& cronograma;
    std::size_t parcelaAtual = 0;
};

class TExecucaoIntegracao
{
public:
    TExecucaoIntegracao(Database& banco, const TContextoFinanceiro& contexto, const TMessageCallback& mensagens,
                        const TArgumentosIntegracao& argumentos);

    Database& banco;
    const TContextoFinanceiro& contexto;
    const TMessageCallback& mensagens;
    const TArgumentosIntegracao argumentos;
    TArmazemTitulos titulos;

    QDate dataAtual;
    QChar notaFiscalFatura;

    /// The run's failure, which the writers that may fail are handed.
    TErroExecucao erro;
    bool Erro() const { return erro.Erro(); }
    void Falha() { erro.Falha(); }
    void LimpaErro() { erro.LimpaErro(); }
    void Falha(const QString& mensagem) { erro.Falha(mensagem); }
    void Falha(const std::exception& excecao) { erro.Falha(excecao); }

    // The note, its conditions and the current condition's schedule.
    std::vector<TLinha> nota;
    std::vector<TLinha> condicoes;
    std::size_t condicaoAtual = 0;
    std::vector<TLinha> cronograma;
    std::size_t parcelaAtual = 0;
    /// The payment rows of the current advance or cheque: TITULO, DUPLICATA, CLIENTE, REVENDA_TITULO, ...
    std::vector<TLinha> formaPagamento;

    /// Throw when there is no note or no current condition.
    const TLinha& Nota() const;
    TLinha& Condicao();
    const TLinha& Condicao() const;
    /// The note as the writers without a condition read it.
    TNotasEmEscrita NotasEmEscrita() const;
    /// The note and the current condition as the title writers read them; throws as `Nota` and `Condicao` do.
    TNotaEmEscrita NotaEmEscrita() const;

    TParametrosRevenda parametros;

    TBandeirasNota bandeiras;
    TContadoresCondicao contadores;
    TTotaisExecucao totais;
    TLiquidacaoDevolucao devolucao;
    /// The plan of an automatic return, drawn while the return note's conditions are walked.
    std::shared_ptr<TNotaFiscalDevolucao> devolucaoAutomatica;
};
