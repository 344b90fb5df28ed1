#pragma once

// What the title writers of the payment kinds share: reading the note's and condition's values as the title's
// columns, the client a title is billed to, the history of a note's titles and the payment row of a settlement, and
// what a receivable writer of the current condition is handed.

#include "finance/execucao.h"
#include "finance/linha.h"
#include "finance/titulos.h"

#include <QDate>

#include <optional>
#include <vector>

namespace Escrita {

/// A whole number, or none for null, an empty text or a text that is not one.
std::optional<int> Inteiro(const Value& valor);
/// The text as the row holds it; null only when it is null, so that an empty text is written as one.
Value TextoOuNulo(const TLinha& linha, const QString& coluna);
/// The trimmed text, or null when it is null or empty.
Value TextoNaoVazioOuNulo(const TLinha& linha, const QString& coluna);
/// The text as the row holds it, null read as the empty text: a column that is always written quoted.
QString TextoOuVazio(const TLinha& linha, const QString& coluna);
/// A number, or null when it is null or 0.
Value NumeroOuNulo(const TLinha& linha, const QString& coluna);

/// The open balance of the title aliased `apelido` in a query: its value less its payments and its returns, so that
/// money given back is never spent again.
QString SaldoAberto(const QString& apelido);

/// The leasing company of the note's contact, or else the note's client.
int ClienteLeasingOuNota(Database& banco, TParametrosRevenda& parametros, const TLinha& nota, const TLinha& condicao,
                         int empresa, int revenda);

/// "LANCAMENTO REF. NOTA(S) FISCAL(IS) : ", the note numbers, "OPERACAO: " and the billing operation, then the
/// vehicle's text when the note sold one, which is kept in `veiculo`.
QString HistoricoNotas(Database& banco, const std::vector<TLinha>& notas, int empresa, int revenda, int fatOperacao,
                       QString& veiculo);

/// The number after the client's highest title of kind `tipo` in the dealership; 1 for its first.
qint64 ProximoTitulo(Database& banco, int empresa, int revenda, int cliente, const QString& tipo);

/// The first instalment from `desde` on that the title number, client and kind of `chave` have not used.
int ParcelaLivreDesde(Database& banco, const TChaveTitulo& chave, int desde);

/// A title of the note: its operation, department and user, its dates, and the processing date as last change.
TTitulo TituloDaNota(const TLinha& nota, QDate dataAtual, const TChaveTitulo& chave, const QString& pagarReceber);
/// Inserts the title; a refusal fails the run and answers false.
bool Insere(TArmazemTitulos& titulos, TErroExecucao& erro, const TTitulo& titulo);
/// Posts a title of the note to accounting ("L"), under the note's operation.
void LancaTitulo(Database& banco, TErroExecucao& erro, const TTitulo& titulo);

/// Sets the note's withholding base from its PIS, else its COFINS substitution base, when the client bears any of
/// the withheld taxes; the title's share starts at 0.
void BasePccSubstituicao(const TLinha& nota, const TBandeirasNota& bandeiras, TContadoresCondicao& contadores);

/// The key of a title named by six columns of a row, the first one's name ending in `EMPRESA` and so on.
TChaveTitulo ChaveDe(const TLinha& linha, const QString& prefixo, const QString& colunaRevenda = "REVENDA",
                     const QString& tipo = {});

/// A settlement of a whole title from a note: charge kind "P", the note's dates, the extras at 0.
TPagamentoTitulo PagamentoDaNota(const TLinha& nota, const TChaveTitulo& chave, double valor, int departamento,
                                 int revendaPagamento);

/// Marks a title paid in full (`STATUS` "PT") on the processing date, with `historico` when not empty.
/// A refused update fails the run.
void MarcaPaga(Database& banco, TErroExecucao& erro, QDate dataAtual, const TChaveTitulo& chave,
               const QString& historico = {});

/// The cross reference of a posting; a missing one fails the run and answers none.
std::optional<TRefCruzada> RefCruzada(Database& banco, TErroExecucao& erro, const TPedidoRefCruzada& pedido);
/// Posts to accounting; a refusal fails the run.
void Lanca(Database& banco, TErroExecucao& erro, const TLancamentoContabil& lancamento);

} // namespace Escrita

/// What a title writer changes beside the note it reads: the dealership's parameters (read once a run), the
/// counters, the title store and the error, on the run's connection.
class TEscritorTitulos
{
protected:
    TEscritorTitulos(Database& banco, TParametrosRevenda& parametros, TContadoresCondicao& contadores,
                     TArmazemTitulos& titulos, TErroExecucao& erro)
        : m_banco(banco), m_parametros(parametros), m_contadores(contadores), m_titulos(titulos), m_erro(erro)
    {}

    Database& m_banco;
    TParametrosRevenda& m_parametros;
    TContadoresCondicao& m_contadores;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
};

/// A receivable title of the current condition, which reads the note and the condition and changes the condition's
/// counters (the instalment, the totals, the withholding base, the card number and fee, the vehicle text of the
/// history), the title store and the error.
class TTituloDaCondicao : protected TEscritorTitulos
{
public:
    TTituloDaCondicao(const TNotaEmEscrita& nota, Database& banco, TParametrosRevenda& parametros,
                      TContadoresCondicao& contadores, TArmazemTitulos& titulos, TErroExecucao& erro)
        : TEscritorTitulos(banco, parametros, contadores, titulos, erro), m_nota(nota)
    {}

protected:
    /// The gatehouse release of the title, for the note's department.
    void Portaria(const TTitulo& titulo);

    const TNotaEmEscrita m_nota;
};
