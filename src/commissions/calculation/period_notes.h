#pragma once

// The billing notes of the period, read once per run for every phase and rule of the same dealerships: the notes of
// FAT_MOVIMENTO_CAPA dated (DTA_ENTRADA_SAIDA) within the period, whatever their state, each with its sellers
// (FAT_NOTAS_VENDEDOR) and items (FAT_MOVIMENTO_ITEM). Each phase filters them as its query would: the state, the
// till coupons, the transactions are its own.

#include "commissions/calculation/selection.h"

#include <array>
#include <bitset>
#include <map>

/// The item amounts are numeric with four decimals, which the database sums exactly: so are they summed here, in
/// units of the fourth decimal.
using TUnidades = std::optional<qint64>;
inline constexpr double unidadesPorReal = 10'000;

/// As a sum reads from the database: a null as 0, and without noise.
double ValorDasUnidades(TUnidades soma);

/// An amount as read, in units of the fourth decimal; null stays null.
TUnidades Unidades(const Value& valor);

enum TValor { Total, Desconto, Frete, Custo, Quantidade, Pis, Cofins, Icms, Ipi, Unitario, valoresDoItem };

/// An item's amounts, or their sums over several items. A null is left out of a sum, and a sum of nulls is null.
class TValoresItem
{
public:
    /// From the row's columns in the order of `TValor`, the first at `primeira`.
    void Le(const TRegistro& registro, int primeira);
    void Soma(const TValoresItem& outros);

    TUnidades operator[](TValor valor) const
    {
        return m_presentes.test(valor) ? TUnidades(m_unidades[valor]) : std::nullopt;
    }

private:
    std::array<qint64, valoresDoItem> m_unidades{};
    std::bitset<valoresDoItem> m_presentes;
};

struct TItemNota
{
    int ordem = 0;
    std::optional<int> itemEstoque;
    TValoresItem valores;
};

struct TVendedorNota
{
    std::optional<int> vendedor;
    Value tipoVendedor;
};

struct TChaveNota
{
    int empresa = 0;
    int revenda = 0;
    int numero = 0;
    QString serie;
    QString tipoTransacao;
    int contador = 0;

    bool operator==(const TChaveNota&) const = default;
};

size_t qHash(const TChaveNota& chave, size_t semente = 0);

/// The database compares texts without their trailing blanks, and so do the joins here.
QString SemBrancos(QString texto);
Value SemBrancos(const Value& valor);
TChave SemBrancos(TChave chave);
/// A rule's list, to look each row's key up in without its trailing blanks.
QSet<TChave> ConjuntoSemBrancos(const TChaves& chaves);
bool IguaisSemBrancos(QStringView a, QStringView b);
/// The key as the database joins it: its texts without their trailing blanks.
TChaveNota ChaveDeJuncao(TChaveNota chave);

/// A note of the period with its sellers and items, in the order in which the table gave them.
struct TNotaDoPeriodo
{
    TChaveNota chave;
    /// DTA_ENTRADA_SAIDA.
    Value data;
    /// The same as a moment, converted once for every note of the day.
    QDateTime dataHora;
    QString status;
    /// NOTA_REFERENTE_CUPOM is 'S': the note only restates a till coupon.
    bool referenteCupom = false;
    std::optional<int> departamento;
    std::optional<int> fatoperacao;
    std::optional<int> fatoperacaoOriginal;
    std::optional<int> operacao;
    std::optional<int> contato;
    std::optional<int> cliente;
    /// As the database gives it; null is no amount.
    std::optional<double> totNotaFiscal;
    /// Its place in the order of date and key, which is the order of a grouping by them.
    int ordem = 0;
    std::vector<TVendedorNota> vendedores;
    std::vector<TItemNota> itens;

    /// Billed (STATUS 'F') and no restated till coupon.
    bool FaturadaPropria() const { return status == u"F" && !referenteCupom; }
};

/// The numbers of a note's key, which tell nearly every note apart without comparing texts.
struct TNumerosNota
{
    int empresa = 0;
    int revenda = 0;
    int numero = 0;
    int contador = 0;

    bool operator==(const TNumerosNota&) const = default;
};

size_t qHash(const TNumerosNota& numeros, size_t semente = 0);

/// A code that a dealership of a company gives (a seller, a department) as a key that joins: none when a part is
/// null.
std::optional<TNumeroNaRevenda> CodigoNaRevenda(const Value& empresa, const Value& revenda, const Value& codigo);

struct TNotasDoPeriodo
{
    std::vector<TNotaDoPeriodo> notas;
    /// By the numbers of the note's key, the places in `notas` of the notes that have them, the last first.
    QMultiHash<TNumerosNota, size_t> posicoes;

    /// The note whose key is `chave`, texts compared without their trailing blanks.
    const TNotaDoPeriodo* Busca(const TChaveNota& chave) const;
};

/// The notes of the period of the rule's dealerships, read once per run for those dealerships.
const TNotasDoPeriodo& NotasDoPeriodo(const TSelecao& selecao, const TRegra& regra);

/// What a document takes of the note it stems from, as `LeAnaliticoFaturado` takes it of a row.
void LeAnaliticoDaNota(const TNotaDoPeriodo& nota, TAnaliticoFaturado& analitico);

/// The numbers of a column, from the least to the greatest of each company and dealership: the rows are read over
/// those ranges of an index, a scan of the period's part of the table instead of a look-up for every row.
class TIntervalos
{
public:
    void Inclui(int empresa, int revenda, std::optional<int> numero);
    bool Vazias() const { return m_faixas.empty(); }
    /// Of alias.EMPRESA, alias.REVENDA and alias.coluna: a filter that begins with " and ".
    QString Filtro(const QString& alias, const QString& coluna) const;

private:
    std::map<std::pair<int, int>, std::pair<int, int>> m_faixas;
};

/// A scan of the lines of another table whose key begins with the note's (alias.EMPRESA, alias.REVENDA and
/// alias.NUMERO_NOTA_FISCAL), over the ranges of the notes' numbers: a filter that begins with " and ".
QString FaixasDasNotas(const std::vector<TNotaDoPeriodo>& notas, const QString& alias);

/// A join matches only keys without nulls.
bool Casavel(const TChave& chave);

/// Whether a row's key, made of `partes`, passes a rule's list of `ConjuntoSemBrancos`: everything passes an empty
/// one, and only keys without nulls a full one. The key is only made when the list has to be looked at.
template <typename... Partes>
bool NaLista(const QSet<TChave>& lista, const Partes&... partes)
{
    if (lista.isEmpty())
        return true;
    const TChave chave{Value(partes)...};
    return Casavel(chave) && lista.contains(SemBrancos(chave));
}

template <typename Mapa>
const typename Mapa::mapped_type* Busca(const Mapa& mapa, const TChave& chave)
{
    if (!Casavel(chave))
        return nullptr;
    const auto achado = mapa.constFind(chave);
    return achado == mapa.cend() ? nullptr : &*achado;
}

/// The greater text, as `max` gives it: nulls, and what was not found, left out.
inline void Maximo(std::optional<QString>& maximo, const Value* valor)
{
    if (valor && !valor->IsNull() && (!maximo || *maximo < valor->AsString()))
        maximo = valor->AsString();
}

/// What a rule makes of a key that recurs on many rows (an item, a seller, a department), worked out once.
template <typename Chave, typename Valor, typename Calcula>
const Valor& UmaVez(QHash<Chave, Valor>& calculados, const Chave& chave, Calcula calcula)
{
    auto calculado = calculados.constFind(chave);
    if (calculado == calculados.cend())
        calculado = calculados.insert(chave, calcula());
    return *calculado;
}

template <typename Chave, typename Valor, typename Calcula>
const Valor& UmaVez(std::map<Chave, Valor>& calculados, const Chave& chave, Calcula calcula)
{
    auto calculado = calculados.find(chave);
    if (calculado == calculados.end())
        calculado = calculados.emplace(chave, calcula()).first;
    return calculado->second;
}

/// A rule's list, to look each row up in once.
QSet<TChave> Conjunto(const TChaves& chaves);

/// As "between": nothing is between nulls.
bool Entre(const Value& valor, const Value& inicio, const Value& fim);

enum class TChaveLida { ComoEsta, SemBrancos };

/// Reads a table by its first `colunasDaChave` columns; `le` fills the entry of a row's key from the row.
template <typename Valor, typename Le>
void LeTabela(const TSelecao& selecao, const QString& sql, int colunasDaChave, QHash<TChave, Valor>& mapa, Le le,
              TChaveLida lida = TChaveLida::ComoEsta)
{
    for (TRegistro linha = selecao.Abre(sql); linha.Proximo();) {
        TChave chave;
        for (int coluna = 0; coluna < colunasDaChave; ++coluna) {
            const Value valor = linha.NaPosicao(coluna);
            chave.append(lida == TChaveLida::SemBrancos ? SemBrancos(valor) : valor);
        }
        le(mapa[chave], linha);
    }
}

/// The same for a column after the key.
void LeNomes(const TSelecao& selecao, const QString& sql, int colunasDaChave, QHash<TChave, Value>& nomes);

/// The small tables of codes and names that the notes' phases join, each read whole once per run.
struct TCadastrosDasNotas
{
    /// By company, dealership and seller: the seller's user.
    QHash<TChave, Value> usuariosDosVendedores;
    QHash<TChave, Value> nomesUsuarios;
    /// By user: the first and last days of each vacation.
    QHash<int, std::vector<std::pair<Value, Value>>> ferias;
    QHash<TChave, Value> nomesDepartamentos;
    QHash<int, QString> nomesClientes;

    /// The user of a note's seller, when both exist.
    const Value* Usuario(const TChaveNota& nota, const TVendedorNota& vendedor) const;
    bool EmFerias(const Value& usuario, const Value& data) const;
    /// The customer's name, empty when the note has no customer or the customer none.
    QString NomeCliente(std::optional<int> cliente) const;
    /// A user whom a rule may credit: one that exists and, when the rule lists its sellers, one of them.
    bool Creditavel(const Value& usuario, const std::optional<QSet<int>>& vendedores) const;
};

const TCadastrosDasNotas& CadastrosDasNotas(const TSelecao& selecao);
