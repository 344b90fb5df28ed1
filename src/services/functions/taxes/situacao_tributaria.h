#pragma once

// What billing writes on an item of a fiscal note besides its values: the tax situation codes (CST) of IPI and of
// PIS/COFINS, the PIS/COFINS bases and rates that an NCM rule imposes, whether an IPI framing rule applies, the type
// of family of a vehicle, and the origin of a note for the fiscal bookkeeping. Codes typed by users reach SQL only
// as bound numbers or texts; what is not a number where one is expected matches nothing.

#include "suite/geral01.h"

#include <QString>

class TdmConexao;

namespace Impostos {

/// The keys of a CST rule. A person kind "O" (other) falls back to the rules for "F".
struct TRegraCST
{
    QString Empresa;
    QString Revenda;
    QString TipoTransacao;
    QString CFOP;
    QString PessoaFisicaJuridica;
    /// "C" with, "S" without a value and a base.
    QString ComSemValor;
    QString ComSemBase;
    /// The NCM; empty counts as 0.
    QString PosicaoFiscal;
};

struct TCSTPisCofins
{
    QString CST;
    /// Left as it was when no rule matches.
    QString NatOperacaoCred;
    QString NAT_REC;
};

/// Bases and rates of PIS and COFINS from an NCM rule. In and out.
struct TBasePisCofinsNCM
{
    double BasePIS = 0;
    double BaseCOFINS = 0;
    double PctPis = 0;
    double PctCofins = 0;
};

/// A note, by its key.
struct TChaveNota
{
    int Empresa = 0;
    int Revenda = 0;
    int NumeroNota = 0;
    int Contador = 0;
    QString SerieNota;
    QString TipoTransacao;
};

class TSituacaoTributaria
{
public:
    explicit TSituacaoTributaria(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Empty when no rule matches; a one-digit code gets a leading "0".
    QString RetornaCSTIPI(const TRegraCST& regra) const;
    void RetornaCSTPisCofins(const TRegraCST& regra, TCSTPisCofins& cst) const;
    /// The bases become 0 before the rule is read; the rates keep their values where the rule has none. The
    /// destination is the customer's state, or `UF` for a presential sale when the dealership shares the interstate
    /// ICMS with its surcharge. Without a customer nothing changes.
    void RetornaBasePisCofinsRefNCM(const TItemOperacao& item, TBasePisCofinsNCM& valores) const;
    /// A framing rule of the transaction and tax code, for every customer or for this one.
    bool EnquadramentoIPI(int empresa, int revenda, const QString& tipoTransacao, int codigoTributacao,
                          int codCliente) const;
    /// "A" a brand's repurchase, "L" free discount, "P" parts, "V" vehicle, "S" service, "E" or "O" as the
    /// contact's origin says when the note has none of its lines.
    QString BuscaOrigem(const TChaveNota& nota) const;
    /// Empty when the chassis is not known.
    QString BuscaTipoFamilia(const QString& chassi) const;

private:
    /// The first row of the CST rule in `tabela`, and its columns.
    QStringList Regra(const QString& tabela, const QString& colunas, const QString& comSemValor,
                      const QString& comSemBase, const TRegraCST& regra) const;

    TdmConexao& m_conexao;
};

} // namespace Impostos
