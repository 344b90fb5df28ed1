#pragma once

// The automatic return of a returned note's titles: a plan drawn first, with nothing written (which titles of the
// returned note are paid or given back, by how much, and which new titles the return needs), then written in the
// run's transaction, list by list. A title of the returned note is planned once per run.

#include "suite/integracao_contabil01.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class TExecucaoIntegracao;

/// A title of the returned note taken into the automatic return.
struct TTituloOrigem
{
    int empresa = 0;
    int revenda = 0;
    /// The operation that created it; 0 for a trade-in-change advance.
    int operacao = 0;
    qint64 titulo = 0;
    QString duplicata;
    int cliente = 0;
    QString tipo;
    QString status;
    int condicao = 0;
    QString descricaoCondicao;
    QString tipoCobranca;
    QString autorizacao;
    int departamento = 0;
    /// Empty for none.
    QString banco;
    QString caixa;
    QString previsao;
    QString origem;
    double basePcc = 0;
    bool devolucaoAutomatica = false;
    /// Card and costing-formula titles: a return is to be written.
    bool devolver = false;
    double valorDevolucao = 0;
    double valorPagamento = 0;
    QString statusDevolucao;
    QString historicoDevolucao;
    /// The return condition posts to accounting by title.
    bool integraPeloTitulo = false;
};

/// A new title that the return needs.
struct TTituloDiferenca
{
    int empresa = 0;
    int revenda = 0;
    int fatOperacao = 0;
    /// "CR", "CP" or "AD".
    QString tipo;
    QString pagarReceber;
    qint64 titulo = 0;
    QString duplicata;
    double valorTitulo = 0;
    QString tipoCobranca;
    QString autorizacao = "S";
    QString status = "EM";
    int cliente = 0;
    int operacao = 0;
    int departamento = 0;
    int usuario = 0;
    QDate dataEmissao;
    QDate dataContabil;
    QDate dataVencimento;
    QString historico;
    QString banco;
    QString caixa;
    QString previsao;
    QString origem;
    double basePcc = 0;
    QDate dataUltimaAtualizacao;
    QString condicao;
    bool integraPeloTitulo = false;
    std::optional<int> refCruzada;
    int revendaRefCruzada = 0;
};

/// What earlier rows of the run already planned for one title of the returned note.
struct TTituloPagoOuDevolvido
{
    int empresa = 0;
    int revenda = 0;
    QString tipo;
    qint64 titulo = 0;
    QString duplicata;
    double valorDevolvido = 0;
    double valorPago = 0;
    int cliente = 0;
};

/// The plan of one return note, and its writing.
class TNotaFiscalDevolucao
{
public:
    explicit TNotaFiscalDevolucao(TExecucaoIntegracao& execucao) : m_execucao(execucao) {}

    std::vector<TTituloOrigem> adiantamentosTrocoNaTroca;
    std::vector<TTituloOrigem> titulosFormulaCusteio;
    std::vector<TTituloOrigem> titulosFatDupFinanADCR;
    std::vector<TTituloOrigem> titulosCartao;
    std::vector<TTituloDiferenca> titulosDiferenca;
    std::vector<TTituloPagoOuDevolvido> titulosPagoOuDevolvido;

    /// The loader of a code: "ADT" trade-in-change advances, "T" cards, "FC" costing-formula titles, "P" the
    /// cheque condition's title, "F" and "N" instalments; any other code loads nothing.
    void CarregaTitulos(const QString& tipo, int fatOperacao);
    /// Writes the plan; `operacao` is the return note's financial operation.
    void ExecutaDevolucaoAutomatica(int operacao);

    /// A return of `valorDevolucao` on the title; `operacao` -1 draws a new operation. `forcaIntegracao` posts it to
    /// accounting whatever the title says.
    void GravaDevolucao(const TTituloOrigem& titulo, int operacao, bool forcaIntegracao);
    /// A payment of `valorPagamento` on the title.
    void GravaPagamento(const TTituloOrigem& titulo);
    /// Pays off a trade-in-change advance; after the last one the credit left over needs a title of its own.
    void BaixaAdiantamentoTroco(const TTituloOrigem& titulo, bool ultimo);
    void GravaTituloDiferenca(const TTituloDiferenca& titulo);
    // The loaders of the plan, for the returned note's billing operation `fatOperacao`.
    /// The advances the returned sale gave as change in a trade-in; their open value is the run's credit.
    void CarregaAdiantamentosTrocoNaTroca(int fatOperacao);
    /// Spreads the current card condition over the returned note's card titles; a new title takes what is left.
    void CarregaTitulosCartao(int fatOperacao);
    /// The costing-formula titles marked to go with the vehicle, each returned whole.
    void CarregaTitulosFormulaCusteio(int fatOperacao);
    /// Spreads the current instalment condition over the returned note's instalments and the receivables of its
    /// advances, in the order the client asks for, paying from the trade-in-change credit first; a new title takes
    /// what is left. Aggregated-discount titles get their payments reversed here, at once, and are returned whole.
    void CarregaTitulosFatDupFinanADCR(int fatOperacao);
    /// A title's value less its payments and returns (cheque returns given back count again); 0 for other kinds.
    double SaldoTitulo(const TTituloOrigem& titulo);

    /// Plans the title of the current condition, a cheque one.
    void GeraTituloCheque();
    /// Plans the title of the trade-in-change credit left over, after the advance `adiantamento`.
    void PlanejaCreditoRestante(const TTituloOrigem& adiantamento);
    /// The first instalment from "01" that the return note's number, client and `tipo` have not used.
    QString BuscaDuplicataLivre(const QString& tipo);

private:
    /// A new title of `tipo` for the return note and its current condition, with the properties all share.
    TTituloDiferenca Diferenca(const QString& tipo, double valor);
    /// The kind the dealership has new titles of an entry note take ("CP" unless it returns as advances) and its
    /// origin.
    std::pair<QString, QString> TipoDaRevenda();
    /// The kind of a remainder of the current condition: "CR" unless the return note is an entry one.
    std::pair<QString, QString> TipoDoRestante();
    /// The due date of a title of the current instalment: the return note's document date plus its days, or the
    /// document date itself past the end of the schedule.
    QDate VencimentoDaParcela() const;
    /// Asks accounting for the cross reference when the return condition posts by title.
    void RefCruzadaDoTitulo(TTituloDiferenca& titulo);
    int NovaOperacao(const TTituloOrigem& titulo);
    /// Cancels the payments of a paid aggregated-discount title by one negative payment and opens it again; answers
    /// the sum reversed (0 when the title was not paid).
    double EstornaPagamentosDescontoAgregado(const TTituloOrigem& titulo);
    void AtualizaStatus(const TTituloOrigem& titulo, const QString& status);
    void LimpaOrigens();
    /// The payment row of the title, dated on the return.
    void InserePagamento(const TTituloOrigem& titulo, std::optional<int> operacao,
                         const std::optional<TRefCruzada>& refCruzada);
    /// A payment posted to accounting under a new operation; false when accounting has no cross reference.
    bool PagamentoContabil(const TTituloOrigem& titulo, const QString& pagarReceber);
    /// The cross reference and the dealership it belongs to, as accounting answers them. None (-1) fails the run
    /// rather than being stored: a -1 link would tie the accounting entry to no record.
    std::optional<TRefCruzada> RefCruzada(const TTituloOrigem& titulo, const QString& movimento,
                                          const QString& cobranca, const QString& pagarReceber);

    TExecucaoIntegracao& m_execucao;
};
