#pragma once

// The prices of a part as the sale windows need them: the cost for a transaction type, the surcharged price, the
// loyalty cost of a maker's parts programme, the check of an individual discount, the promotion price on a date and
// the substitute of a superseded part. Nothing is written. Amounts are rounded only where the rule says so.

#include <QDate>
#include <QStringList>

#include <vector>

class Dataset;
class TdmConexao;
class TdmGeralServer;
class TMessageCallback;

/// The answers of `Desconto_Individual`.
enum class TResultadoDesconto {
    Aceito = 0,
    AcimaDoGrupoOuLote = 1,
    AcimaDoUsuario = 2,
    AbaixoDoCusto = 3,
    SemPecaOuAcrescimo = 4,
    PecaSemDescontoNemAcrescimo = 5,
    PecaSoDesconto = 6,
    PecaSoAcrescimo = 7,
    AcimaDoCliente = 8,
    AcimaDoSegmento = 9,
};

struct TDescontoIndividual
{
    int Item_Estoque = 0;
    /// Above 100: a price of that percentage of the base instead of a discount.
    double Pct_Desconto = 0;
    /// The base; 0 takes the part's price.
    double Vlr_Peca = 0;
    bool VerificarPermissaoItem = false;
    int Nro_cliente = 0;
    int Politica = 0;
    /// "P" consults the customer's segment.
    QString OrigemContato;
    /// Whose promotions give the reference price; empty for all.
    QString DepartamentoPromocao;
};

/// What a search without a department takes: a part's promotion price takes every promotion of the day, the parts
/// look-up only the promotions that list its department, so none.
enum class TSemDepartamento {
    TodasAsPromocoes,
    NenhumaPromocao,
};

/// The promotions valid at a dealership on a date, for a department, in the order read. A value, so that a caller
/// that prices many parts reads them once.
struct TPromocoesVigentes
{
    int Empresa = -1;
    int Revenda = -1;
    QDate Data;
    QString Departamento;
    std::vector<int> Promocoes;
};

/// The discount and price data of a part that the loyalty cost reads.
struct TDadosFidelidade
{
    QString Marca;
    double PrecoAVista = 0;
    double AliquotaIPI = 0;
    double BasePis = 0;
    double BaseCofins = 0;
    double PctDesconto = 0;
    double PctDescMonofasicas = 0;
    double PercFidelidade = 0;
    double FatAjusteBA = 0;
    double FatAjusteSP = 0;
    QString OpcCalcRepos;
};

/// The maker's loyalty cost, unrounded; 0 for a part of another brand.
double CustoFidelidade(const TDadosFidelidade& peca, double percLote);

class TPrecosPecas
{
public:
    explicit TPrecosPecas(TdmGeralServer& geral);

    /// Our rule: the unit cost of the dealership's latest purchase of the part, else its average unit cost in stock;
    /// 0 without either, and for a part the dealership does not stock.
    double CalculaCustoReposicao(int empresa, int revenda, int codigoInterno) const;
    /// 0 for a part that is unknown or of another brand than "FORD".
    double CalculaCustoFidelidade(int empresa, int revenda, int codigoInterno, double percLote) const;
    /// Sets the loyalty costs of every row (`ITEM_ESTOQUE`) of the current dealership, each with its row's lot
    /// percentage, rounded to cents: `VAL_UNITARIO` (for the brand "FORD" only), and `CUSTO_MEDIO_CALC`,
    /// `CUSTO_TOTAL`, `PUBLICO`, `CUSTO_REPOSICAO`, `LUCRO` with `DESCONTO_1` to `DESCONTO_5`.
    void CalculaCustoFidelidadeDataset(Dataset& pecas) const;
    /// The value surcharged by the transaction type's average-cost percentage, when the type uses it. Company,
    /// dealership and item take no part.
    double CalculaPrecoAcrescimo(int PEmpresa, int PRevenda, int PItemEstoque, const QString& PTipoTransacao,
                                 double PValor) const;
    /// The average unit cost, surcharged as the transaction type says, rounded half to even to cents; 0 without
    /// accounting stock.
    double CalculaPrecoCusto(int empresa, int revenda, int itemEstoque, const QString& tipoTransacao,
                             int cliente) const;
    /// Whether the current user prices from the mark-up price in that department.
    bool DefinirUtilizaPrecoMarkup(int departamento) const;
    TResultadoDesconto Desconto_Individual(const TDescontoIndividual& desconto) const;
    /// The number of the first listed promotion that prices the part, which sets `precoPromocao`; 0 leaves it.
    /// `vigentes` is reread only when its key differs from the one asked for.
    int ItemEmPromocao(int empresa, int revenda, int codigoInterno, double& precoPromocao, QDate data,
                       const QString& departamento, TPromocoesVigentes& vigentes) const;
    /// The promotions of any department, on the processing date unless `data` is given.
    int ItemEmPromocao(int empresa, int revenda, int codigoInterno, double& precoPromocao, QDate data = {}) const;
    /// Whether the part is on promotion, its price left aside.
    int ItemEmPromocao(int empresa, int revenda, int codigoInterno) const;
    /// The promotions of the day whose `DEPARTAMENTOS_VALIDADE` lists the department; without a department, as
    /// `semDepartamento` says.
    TPromocoesVigentes PromocoesVigentes(int empresa, int revenda, QDate data, const QString& departamento,
                                         TSemDepartamento semDepartamento) const;
    /// Records the part's public price for the processing date, replacing one recorded that day. A failure answers
    /// false and, unless `silencioso`, is told through `callback`.
    [[nodiscard]] bool GravaPrecoHistorico(int empresa, int itemEstoque, double preco, const TMessageCallback& callback,
                                           bool silencioso) const;
    /// Told through the general module's message callback.
    [[nodiscard]] bool GravaPrecoHistorico(int empresa, int itemEstoque, double preco, bool silencioso) const;
    /// 0 when the part has not been superseded.
    int ItemSubstituido(int empresa, int codigoItem) const;

private:
    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
};
