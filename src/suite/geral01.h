#pragma once

// The general library: numbering, database time, internal mail, and the tax code and CFOP of an operation.

#include "platform/seam.h"
#include "suite/biblioteca.h"

#include <QDateTime>

#include <optional>

class Database;

/// One sequence of numbers.
struct TNumerador
{
    int empresa = 0;
    int revenda = 0;
    QString tabela;
    QString campo;
};

class TdmConexaoServer;

/// An NCM as typed: digits only, or nothing, which matches no row.
std::optional<int> NCMNumerico(const QString& ncm);

/// What the tax references key a customer by.
struct TClienteFiscal
{
    /// 0 when it has none.
    int Categoria = 0;
    /// Empty when it has none.
    QString UFEntrega;

    /// The state the goods go to: the delivery state, else `uf`.
    QString UFDestino(const QString& uf) const { return UFEntrega.isEmpty() ? uf : UFEntrega; }
};

/// Empty for an unknown customer.
std::optional<TClienteFiscal> BuscaClienteFiscal(TdmConexaoServer& conexao, int cliente);

/// An item of a fiscal operation: what decides its operation code (CFOP), its tax code and its NCM rules.
struct TItemOperacao
{
    int Empresa = 0;
    int Revenda = 0;
    /// The state of the operation, which the customer's delivery state and `UFForaMunicipio` override.
    QString UF;
    QString TipoTransacao;
    int Cliente = 0;
    int Tributacao = 0;
    /// "P" part, "V" vehicle, "S" service.
    QString TipoItem;
    QString UFForaMunicipio;
    QString NCM;
    int IndicadorPresenca = 0;
    double EndClienteEmissaoNF = 0;
};

struct TImpostoNFAjuste
{
    int CodTributacao = 0;
    int CodFiscalOperacao = 0;
    double MargemLucro = 0;
    double Valor_Item = 0;
    bool EstPecas_St = false;
    QString EntradaSaida;
    QString CalculaPisCofins;
    double PctPis = 0;
    double PctCofins = 0;
    double PercentPis = 0;
    double PercentCofins = 0;
};

struct TValoresImpostoNFAjuste
{
    double BaseICMS = 0, AliqICMS = 0, ValorICMS = 0, Isento = 0, Outros = 0, BaseICMSRet = 0, ValorICMSRet = 0;
    double BaseICMS_Outros = 0, AliqICMS_Outros = 0, ValorICMS_Outros = 0;
    double BasePis = 0, ValorPis = 0, BaseCofins = 0, ValorCofins = 0;
};

/// A sale whose customer the post-sale team is to call.
struct TContatoPosVenda
{
    int Empresa = 0;
    int Revenda = 0;
    int Cliente = 0;
    int Contato = 0;
    int Usuario = 0;
    QString Tipo;
    QString TipoServicoOS;
    QString TipoVeiculo;
    QString pChassi;
};

class ZGGeral01 : public TBibliotecaSuite, public Seam<ZGGeral01>
{
public:
    static ZGGeral01& Default();

    /// Reserves `incremento` numbers and answers the first. A new sequence starts at 1, and no two workstations ever
    /// get the same number.
    virtual int DLL_BuscaProximoNumero(const TNumerador& numerador, int incremento);
    /// Inside the transaction open on `banco`, until whose end other workstations wait; a rollback gives the numbers
    /// back.
    virtual int DLL_BuscaProximoNumeroTran(Database& banco, const TNumerador& numerador, int incremento);
    /// As `TAplicacao::DataHora`.
    virtual QDateTime DLL_DataHoraBD(bool dataBanco, bool fusoHorario);
    /// Leaves an unread message for the user `destino`, its texts cut to their columns.
    virtual void DLL_GravaMensagem(int origem, int destino, const QString& assunto, const QString& texto);
    /// Opens the post-sale contact of a sale's attendance, once: a contact of the customer that the attendance's own
    /// points to. Throws for an attendance that does not exist.
    virtual void DLL_GravaContatoPosVenda(const TContatoPosVenda& contato);

    // The rules of the next three are ours. `DLL_RetornaCFO` and `DLL_RetornaCodTributacao` read the billing
    // references: `FAT_REF_CODIGO_FISCAL` by the customer's category and state, and `FAT_REF_NCM_COD_TRIB` by the NCM's
    // range; the customer's delivery state, when it has one, is the state of the operation.
    // `DLL_PegaCodTributacaoPeca` reads the part's own row of `PEC_ITEM_ESTOQUE`.

    /// The CFOP of the tax code's reference, else of its NCM range; -1 when neither has one.
    virtual int DLL_RetornaCFO(const TItemOperacao& consulta);
    /// The tax code that the NCM range turns `codTributacao` into, with its reduced-base benefit code in
    /// `codigoBeneficio`; without a range, `codTributacao` itself and the benefit code of its reference, if any.
    virtual int DLL_RetornaCodTributacao(int empresa, int revenda, const QString& tipoTransacao, int codTributacao,
                                         QString& codigoBeneficio, int cliente, const QString& ncm,
                                         int indicadorPresenca);
    /// The part's tax code for entries ("E") or for exits (any other text), with its PIS and COFINS base shares;
    /// -1, leaving the bases, for an unknown part.
    virtual int DLL_PegaCodTributacaoPeca(int itemEstoque, const QString& entradaSaida, double& basePis,
                                          double& baseCofins);
    /// The taxes of an adjustment note's item, by our rule (`CalculaImpostoAjuste`) over the tax code of the current
    /// company and the CFOP's ICMS rate of the current dealership. Throws for a tax code that does not exist.
    virtual TValoresImpostoNFAjuste DLL_CalculaImpostoNFAjuste(const TImpostoNFAjuste& imposto);
};

/// What an adjustment note's taxes take of the tax code and the CFOP. Shares and rates are percentages.
struct TTributacaoAjuste
{
    double BaseICM = 100;
    /// "1" taxed, "3" other, anything else exempt.
    QString OperacaoFiscal;
    bool Substituicao = false;
    /// "O": the part that a reduced base leaves out is "other", not exempt.
    QString BCRedIsenOut;
    double AliquotaICMS = 0;
};

TValoresImpostoNFAjuste CalculaImpostoAjuste(const TImpostoNFAjuste& imposto, const TTributacaoAjuste& codigo);
