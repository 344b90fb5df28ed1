#pragma once

// One stock movement of a parts invoice: everything the stages of a call share lives here, created for the call and
// dropped with it, so that no invoice sees what the previous one left.
//
// Signs. An exit ('S') takes stock out and an entry puts it in; cancelling or excluding swaps both, so that the
// reversal gives back exactly what the billing moved. A statement that subtracts is guarded (the column must hold
// the quantity) where the rules say so, and a clamp then clears what is left below a cent.

#include "billing/stock/contexto_estoque.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <set>
#include <utility>
#include <vector>

class Database;

/// The arguments of `AtualizaEstoqueNotaFiscal`.
struct TArgumentosEstoque
{
    int empresa = 0;
    int revenda = 0;
    double numeroNota = 0;
    QString serie;
    QString tipoTransacao;
    int contador = 0;
    /// "N" billing, "C" cancellation, "E" exclusion.
    QString operacao = "N";
    /// The movement's date and time, as the database gives it.
    QDateTime dataHora;
    /// Where the call comes from: empty, "null", "ST", "ATENDIMENTOBALCAO" or another.
    QString origem = "null";
    /// Lets subtypes 'P' and 'R' move the quantity held for others.
    bool atualizaPertenceTerceiros = true;
};

/// The keys of an invoice.
struct TChaveNota
{
    int empresa = 0;
    int revenda = 0;
    double numero = 0;
    QString serie;
    QString tipoTransacao;
    int contador = 0;

    /// The keys as markers "EMPRESA = :EMPRESA and ..." with the alias given ("FMI." or empty).
    static QString Filtro(const QString& alias = {});
    /// Adds the keys' values to `parametros`.
    void Chaves(class Parameters& parametros) const;
};

/// " + " or " - ".
class TSinal
{
public:
    static TSinal Mais() { return TSinal(1); }
    static TSinal Menos() { return TSinal(-1); }
    bool Subtrai() const { return m_valor < 0; }
    TSinal Oposto() const { return TSinal(-m_valor); }
    QString Texto() const { return m_valor < 0 ? " - " : " + "; }
    bool operator==(const TSinal&) const = default;

private:
    explicit TSinal(int valor) : m_valor(valor) {}
    int m_valor;
};

/// The invoice header as read for the run.
struct TCapaNota
{
    int usuario = 0;
    int fatOperacaoOriginal = 0;
    int departamento = 0;
    QDate dtaDocumento;
    QDate dtaEntradaSaida;
    int contato = 0;
    int cliente = 0;
    bool encomendaEntregaFutura = false;
    bool encomendaVendaFutura = false;
    /// 'E' entry, 'S' exit, blank when empty.
    QChar tipo;
    QChar subtipo;
    bool notaOrdem = false;
    int empresaOriginalTrans = 0;
    int revendaOriginalTrans = 0;
    int operacaoOriginalTrans = 0;
    int revendaDestino = 0;
    bool atualizaDemanda = false;
    bool fechaMovInterna = false;
    bool serieAjusteInterno = false;
    /// Of the workshop attendance; brand "SCA" keeps its first letter.
    QString tipoOs;
    /// `IDENTIFICACAO` of the department: "T" telemarketing, "O" workshop, else the counter.
    QString identificacaoDepartamento;
    /// Of the referenced operation of a return or of goods sent to others.
    QChar tipoReferencia;
    QChar subtipoReferencia;
};

/// The parameters of the company and dealership that a movement reads.
struct TParametrosEstoque
{
    bool comprometeItemPendente = false;
    bool custoUltimaAquisicao = false;
    bool icmsRetidoUltimaAquisicao = false;
    bool fretePorFora = false;
    bool atualizaItemPendente = false;
    /// Brand "RENA": warranty orders follow the workshop requests they serve.
    bool novaGarantia = false;
};

/// Company, dealership and item of a `PEC_ITEM_REVENDA` row.
struct TChaveItem
{
    int empresa = 0;
    int revenda = 0;
    int item = 0;
};

/// " where ..." that finds a dealership's item row by the markers that `ParametrosItem` binds.
inline const QString ChaveItemSql = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and ITEM_ESTOQUE = :ITEM";
/// Binds `ChaveItemSql`'s markers.
class Parameters ParametrosItem(const TChaveItem& item);

/// How a column is left after a subtraction.
enum class TLimpeza { Nenhuma, AbaixoDeUmCentavo, AbaixoDeZero };

/// One column of `PEC_ITEM_REVENDA` moved by a quantity.
struct TMovimentoColuna
{
    QString coluna;
    TSinal sinal = TSinal::Mais();
    double quantidade = 0;
    /// A subtraction changes nothing when the column holds less than the quantity.
    bool guarda = false;
    TLimpeza limpeza = TLimpeza::AbaixoDeUmCentavo;
    /// The statement also counts the item's transaction order up.
    bool contaOrdem = true;
};

/// The SET list of one update, built term by term: a column named twice gets both terms in one assignment, since a
/// database may refuse a column assigned twice.
class TAtribuicoes
{
public:
    /// `coluna` = coalesce(`coluna`, 0) with `sinal` and the value bound to a marker of its own.
    void Move(const QString& coluna, TSinal sinal, double valor);
    /// `coluna` = `expressao`, whose markers the caller binds.
    void Atribui(const QString& coluna, const QString& expressao);
    /// "A = ..., B = ...".
    QString Texto() const;
    const std::vector<std::pair<QString, double>>& Valores() const { return m_valores; }

private:
    std::vector<std::pair<QString, QString>> m_colunas;
    std::vector<std::pair<QString, double>> m_valores;
};

class TExecucaoEstoque
{
public:
    TExecucaoEstoque(Database& banco, const TContextoEstoque& contexto, const TArgumentosEstoque& argumentos);

    Database& banco;
    const TContextoEstoque& contexto;
    const TArgumentosEstoque& argumentos;

    TCapaNota capa;
    TParametrosEstoque parametros;
    /// By the database's own clock.
    QDate dataBanco;
    TSinal sinalEstoque = TSinal::Mais();
    TSinal sinalOposto = TSinal::Menos();
    bool contatoBoutique = false;
    /// The invoice is the outgoing note of a maker's buy-back, or of the engine maker's order integration.
    bool recompraGM = false;
    bool recompraMBB = false;
    bool integracaoPedidos = false;
    /// The integration's table: the dealer portal's, or the ordering service's for a note of the order process.
    QString tabelaIntegracao = "CUM_PARTNET";
    bool processoCummins = false;
    /// What a buy-back or integration note holds for checking; the committed quantity where the integration
    /// controls balances.
    QString colunaConferencia = "QTD_CONFERENCIA";
    /// The chassis and work order of the contact's attendance, when it has one.
    QString chassi;
    int nroOs = 0;
    /// The moment of the next internal notice: it goes back a second for each notice that would meet another.
    QDateTime momentoAviso;
    /// Moves forward a minute per FCI line, so that each line is an entry of its own.
    QDateTime entradaFCI;
    QString origemContato;

    double totalCusto = 0;
    double totalCustoSemIcmsRetido = 0;
    /// As the last line left it.
    bool pertenceTerceiros = false;
    std::set<int> itensExcluidos;
    /// The previous line's item and order: a line that repeats them has its receipt served already.
    int itemAnterior = -1;
    int pedidoAnterior = -1;
    std::set<int> itensDemandaVista;

    bool Faturamento() const { return argumentos.operacao == "N"; }
    bool Cancelamento() const { return argumentos.operacao == "C"; }
    bool Exclusao() const { return argumentos.operacao == "E"; }

    /// The invoice keys as markers "EMPRESA = :EMPRESA and ..." with the alias given ("FMI." or empty).
    QString FiltroNota(const QString& alias = {}) const;
    /// Adds the invoice keys' values to `parametros`.
    void ChavesNota(class Parameters& parametros) const;

    /// Moves one column of an item's row, guarded and clamped as asked.
    void MoveColuna(const TChaveItem& item, const TMovimentoColuna& movimento);
    /// Sets `coluna` to 0 where it is below a cent (or below 0).
    void Limpa(const TChaveItem& item, const QString& coluna, TLimpeza limpeza);
};
