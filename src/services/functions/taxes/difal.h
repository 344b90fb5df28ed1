#pragma once

// The interstate ICMS of a sale to a final consumer or a non-contributor (DIFAL): the destination state's and the
// sender's shares, the poverty fund (FCP) and its deferred part, and the small look-ups that decide whether the
// regime applies. The arithmetic is pure (`CalculaValoresDifal`); `TDifal` reads the tables around it. Rates are
// percentages; every amount is rounded to cents with `QELUtils::ArredondaDecimais`.

#include <QString>

class TdmConexao;

namespace Impostos {

/// What the calculation of one item or document needs once the rates are known.
struct TEntradaDifal
{
    /// One of "D", "U", "F", "S", "M", "B", "N", "P"; another letter computes no values.
    QString Forma = "F";
    double ValorLiq = 0;
    double ValIPI = 0;
    /// Internal rate of the destination (Ad), interstate rate of the sender (Ae) and the FCP's rate (Af).
    double AliqICMSUFDest = 0;
    double AliqICMSUFEnvol = 0;
    double AliqICMSCombPobre = 0;
    /// The share of the value that forms the base; 0 for all of it.
    double PctBase = 0;
    /// The destination state's share of the differential.
    double PctPartilha = 0;
    double PctFCPDiferido = 0;
    /// A positive FCP base is kept; otherwise the FCP is charged on the calculation's base.
    double BCFCP = 0;
};

struct TValoresDifal
{
    double VBCUFDest = 0;
    /// The destination's ICMS, the sender's and their differential.
    double ValICMSDest = 0;
    double ValICMSOrig = 0;
    double Difal = 0;
    double ValICMSPartilUFDest = 0;
    double ValICMSPartilUFRem = 0;
    double ValICMSCombPobreza = 0;
    double BCFCP = 0;
    double ValFCPDiferido = 0;
    double ValFCPEfetivo = 0;
    /// Form "P" only.
    double ValICMSNormal = 0;
    /// The rates and share as the result leaves them: form "P" without both rates zeroes them, no sharing zeroes the
    /// share.
    double AliqICMSUFDest = 0;
    double AliqICMSUFEnvol = 0;
    double PctPartilha = 0;
};

/// A divisor that meets zero (a rate of 100 %) gives a base of 0.
TValoresDifal CalculaValoresDifal(const TEntradaDifal& entrada);

/// Who the delivery place of a sale is, as `ConfereEnderecoEntrega` reads it.
struct TClienteEntrega
{
    QString UF;
    QString ConsumidorFinal;
    QString Contribuinte;
    QString IndicadorPresenca;
};

struct TOperacaoInter
{
    QString Cliente;
    QString CodCFOP;
    QString Origem;
    int Contato = 0;
    double ValorLiq = 0;
    double ValIPI = 0;
    double BCFCP = 0;
    /// When not empty, replaces `Origem` in every look-up of the additional data of the sale.
    QString TipoOS;
    /// The year of the document being returned, which fixes the destination's share from 2016 on; 0 for none.
    int AnoDevolucao = 0;
};

struct TICMSOperInter
{
    QString UFCliente;
    bool CalcICMSOperInter = false;
    QString Forma;
    TValoresDifal valores;
    double PctFCPDiferido = 0;
    double AliqICMSCombPobre = 0;
    /// The sender state's ICMS under form "P", which the invoice keeps apart.
    double ValICMSInterUFEnv = 0;
    /// "P" when form P ran, else empty.
    QString FormaCalcImpostosNT201503;
};

class TDifal
{
public:
    explicit TDifal(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Whether the regime applies to the sale, and its figures. An unknown customer answers all empty.
    TICMSOperInter VeSeCalcICMSOperInter(const TOperacaoInter& operacao) const;
    /// The fiscal profile of a separate delivery place; false, leaving `entrega` as it was, for an unknown customer.
    bool ConfereEnderecoEntrega(const QString& cliente, const QString& origem, int contato,
                                TClienteEntrega& entrega) const;

    /// The FCP-ST rate of a CFOP for the customer's delivery state, or `ufRevenda` when it has none.
    double RetornaAliqFCPST(int empresa, int revenda, int cfop, int cliente, const QString& ufRevenda) const;
    bool RetornaICMSSTPelaDIFAL(const QString& ufCliente) const;
    bool CalculaStVeiculoNovoPorDIFAL(const QString& ufCliente) const;
    bool RetornaFCPCompoeICMSSTDIFAL(const QString& ufCliente) const;
    /// Without additional data: a final consumer, presence 0.
    void RetornaIndicadorPresencaConsumidorFinal(int empresa, int revenda, int contato, const QString& origem,
                                                 int& indicadorPresenca, bool& consumidorFinal) const;
    /// 1 when the value adds to the note's total, also without a row.
    int RetornaIndTotCFOP(int empresa, int revenda, int cfop) const;
    /// Empty for an unknown customer.
    QString RetornaUFCliente(int empresa, int revenda, int cliente) const;
    /// The customer is a taxpayer registered with the state.
    bool ClienteAptoParaDifal(int cliente) const;
    /// Of the current dealership; false for an unknown CFOP and for a text that is not a number.
    bool TestaSomarAoTotalNF(const QString& codCFO) const;

private:
    QString FlagEstado(const QString& coluna, const QString& uf) const;

    TdmConexao& m_conexao;
};

} // namespace Impostos
