#pragma once

// The consolidation of an inbound invoice of parts: a keyed or imported purchase note becomes the dealership's entry
// note. It runs as stages over one run state, each answering false once it has blocked:
//
//   note parameters -> item gathering -> apportionment (first run) -> item taxes -> reconciliation (second run)
//   -> write-back and totals -> recording
//
// Invariants of the run state:
// - `itens` holds one `RItemLista` per accepted item, in the note's order; "the designated item" of a sum is an index
//   into it (the first item wins a tie), -1 while there is none.
// - Members typed `Centavos` hold hundredths of the currency while the run lasts; everything else is in currency.
//   The two never mix without `Centavos::DeReais` or `EmReais`.
// - A block sends its message through the callback, sets `pNotaEntradaErro` and leaves the message in `erro`; it is
//   never reset within a run.
// - A share of a total that is 0 is 0: no NaN or infinity reaches a member or a column.

#include "services/functions/taxes/importacao.h"

#include <QString>
#include <QVariantMap>

#include <array>
#include <compare>
#include <vector>

class Dataset;
class Database;
class TMessageCallback;
class TdmConexao;
class TdmGeralServer;
class TNotasFiscais;
class Value;

/// An amount in hundredths of the currency. Built only from cents or from currency, read only as either.
class Centavos
{
public:
    constexpr Centavos() = default;
    static constexpr Centavos DeCentavos(double centavos) { return Centavos(centavos); }
    /// No rounding: the Parts round where they say so.
    static constexpr Centavos DeReais(double reais) { return Centavos(reais * 100); }

    constexpr double Valor() const { return m_centavos; }
    constexpr double EmReais() const { return m_centavos / 100; }

    constexpr Centavos operator-() const { return Centavos(-m_centavos); }
    constexpr Centavos& operator+=(Centavos outro)
    {
        m_centavos += outro.m_centavos;
        return *this;
    }
    constexpr Centavos& operator-=(Centavos outro)
    {
        m_centavos -= outro.m_centavos;
        return *this;
    }
    friend constexpr Centavos operator+(Centavos a, Centavos b) { return a += b; }
    friend constexpr Centavos operator-(Centavos a, Centavos b) { return a -= b; }
    friend constexpr auto operator<=>(Centavos, Centavos) = default;

private:
    constexpr explicit Centavos(double centavos) : m_centavos(centavos) {}
    double m_centavos = 0;
};

/// A fiscal note's identity: company, dealership, number, series, transaction type and counter.
struct TChaveNotaFiscal
{
    int Empresa = 0;
    int Revenda = 0;
    double NumeroNota = 0;
    QString SerieNota;
    QString TipoTransacao;
    int Contador = 0;
};

/// The 25 arguments of `ValidaItensNotaEntrada`, in their declaration order. `poNota`, `poNCMsDaDI`,
/// `pNotaEntradaErro` and `AliqICMSDiferRev` are in and out.
struct TOpcoesNotaEntrada
{
    /// The note header row; its six key columns select the note. On success: the note's row as written.
    QVariantMap poNota;
    /// The import declaration's additions and NCMs; with rows the import-addition PIS/COFINS handling runs.
    std::vector<Impostos::TValorInformado> poNCMsDaDI;
    bool GravarDados = false;
    bool ImprimeNota = false;
    bool EstPecas_ST = false;
    bool Soma_FretePF_ICMRet = false;
    /// Not consulted.
    bool PedeCodTributacao = false;
    int Tipo_Desconto = 0;
    double Margem_Lucro = 0;
    bool Nota_Devolvida = false;
    bool Conferencia = false;
    /// Not consulted.
    double TotMercadoria_devol = 0;
    bool UsarEstesVlrsICMSRet = false;
    bool CalculaICMSRetARessarcir = false;
    bool UsarEstesVlrsICMSNormal = false;
    bool UsarEstesVlrsPisCofins = false;
    bool UsarEsteVlrFreteRateio = false;
    bool UsarEstesVlrsICMSOutros = false;
    bool UsarBasePisCofinsInformada = false;
    bool UsarEstesVlrsICMSRetRecol = false;
    bool pNotaEntradaErro = false;
    /// Every message goes here as kind, "#$#" and text. Null: messages are dropped.
    const TMessageCallback* cbPfMensagem = nullptr;
    bool UsarCustoMedio = false;
    bool PAjustarDiferencas = false;
    double AliqICMSDiferRev = 0;
};

/// The sums of the tax-reform members, in the order of the note's fields.
struct TSomasReformaTributaria
{
    double ValTribIbsUfReg = 0, ValTribIbsMunReg = 0, ValTribCbsReg = 0, ValTribIbsUfGov = 0, ValTribIbsMunGov = 0,
           ValTribCbsGov = 0, ValIBS = 0, ValVItemRefTrib = 0, ValDifCBS = 0, ValDifIBSEstadual = 0,
           ValDifIBSMunicipal = 0, BaseCBSIBS = 0, ValIBSMunicipal = 0, ValIBSEstadual = 0, ValCBS = 0,
           ValIBSIsento = 0, ValCBSIsento = 0, BaseIS = 0, ValsIS = 0;
};

/// The note-level values that every later stage consults, read once at the start of the run.
struct TParametrosNotaEntrada
{
    TChaveNotaFiscal Chave;
    // What the tax routines read of the transaction type and the customer (kept here, not on the module).
    bool bPvIsentoCalculaPisCofinsZFM = false;
    bool bPvExcluirICMSBasePisCofins = false;
    bool bPvExcluirFCPBasePisCofins = false;
    bool bPvEclICMSDiferBasePisCofins = false;
    bool bPvEhZonaFrancaManaus = false;
    QString sPvConsumidorFinal;
    int iPvIndicadorPresenca = 0;
    double Tolerancia = 0;
    bool EntradaIndustrializacao = false;
    /// "N": no PIS/COFINS.
    QString CalculaPisCofins;
    QString TipoTransacaoTipo;
    /// "D" return, "T" transfer, "P" and others.
    QString SubtipoTransacao;
    QString CalculaPisCofinsFPF;
    QString MarcarItensConfere = "N";
    bool CalculaRetencaoPisCofins = false;
    double PctAcrescCustoMed = 0;
    QString AplicaPctAcrescCustoMed = "N";

    // Freight group and reduced base.
    int CodTributaFrete = 0;
    int CodTributaSeguro = 0;
    int CodTributaEncargos = 0;
    int CodTributaEmbalagem = 0;
    int CodTributBCRed = 0;
    QString BCRedIsenOut = "O";
    QString BaseCalculoReduzida = "N";
    bool NaoTiraICMSFretePFICMRet = false;
    double PctBaseFrete = 0;
    double PctBaseSeguro = 0;
    double PctBaseEncargos = 0;
    double PctBaseEmbalagem = 0;

    // Parts parameters.
    QString BloqueiaDiferenca;
    /// "I" informed, anything else calculated.
    QString DiferencaInformadoCalculado;
    bool BloqueiaItensInventariados = false;
    bool ImportarSomenteValorXml = false;

    // Dealership taxes.
    bool IpiBasePis = false;
    bool LucroPresumido = false;
    double PctPisRevenda = 0;
    double PctCofinsRevenda = 0;

    // XML import parameters.
    double TotalBaseICMSXml = 0;
    double TotalValorICMSXml = 0;
    QString TemBaseICMSReduzido;
    QString ImportaMVA;
    QString ImportaCST;
    /// "T": the ICMS rate comes from the operation code; anything else: the item's own.
    QString OrigemAliquota = "T";
    bool ICMSRetARecolher = false;
    bool SomenteValoresXml = false;
    /// The note's ICMS base and value totals: the XML's, or the note's own with the freight group's.
    double TotalBaseICMSNota = 0;
    double TotalValorICMSNota = 0;

    // Declared amounts.
    double TOT_MERCADORIA = 0;
    double VAL_BASE_IPI = 0;
    double TOT_IPI = 0;
    double VAL_FRETE = 0;
    double VAL_SEGURO = 0;
    double VAL_FRETE_PF = 0;
    double VAL_ICMS_FRETE_PF = 0;
    double VAL_ENCARGOS_FINANCEIROS = 0;
    double VAL_EMBALAGEM = 0;
    double VAL_ICMS_RETIDO = 0;
    double VAL_BASE_ICM_RETIDO = 0;
    double VALDESCONTO = 0;
    double VAL_ICMS = 0;
    double VAL_ICMS_COMO_DESCONTO = 0;
    double BASE_ICMSRET_ARECOLHER = 0;
    double VALOR_ICMSRET_ARECOLHER = 0;
    double VAL_CREDITO_ICMS_SIMPLES_NAC = 0;
    double TOT_QUANTIDADES = 0;
    /// `VAL_ICMS_FRETE` + `VAL_ICMS_SEGURO` + `VAL_ICMS_ENC_FINANCEIRO` + `VAL_ICMS_EMBALAGEM`.
    double ICMSFreteGrupo = 0;
    double ALIQ_ICMS_FRETE = 0;
    double ALIQ_ICMS_SEGURO = 0;
    double ALIQ_ICMS_EMBALAGEM = 0;
    double ALIQ_ICMS_ENC_FINANCEIRO = 0;
    double BASE_ICMS_FRETE = 0;
    double VAL_ICMS_OUTROS_FRETE = 0;
    QString FRETE_USA_CODTRBUT_ITEM;
    QString NOTA_PRODUTO_IMPORTADO;
    QString RATEIO_PIS_COFINS_FPF_TUDO;
    QString UF_CLIENTE;
    int CONTATO = 0;
    int CLIENTE = 0;

    // Switches ("S" = true) and those kept as text.
    bool SOMA_ICMS_RETIDO = false;
    bool SOMA_ICMRET_CUSTO = false;
    bool CALCULAR_IPI = false;
    bool SOMA_IPI_BASE_ICMS = false;
    bool CALC_BASE_ICMS_LEI_MG = false;
    bool CONSIDERA_ICMS_ST_XML = false;
    bool CONSIDERAR_PISCOFINS_XML = false;
    bool BASE_ICMS_RETIDO_BRUTO = false;
    bool REGIME_ESPECIAL_ST = false;
    QString DEDUZ_ICMS_FPF_CUSTO_PECA;
    QString SOMA_ICMS_NORMAL_CUSTO;
    QString SOMA_ICMS_ANTECIPADO_CUSTO;
    QString ICMSDESONERADO_DESCONTADONOTA;
    QString SOMAR_ICMSST_BASE_PISCOFINS;
    /// The note's tax-reform totals.
    TSomasReformaTributaria ReformaNota;
};

/// One accepted item of the note while the run lasts (see the consolidation's item record).
struct RItemLista
{
    int OrdemItem = 0;
    int CodigoItem = 0;
    int CodigoItemAtual = 0;
    int OperFiscal = 0;
    int CodTributacao = 0;
    Centavos Vlr_FSE;
    double BaseICMS = 0;
    double BasePIS = 0;
    double BaseCOFINS = 0;
    double PctDesc = 0;
    double AliqICMS = 0;
    double AliqICMSDiferimento = 0;
    double PctICMSRet = 0;
    double Vlr_Unit = 0;
    double Qtde = 0;
    /// A fraction of 1.
    double Pct_Item = 0;
    double Vlr_Total = 0;
    double Vlr_Base_ICMS = 0;
    /// As read from the note's item, in currency; the tax stage starts from it where it keeps the note's values.
    double Vlr_ICMS_Lido = 0;
    /// Once the item's taxes are calculated.
    Centavos Vlr_ICMS;
    double Vlr_ICMSDiferido = 0;
    double Base_ICMS_FSE = 0;
    double Vlr_IPI = 0;
    double Vlr_Base_PIS = 0;
    double Vlr_Base_COFINS = 0;
    /// As read from the note's item, in currency.
    double Vlr_PIS_Lido = 0;
    double Vlr_COFINS_Lido = 0;
    /// Once the item's taxes are calculated; a return keeps the read values.
    Centavos Vlr_PIS;
    Centavos Vlr_COFINS;
    /// The item's own discount from gathering on; the apportioned one after the first run.
    Centavos Vlr_Desc;
    /// The item's own freight group, or 0 until the first run spreads the note's.
    Centavos Vlr_Frete;
    Centavos Vlr_Seguro;
    Centavos Vlr_Encargos;
    Centavos Vlr_Embalagem;
    Centavos Vlr_FretePF;
    Centavos Vlr_ICMS_FretePF;
    double Vlr_Isento = 0;
    double Vlr_Outros = 0;
    Centavos Vlr_ICMFreteSeg;
    double Base_ICMS_Aux_Outros = 0;
    double VlrBase_ICMS_Aux_Outros = 0;
    double Valor_ICMS_Aux_Outros = 0;
    double Aliq_ICMS_Aux_Outros = 0;
    double Diferenca_ICMS_Reduzido = 0;
    double Base_PISOutros = 0;
    double Base_COFINSOutros = 0;
    Centavos Vlr_PISOutros;
    Centavos Vlr_COFINSOutros;
    double PctMargemLucroItem = 0;
    double Vlr_Base_ICMS_RT = 0;
    double Vlr_ICMS_RT = 0;
    double Aliq_ICMS_RT = 0;
    double Vlr_Base_ICMS_RT_IMPORTADO_NFE = 0;
    double Vlr_ICMS_RT_IMPORTADO_NFE = 0;
    double BaseICMSFSEE = 0;
    double ValICMSFSEE = 0;
    double ValICMSDiferidoFSEE = 0;
    double ValIsentoFSEE = 0;
    double ValOutrosFSEE = 0;
    double ValDiferICMSReduzFSEE = 0;
    double dLcPisImportado = 0;
    double dLcCofinsImportado = 0;
    double PctBaseICMSRetido = 0;
    double PctPISItem = 0;
    double PctCOFINSItem = 0;
    double vlr_base_ICMSRET_ARecol = 0;
    double vlr_ICMSRET_ARecol = 0;
    double Vlr_ICMS_Desonerado = 0;
    double Val_BCFCPST = 0;
    double Aliq_FCPST = 0;
    double Vlr_FCPST = 0;
    double ValBCFCP = 0;
    double AliqICMSCombPobre = 0;
    double ValICMSCombPobreza = 0;
    // Tax reform, from `FAT_MOVIMENTO_IMPOSTOS`.
    double BaseCBSIBS = 0;
    double ValIBSMunicipal = 0;
    double ValIBSEstadual = 0;
    double ValCBS = 0;
    double ValIBSIsento = 0;
    double ValCBSIsento = 0;
    double BaseIS = 0;
    double ValsIS = 0;
    double ValDifCBS = 0;
    double ValDifIBSEstadual = 0;
    double ValDifIBSMunicipal = 0;
    double ValTribIbsUfReg = 0;
    double ValTribIbsMunReg = 0;
    double ValTribCbsReg = 0;
    double ValTribIbsUfGov = 0;
    double ValTribIbsMunGov = 0;
    double ValTribCbsGov = 0;
    double ValVItemRefTrib = 0;
    double ValIBS = 0;
    bool CalcBCICMSCargaTrib = false;
    bool CalculaSTCargaTrib = false;
    bool Tributado = false;
    bool Substituicao = false;
    bool ICMSRet_por_Subst = false;
    bool SomaICMSRet = false;
    bool TemICMSRetARecolher = false;
    bool CalculaICMSNaogravaNaNF = false;
    bool CalcularICMSSTBruto = false;
    bool GravarICMSOperProp = false;
    /// "S" rounds the ICMS to cents, anything else cuts.
    QString ArredICMS = "N";
    QString CodigoPublico;
    QString SomaICMSRetTotalNota = "N";
    QString ReduzIPICom_BaseICMSTST;
    QString PosicaoFiscal;
    QString Calcula_icms_antecipado = "N";
    double Base_icms_antecipado = 0;
    double Aliq_icms_antecipado_nf_origem = 0;
    double Aliq_icms_antecipado_interna = 0;
    double Val_icms_antecipado = 0;
    double Imposto_importacao = 0;
    double Val_peso_liquido = 0;
    double Val_txsiscomex = 0;
    double Val_desp_aduaneira = 0;
    double Val_afrmm = 0;
    double Val_majoracao_cofins = 0;
    double Val_BCFCP_OUTROS = 0;
    double Val_FCP_OUTROS = 0;
    double Base_PIS_FPF = 0;
    double VAL_PIS_FPF = 0;
    double Base_COFINS_FPF = 0;
    double VAL_COFINS_FPF = 0;
    double Val_BCFCPSTARECOLHER = 0;
    double Vlr_FCPSTARECOLHER = 0;
    double ALIQ_FCPSTARECOLHER = 0;
    double Val_Credito_ICMS_Simples_Nac = 0;
};

/// Sums and designated items kept by gathering, apportionment and the item taxes. Indices are into `itens`.
struct TSomasNotaEntrada
{
    // Gathering.
    double Quantidades = 0;
    double TotalMercadoriaItens = 0;
    double TotalIPIItens = 0;
    double DescontosItensDevolucao = 0;
    double ValorRetido = 0;
    double ValorComIPI = 0;
    double ValorTributado = 0;
    double ValorRetidoARecolher = 0;
    Centavos FretePF;
    Centavos ICMSFretePF;
    double BasePisFPF = 0;
    int MaiorPctItem = -1;
    int MaiorBasePisFPF = -1;
    bool GravaICMSOperProp = false;
    /// "S" once an item's operation code computes the ST on the gross value.
    QString ICMSSTBruto = "N";

    // Apportionment, first run.
    Centavos Desconto;
    double CreditoSimplesNac = 0;
    double ICMSDesonerado = 0;
    Centavos Frete, Seguro, Embalagem, Encargos;
    TSomasReformaTributaria Reforma;
    int MaiorDesconto = -1;
    int MaiorCreditoSimplesNac = -1;
    /// The note discount used from the end of the first run on.
    double DescontoNota = 0;

    // Item taxes (filled by the tax stage; read by the second run and the write-back).
    double BaseICMS = 0;
    /// The items' `Vlr_ICMS` / 100: in currency.
    double ICMS = 0;
    double Isento = 0;
    double Outros = 0;
    double ICMSDiferido = 0;
    double ICMSDiferidoFSEE = 0;
    double BaseICMSFSEE = 0;
    double ValICMSFSEE = 0;
    double IsentoFSEE = 0;
    double OutrosFSEE = 0;
    double DiferICMSReduzFSEE = 0;
    Centavos ICMSFrete, ICMSSeguro, ICMSEncargos, ICMSEmbalagem;
    double BaseICMSAuxOutros = 0;
    double ValorICMSAuxOutros = 0;
    double DiferencaICMSReduzido = 0;
    double BaseICMSRetido = 0;
    double ValorICMSRetido = 0;
    double ValorICMSRetARecolher = 0;
    double BasePisOutros = 0, PisOutros = 0, BaseCofinsOutros = 0, CofinsOutros = 0;
    double BasePisItens = 0;
    int MaiorICMS = -1;
    int MaiorICMSAuxOutros = -1;
    int MaiorBaseICMSRT = -1;
    int MaiorDiferencaICMSReduzido = -1;
    /// Some item's ICMS is not recorded on the note and went to its other-ICMS members.
    bool ICMSNaoGravadoNaNota = false;

    // Write-back.
    /// The retained ICMS to refund, base and value.
    double BaseICMSRetARessarcir = 0;
    double ValorICMSRetARessarcir = 0;
};

/// What passes from stage to stage. One per call; it owns the item records.
struct TEstadoNotaEntrada
{
    TOpcoesNotaEntrada& opcoes;
    TParametrosNotaEntrada nota;
    std::vector<RItemLista> itens;
    TSomasNotaEntrada somas;
    Impostos::TValoresPorNCM valoresPorNCM;
    /// The message of the block that stopped the run; empty while it runs.
    QString erro;

    /// Sends `tipo` + "#$#" + `texto` through the callback.
    void Envia(const QString& tipo, const QString& texto) const;
    /// Sends the message, sets `pNotaEntradaErro`, keeps the message and answers false for the stage to return.
    bool Bloqueia(const QString& tipo, const QString& texto);
};

/// The database and the services the stages that read or write reach through.
struct TRecursosNotaEntrada
{
    TdmGeralServer& geral;
    TdmConexao& conexao;
    TNotasFiscais& datasets;
};

// The stages. Each answers false after it has blocked (through `TEstadoNotaEntrada::Bloqueia`); database errors
// propagate. `ValidaItensNotaEntrada` runs them all inside one transaction (a stage's own `Transaction` joins it), so
// a block or an error in any of them rolls back every write of the run.

/// Note parameters and the declared totals (before the items).
bool LeParametrosNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);
/// Item gathering and the gathered totals against the note.
bool ReuneItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);
/// Apportionment of the note's values over the items and the first reconciliation; free of the database.
bool RateiaValoresNotaEntrada(TEstadoNotaEntrada& estado);
/// Each item's taxes.
bool CalculaImpostosItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);
/// The second reconciliation: retained ICMS, freight-group ICMS, the note's own and other ICMS.
bool ConciliaICMSNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);
/// Write-back of the note header, the items, the per-item taxes and the average costs; the import, PIS/COFINS and
/// ICMS differences; the re-totalled header.
bool GravaItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);
/// In record mode outside print mode: consolidated mark, stock update and financial integration in one transaction.
/// False, with its message and `pNotaEntradaErro`, when the transaction was rolled back.
bool RegistraNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);

/// One tax-reform value: its label in messages, its field on the note, its column of `FAT_MOVIMENTO_IMPOSTOS`, the
/// item's member and the sum's.
struct TCampoReforma
{
    const char* Rotulo;
    const char* CampoNota;
    const char* ColunaImpostos;
    double RItemLista::*Membro;
    double TSomasReformaTributaria::*Soma;
};
/// In the order of the note's fields.
extern const std::array<TCampoReforma, 19> CamposReforma;

// The method's own arithmetic. RoundHalfEven and RoundHalfAway take the exponent (-2: cents, 0: whole numbers).

namespace NotaEntrada {

/// A switch of the tables: "S" is on, anything else off.
bool Sim(const Value& valor);
double RoundHalfEven(double valor, int expoente);
double RoundHalfAway(double valor, int expoente);
/// An amount in currency turned into whole cents, half away from zero: how the tax stage keeps what it calculates.
Centavos EmCentavos(double reais);
/// `Pct` % of (`PctBase` % of `Valor`, rounded, + `Acrescimo`), rounded to `Digitos` decimals.
double ValorPercentual(int Digitos, double PctBase, double Acrescimo, double Pct, double Valor);
/// `Valor` grossed up so that `Pct` % of the result is the tax inside it.
double ValorPorDentro(int Digitos, double Valor, double Pct);
/// Base := Valor × PctBase / 100 and Imposto := Base × Aliquota / 100, each rounded at `Digitos` (an exponent) unless
/// `Arredonda` is "N", which cuts.
void CalculaBaseEImposto(const QString& Arredonda, int Digitos, double& Base, double Valor, double PctBase,
                         double Aliquota, double& Imposto);
/// The ICMS base percentage of a tax code: 0 without a row, without a base or for operation kind "2"; negative for a
/// code under substitution outside a parts stock under substitution.
double PctBaseCodTributacao(Database& banco, int empresa, int codigo, bool estPecasST);
/// A when it exceeds B by more than a cent, else B.
double MaiorValor(double A, double B);
/// `Valor` raised by the margin `PctMVA` when it is positive, rounded or cut to cents by `ArredICMS`.
double AplicaMVA(const QString& ArredICMS, double Valor, double PctMVA);

/// Compares an informed value with a calculated one: true when they differ (`Diferenca` keeps the difference),
/// with a message beyond the tolerance (when `Mostra` is "S") and, under the blocking parameter, within it too.
bool ComparaDiferenca(TEstadoNotaEntrada& estado, const QString& Campo, const QString& Mostra, double& Diferenca,
                      double Informado, double Calculado);
/// Beyond the tolerance, warns that the items' sum is kept; `Diferenca` is always 0.
bool ComparaSoma(TEstadoNotaEntrada& estado, const QString& Campo, const QString& Mostra, double& Diferenca,
                 double Informado, double Somado);
/// True (a block, with its message) when an adjustment left the member below 0.
bool VerificaNegativo(TEstadoNotaEntrada& estado, const QString& Campo, double Diferenca, double ValorAjustado);

} // namespace NotaEntrada
