#pragma once

// The title store: the one place that writes financial titles (FIN_TITULO), their payments (FIN_TITULO_PAGAMENTO)
// and returns (FIN_DEVOLUCAO), and new financial operations (GER_OPERACAO). Every writer of the integration goes
// through it, on the run's connection and inside its transaction.
//
// A title is keyed by company, dealership, title number, instalment ("01", "02", ...; "00" for cash titles, single
// cheques and advances), client and kind ("CR" receivable, "CP" payable, "AD" advance, "CH" cheque, "CT" card,
// "CX" cash). Payments and returns hang on that key and are numbered from 1 within it. Amounts are bound rounded to
// cents, since look-ups compare them for equality. The cross-reference columns are written only when the title is
// posted to accounting; a writer adds columns of its own through `outrasColunas`.

#include "platform/value.h"
#include "suite/integracao_contabil01.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class Database;

struct TChaveTitulo
{
    int empresa = 0;
    int revenda = 0;
    qint64 titulo = 0;
    QString duplicata;
    int cliente = 0;
    QString tipo;
};

/// The clause that finds one title by its key, bound in the key's order: company, dealership, number, instalment,
/// client and kind.
inline constexpr const char* ChaveTitulo =
    " where EMPRESA = ? and REVENDA = ? and TITULO = ? and DUPLICATA = ? and CLIENTE = ? and TIPO = ?";

/// Further columns of a row, by name; the names are the code's own, never the user's.
using TOutrasColunas = std::vector<std::pair<QString, Value>>;

struct TTitulo
{
    TChaveTitulo chave;
    /// "R" or "P".
    QString pagarReceber;
    /// "EM" open, "PP" partly paid, "PT" paid in full, "CA" cancelled, "DE" returned.
    QString status = "EM";
    /// Null for none; an empty text is written as one.
    Value tipoCobranca;
    QString autorizacao;
    std::optional<int> operacao;
    std::optional<int> departamento;
    std::optional<int> caixa;
    std::optional<int> banco;
    std::optional<int> usuario;
    std::optional<int> origem;
    std::optional<int> condicao;
    QDate dtaEmissao;
    QDate dtaVencimento;
    QDate dtaContabil;
    QDate dtaUltimaAlteracao;
    QString historico;
    double valTitulo = 0;
    std::optional<double> basePcc;
    std::optional<TRefCruzada> refCruzada;
    TOutrasColunas outrasColunas;
};

struct TPagamentoTitulo
{
    TChaveTitulo chave;
    /// The number a writer's own rule gives; else the next after the title's highest.
    std::optional<int> nroPagamento;
    QDate dtaPagamento;
    double valPagamento = 0;
    double valDesconto = 0;
    std::optional<int> operacao;
    std::optional<int> usuario;
    QString historico;
    QDate dtaUltimaAlteracao;
    std::optional<TRefCruzada> refCruzada;
    TOutrasColunas outrasColunas;
};

struct TDevolucaoTitulo
{
    TChaveTitulo chave;
    QDate dtaDevolucao;
    double valDevolucao = 0;
    std::optional<int> operacao;
    std::optional<int> notaDevolucao;
    std::optional<int> usuario;
    QString historico;
    QDate dtaUltimaAlteracao;
    std::optional<TRefCruzada> refCruzada;
    TOutrasColunas outrasColunas;
};

struct TNovaOperacao
{
    int empresa = 0;
    int revenda = 0;
    QDate data;
    int usuario = 0;
};

class TArmazemTitulos
{
public:
    explicit TArmazemTitulos(Database& banco) : m_banco(banco) {}

    /// The next number of a numbering key of the company and dealership, drawn inside the transaction, so that a run
    /// rolled back gives it back.
    int ProximoNumero(int empresa, int revenda, const QString& tabela, const QString& campo);

    /// Throws on a database error, a repeated key included.
    void InsereTitulo(const TTitulo& titulo);
    /// Answers the payment's number.
    int InserePagamento(const TPagamentoTitulo& pagamento);
    /// The number the title's next payment takes.
    int ProximoPagamento(const TChaveTitulo& chave);
    /// Answers the return's number.
    int InsereDevolucao(const TDevolucaoTitulo& devolucao);
    /// The title's value less its payments and returns; 0 for a title that does not exist.
    double Saldo(const TChaveTitulo& chave);
    /// The first instalment from "01" that the title number, client and kind have not used yet.
    QString ParcelaLivre(const TChaveTitulo& chave);
    /// A new "Operacao Financeira"; answers its number.
    int NovaOperacao(const TNovaOperacao& operacao);
    /// The row of an operation whose number was drawn already.
    void InsereOperacao(const TNovaOperacao& operacao, int numero);

private:
    Database& m_banco;
};
