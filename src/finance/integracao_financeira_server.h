#pragma once

// The financial integration: turns one billed fiscal note (FAT_MOVIMENTO_CAPA by company, dealership and billing
// operation) into financial titles, payments, returns and reversals, by its payment conditions. The module keeps no
// state between calls: each `IntegraFinanceiro` is a run of its own (execucao.h) over the caller's connection.
//
// A run works inside the caller's transaction, opening one when there is none, and is whole or nothing all the same:
// it writes behind a savepoint and, when it fails, leaves nothing of its own behind. A database error inside the run
// fails it too, and is reported through the callback. The caller commits its own transaction when the answer is true.

#include "finance/consultas.h"
#include "finance/execucao.h"
#include "finance/passos.h"
#include "suite/financeiro01.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class Database;
class TdmConexao;
class TMensagensWeb;
class TMessageCallback;

class TdmIntegracaoFinanceiraServer
{
public:
    /// `passos` are the writers of the title kinds beyond cash; the default set writes every kind (passos.h).
    explicit TdmIntegracaoFinanceiraServer(TContextoFinanceiro contexto,
                                           std::unique_ptr<TPassosIntegracao> passos = nullptr);
    /// For the session of `conexao`, which must outlive the module: see `ContextoDaSessao`. Each call takes the
    /// session's company, dealership, user and processing date as they stand then, since the user may switch
    /// environment while the module lives.
    explicit TdmIntegracaoFinanceiraServer(TdmConexao& conexao, TContextoFinanceiro contexto = {},
                                           std::unique_ptr<TPassosIntegracao> passos = nullptr);
    ~TdmIntegracaoFinanceiraServer();
    TdmIntegracaoFinanceiraServer(const TdmIntegracaoFinanceiraServer&) = delete;
    TdmIntegracaoFinanceiraServer& operator=(const TdmIntegracaoFinanceiraServer&) = delete;

    /// Starts the financial library for the session, with the context's database version; false when it refuses
    /// that version. `versaoDll` receives the library's version.
    bool CriadmServer(QString& versaoDll, bool ehFrenteCaixa);

    /// True when the run ended without error: the note not found, without conditions or without titles to write
    /// included.
    bool IntegraFinanceiro(Database& conexao, const TArgumentosIntegracao& argumentos,
                           const TMessageCallback& mensagens);

    /// The financial library's postings and advances, on the caller's connection. A refusal is reported through the
    /// callback and answered false.
    bool LancaCaixaBancos(Database& conexao, const TLancamentoCaixaBancos& lancamento,
                          const TMessageCallback& mensagens);
    std::optional<TAdiantamentoCriado> CriaAdiantamentoTEF(Database& conexao, const TAdiantamentoTEF& adiantamento,
                                                           const TMessageCallback& mensagens);
    std::optional<TAdiantamentoCriado> CriaAdiantamentoTitulo(Database& conexao,
                                                              const TAdiantamentoTitulo& adiantamento,
                                                              const TMessageCallback& mensagens);

    /// The costing-formula titles of a direct sale registered on a vehicle proposal, in a run of their own; true when
    /// it ended without error.
    bool PegaInformacaoFormulaVD(Database& conexao, int empresa, int revenda, int proposta, int usuario,
                                 QDate dataProcessamento, const TMessageCallback& mensagens);

    /// Gives back the advances that a cancelled vehicle note of billing operation `fatOperacao` had used (its
    /// financial operation `operacao`), in a run of its own; true when it ended without error.
    bool VerificaADCR(Database& conexao, int empresa, int revenda, int fatOperacao, int operacao,
                      const TMessageCallback& mensagens);

    // Look-ups that the suite's other modules ask of the integration, each on the caller's connection and needing
    // nothing of a run.
    /// The advance's open balance.
    static double retornaSaldoAd(Database& conexao, const TAdiantamentoCliente& adiantamento);
    /// Whether another advance of the client for workshop contact `contato` has exactly `valor` open.
    static bool VerificaProxAdiantamento(Database& conexao, const TAdiantamentoCliente& adiantamento, int contato,
                                         double valor);
    static bool VerificaSeClienteEspecial(Database& conexao, int empresa, int cliente, int condicao);
    static QDateTime SomaMesNaData(const QDateTime& data);
    static QDate RetornaDataSePrimeiraParcela(bool primeiraParcela, QDate dataEntradaSaida, int quantidadeDias);

    const TContextoFinanceiro& Contexto() const { return m_contexto; }

    /// Hands the module to the web host of the session and answers the host's code; a module built without a session
    /// has no host and answers "cancelled".
    int ShowModalZavor();

private:
    /// Runs `passos` behind a savepoint of the caller's transaction: true when the run ended without error, and
    /// nothing of it left behind otherwise.
    static bool Protegida(TExecucaoIntegracao& execucao, const std::function<void()>& passos);
    /// The context of a call: a session's module reads the session again.
    const TContextoFinanceiro& ContextoAtual();
    void Executa(TExecucaoIntegracao& execucao);
    void CaminhoNormal(TExecucaoIntegracao& execucao);

    TContextoFinanceiro m_contexto;
    /// What the module was asked for beside the session, and the session, for a session's module.
    TContextoFinanceiro m_pedido;
    TdmConexao* m_sessao = nullptr;
    std::unique_ptr<TPassosIntegracao> m_passos;
    TMensagensWeb* m_mensagensWeb = nullptr;
    bool m_iniciada = false;
};
