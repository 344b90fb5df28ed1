#pragma once

// The parts look-up: for every part of a search, the price the customer really pays, its cost, what is available,
// the ideal turnover and delivery time of its stock class and whether a promotion set the price; and the stock of an
// item at each dealership. Prices follow, in this order: the interstate sharing surcharge of a remote sale to another
// state, the price policy (of the part's origin, of the department for its ABC class, or the dealership's current
// one), a promotion of the day, and the average cost when the part has no price.

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class Dataset;
class TdmConexao;
class TdmGeralServer;
class TPecasOS;
class TPrecosPecas;

/// The stock module's origin-price policy: whether the dealership prices by the part's origin, and its percentage
/// for that origin.
class TPoliticaOrigem
{
public:
    virtual ~TPoliticaOrigem() = default;
    virtual bool BuscaPoliticaOrigem(int empresa, int revenda, double& percentual, const QString& origem) const = 0;
};

/// What the calling window says of the sale.
struct TContextoSelPeca
{
    /// The department whose promotions apply: those that list it. Without one no promotion applies.
    QString DeptoPromo;
    /// "G" warranty: the warranty policies apply.
    QString Valorizacao;
    QString UFCliente;
    QString TipoTransacao;
    int IndicadorPresenca = 0;
    /// The warranty percentages of policies 1 to 4.
    std::array<double, 4> PctPoliticaGar{};
    /// Price by the department's policy for the part's ABC class.
    bool UtilizaPoliticaItem = false;
    int Departamento = 0;
};

/// Which parts. Empty texts do not filter; the public code is a prefix, the description a part of it.
struct TFiltroSelPeca
{
    QString ItemEstoquePub;
    QString Descricao;
    QString Marca;
};

/// The arguments of the price policy.
struct TPoliticaPreco
{
    QString Valorizacao;
    /// -1: the dealership has no origin policy.
    double PctPoliticaOrigem = -1;
    bool UtilizaPoliticaItem = false;
    /// The department's percentage for the part's class, when there is one.
    std::optional<double> PctDepartamento;
    int PoliticaAtual = 0;
    std::array<double, 4> PctPoliticaGar{};
    /// The dealership's policies as fractions: 0.1 adds ten per cent.
    std::array<double, 4> FatorPolitica{};
};

/// The price after the first policy that applies. Warranty surcharges are rounded to cents, halves away from zero;
/// the others are not.
double AplicaPoliticaPreco(double preco, const TPoliticaPreco& politica);

/// The figures of one part.
struct TSelPeca
{
    double GiroIdeal = 0;
    int PrazoEntrega = 0;
    /// The ABC and XYZ classes.
    QString ClABC123;
    double PrecoReal = 0;
    QString TemPromocao = "N";
    double Disponivel = 0;
    double PrecoCusto = 0;
};

class TSelecaoPecas
{
public:
    /// Without `politicaOrigem` the dealership has no origin policy.
    TSelecaoPecas(TdmGeralServer& geral, const TPrecosPecas& precos, const TPecasOS& pecasOS,
                  const TPoliticaOrigem* politicaOrigem = nullptr);

    /// The parts of the current company, ordered by public code, with `PRECO_REAL`, `PRC_CUSTO`, `DISPONIVEL`,
    /// `GIRO_IDEAL`, `PRAZO_ENTREGA`, `CL_ABC123`, `TEM_PROMOCAO` and `PRECO_ACRESCIMO_PARTILHA` worked out for the
    /// current dealership.
    std::unique_ptr<Dataset> AbreSelPeca(const TFiltroSelPeca& filtro, const TContextoSelPeca& contexto) const;
    /// The figures of a part at the current dealership, its price being `valPreco`; `promocoes` in order. Its class
    /// comes from the substitute, when it has one; price, cost and availability from the part itself.
    TSelPeca AtualizaSelPeca(int itemEstoque, int itemEstoqueSubstituto, double valPreco,
                             const std::vector<int>& promocoes, const TContextoSelPeca& contexto,
                             double pctPoliticaOrigem) const;
    /// The sharing surcharge of the operation for the customer's state, when the dealership uses it; `percentual`
    /// otherwise keeps its value.
    void RetornaPercAcrePartilha(int cfop, const QString& ufCliente, double& percentual) const;
    /// The item's stock at each dealership of the company, with what is available at each (`DISPONIVEL`).
    std::unique_ptr<Dataset> AbreRevenda(int empresa, int itemEstoque) const;
    /// The item's stock row at the dealership.
    std::unique_ptr<Dataset> AbreDetPeca(int empresa, int revenda, int itemEstoque) const;
    /// The item's alternatives, with what is available of each at the dealerships that stock it.
    std::unique_ptr<Dataset> AbreAlternativa(int empresa, int itemEstoque) const;
    /// The items of a kit, by public code, with what is available of each at the current dealership.
    std::unique_ptr<Dataset> AbreKitCon(int empresa, int kit) const;

private:
    double Disponivel(int item) const;
    /// Fills `DISPONIVEL` of every row from the company, dealership and item columns named; what is not available
    /// (a negative answer, or no stock) is 0.
    void PoeDisponivel(Dataset& linhas, const char* empresa, const char* revenda, const char* item) const;

    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
    const TPrecosPecas& m_precos;
    const TPecasOS& m_pecasOS;
    const TPoliticaOrigem* m_politicaOrigem;
};
