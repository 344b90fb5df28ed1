#pragma once

// What the document queries of all business lines share. Their texts are SQL that every database kind accepts as it
// is. They name the period through the markers of `ParametrosDoPeriodo`, and a filter is a text that is empty or
// begins with " and ". A query that fails throws: it never reads as "no documents".

#include "commissions/calculation/clauses.h"
#include "commissions/calculation/ordering.h"
#include "commissions/calculation/result.h"
#include "commissions/rules/rule.h"
#include "platform/sql/database.h"

#include <QHash>
#include <QSet>

#include <any>
#include <functional>
#include <map>

/// :INICIO and :FIM are the period's days. Columns with a time of day go from :INICIO_HORA, one minute past midnight,
/// to :FIM_HORA, 23:59.
Parameters ParametrosDoPeriodo(const TPeriodo& periodo);

/// Documents carry their day as a moment of the local time zone, which costs a look at the zone for each; a month's
/// documents share few days, which convert once.
class TMomentos
{
public:
    QDateTime operator()(const Value& dia) const;

private:
    mutable QHash<qint64, QDateTime> m_dias;
};

/// The rows of a query, by the kinds of column that documents have. A null reads as 0 or as an empty text.
class TRegistro
{
public:
    explicit TRegistro(Cursor cursor) : m_cursor(std::move(cursor)) {}

    bool Proximo() { return m_cursor.Next(); }

    /// Columns are named by literals: the position of each is looked up once, under the literal's address.
    Value operator[](const char* coluna) const;
    QString Texto(const char* coluna) const { return (*this)[coluna].AsString(); }
    /// For texts that many rows repeat, such as names: equal ones share their characters, which a month's documents
    /// would otherwise hold hundreds of thousands of times.
    QString TextoRepetido(const char* coluna) const { return Repetido((*this)[coluna].AsString()); }
    QString Repetido(const QString& texto) const { return *m_textos.insert(texto); }
    int Inteiro(const char* coluna) const { return (*this)[coluna].AsInteger(); }
    QDateTime Momento(const char* coluna) const { return m_momentos((*this)[coluna]); }
    int Colunas() const { return int(m_cursor.Columns().size()); }
    Value NaPosicao(int coluna) const { return m_cursor[coluna]; }
    std::optional<int> InteiroOuNulo(const char* coluna) const;
    double Valor(const char* coluna) const;

private:
    Cursor m_cursor;
    mutable QHash<const void*, int> m_posicoes;
    mutable QSet<QString> m_textos;
    TMomentos m_momentos;
};

/// A value as a number; null stays null.
std::optional<int> InteiroOuNulo(const Value& valor);
/// A value as a text; null stays null.
std::optional<QString> TextoOuNulo(const Value& valor);

/// Something that one dealership numbers: a billing operation, a work order, a mechanic.
struct TNumeroNaRevenda
{
    int empresa = 0;
    int revenda = 0;
    int numero = 0;

    auto operator<=>(const TNumeroNaRevenda&) const = default;
    friend size_t qHash(const TNumeroNaRevenda& chave, size_t semente = 0)
    {
        return qHashMulti(semente, chave.empresa, chave.revenda, chave.numero);
    }
};

/// The row's EMPRESA and REVENDA with the number in `coluna`.
TNumeroNaRevenda NumeroNaRevenda(const TRegistro& registro, const char* coluna);

/// What the rules of a run read alike, read once for all of them: each reading under a key that names what it holds
/// and every condition that it depends on. The formulas of a run read in one transaction, so they agree.
class TLeiturasDoPeriodo
{
public:
    template <typename Lido, typename Leitura>
    const Lido& Le(const QString& chave, Leitura le)
    {
        auto lida = m_lidas.find(chave);
        if (lida == m_lidas.end())
            lida = m_lidas.emplace(chave, std::make_any<Lido>(le())).first;
        return std::any_cast<const Lido&>(lida->second);
    }

private:
    std::map<QString, std::any> m_lidas;
};

/// Where and for whom the rules of one formula look for documents.
struct TSelecao
{
    Database& banco;
    DatabaseKind tipoBanco;
    TPeriodo periodo;
    QList<int> vendedoresFormula;
    bool considerarOSsemFormaPagamento = false;
    std::function<bool(const QString& tabela)> existeTabela;
    /// The rows of a query over a small table of codes, each a key; each query is run once per run.
    std::function<TChaves(const QString& sql)> chaves;
    std::function<void(const QString& fase, int feitos, int total)> aoProgredir;
    TLeiturasDoPeriodo& leituras;

    TRegistro Abre(const QString& sql) const { return TRegistro(banco.Query(sql, ParametrosDoPeriodo(periodo))); }

    /// Reads one phase of a rule. `documentos` selects VENDEDOR (the user), EMPRESA, REVENDA, DEPARTAMENTO, CLIENTE
    /// and DTA_VENDA; `le` makes a document of each row, which `LeAnalitico` can read too, and `leitor` names what
    /// else `le` depends on. A phase is read once per run for all sellers, and each rule whose phase differs only in
    /// its sellers takes its own documents from it, in the order in which they were read.
    template <typename Le>
    auto LeDocumentos(const TRegra& regra, const QString& fase, const QString& documentos, Le le,
                      const QString& leitor = {}) const
    {
        using Documento = std::invoke_result_t<Le, const TRegistro&>;
        aoProgredir(fase, 0, 0);
        std::vector<Documento> seus = DaFase<Documento>(regra, fase, documentos, le, leitor);
        aoProgredir(fase, int(seus.size()), int(seus.size()));
        return seus;
    }

    /// Over the user USU: the formula's sellers, or the team of a team rule, or else everybody.
    QString FiltroVendedores(const TRegra& regra) const;
    /// The same as users; none when everybody.
    std::optional<QSet<int>> VendedoresDaRegra(const TRegra& regra) const;

private:
    template <typename Documento, typename Le>
    std::vector<Documento> DaFase(const TRegra& regra, const QString& fase, const QString& documentos, Le le,
                                  const QString& leitor) const
    {
        const QString filtro = FiltroVendedores(regra);
        if (!filtro.isEmpty() && !documentos.contains(filtro))
            return LeTodos<Documento>(fase, documentos, le);

        const QString deTodos = filtro.isEmpty() ? documentos : QString(documentos).replace(filtro, "");
        const auto& lidos = leituras.Le<std::vector<Documento>>("fase " + fase + u'\n' + leitor + u'\n' + deTodos,
                                                                [&] { return LeTodos<Documento>(fase, deTodos, le); });
        if (filtro.isEmpty())
            return lidos;
        const QSet<int> vendedores = Vendedores(regra);
        std::vector<Documento> seus;
        std::ranges::copy_if(lidos, std::back_inserter(seus), [&](const Documento& documento) {
            return vendedores.contains(documento.analitico.vendedorVenda);
        });
        return seus;
    }

    template <typename Documento, typename Leitura>
    std::vector<Documento> LeTodos(const QString& fase, const QString& documentos, Leitura le) const
    {
        constexpr int linhasPorAviso = 500;
        std::vector<Documento> lidos;
        for (TRegistro registro = Abre(ComNomes(documentos)); registro.Proximo();) {
            lidos.push_back(le(registro));
            if (lidos.size() % linhasPorAviso == 0)
                aoProgredir(fase, int(lidos.size()), 0);
        }
        return lidos;
    }

    /// Those of `FiltroVendedores`.
    QSet<int> Vendedores(const TRegra& regra) const;
    static QString ComNomes(const QString& documentos);
};

/// Fills what every document row has: its seller, date, customer and department name, and the given kind.
void LeAnalitico(const TRegistro& registro, const QString& tipoVenda, const QString& desTipoVenda,
                 TAnalitico& analitico);

/// The same for a row that also has FATOPERACAO, TIPO_TRANSACAO, NUMERO_NOTA_FISCAL and SERIE_NOTA_FISCAL.
void LeAnaliticoFaturado(const TRegistro& registro, const QString& tipoVenda, const QString& desTipoVenda,
                         TAnaliticoFaturado& analitico);

/// The order in which documents are credited: by seller, date and then by what `desempate` gives.
template <typename Documento, typename Desempate>
void OrdenaDocumentos(std::vector<Documento>& documentos, Desempate desempate)
{
    OrdenaPorLugares(documentos, [&](const Documento& a, const Documento& b) {
        if (a.analitico.vendedorVenda != b.analitico.vendedorVenda)
            return a.analitico.vendedorVenda < b.analitico.vendedorVenda;
        if (a.analitico.dtaVenda != b.analitico.dtaVenda)
            return a.analitico.dtaVenda < b.analitico.dtaVenda;
        return desempate(a) < desempate(b);
    });
}

/// The key of a billing note.
inline const QString chaveNota = "EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR";

/// Joins the sellers FNV of the note with the alias `nota`, as VEN, and their users USU.
TClausulas JuntaVendedoresDaNota(const QString& nota);

/// Joins FMC1, the sale that the return FMC undoes.
TClausulas JuntaVendaDevolvida();

QString FiltroRevendas(const TRegra& regra, const QString& alias, const QString& colunaRevenda = "REVENDA");
QString FiltroDepartamentos(const TRegra& regra, const QString& alias);
QString FiltroPeriodo(const QString& coluna);
QString FiltroPeriodoComHora(const QString& coluna);

/// The note FMC has one of the listed transactions that exist or, without a list, any sale or any return. The codes
/// are read first and the filter is on FMC itself, so that the database drops the other notes before any join.
QString Transacoes(const TSelecao& selecao, const TChaves& transacoes);
QString TransacoesDeVenda(const TSelecao& selecao, const TChaves& transacoes, bool comInternas);
/// The codes of those transactions.
TChaves CodigosDeVenda(const TSelecao& selecao, const TChaves& transacoes, bool comInternas);
QString TransacoesDeDevolucao(const TSelecao& selecao, const TChaves& transacoes);
TChaves CodigosDeDevolucao(const TSelecao& selecao, const TChaves& transacoes);

/// The payment condition of `alias` (its EMPRESA and CONDICAO) is one that counts for commission. The conditions
/// are read first, so that nothing joins them.
QString CondicoesComissionadas(const TSelecao& selecao, const QString& alias);
/// Those conditions, by company and condition.
TChaves CodigosComissionados(const TSelecao& selecao);

/// The note FMC has a row in the line's table `linhas`: the notes of the other business lines go before any join.
QString ComLinhas(const QString& linhas);

/// A note FMC dated within a vacation of its seller USU is not credited to him.
QString FiltroFerias();
