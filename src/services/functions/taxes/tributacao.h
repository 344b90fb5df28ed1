#pragma once

// The tax code (`CODIGO_TRIBUTACAO`) and operation code (CFOP) of an item, what a tax code carries (CST,
// substitution), whether a part bears IPI, the fiscal-benefit codes of the NF-e and how a sale is declared (presence
// indicator, final consumer, Manaus free zone). The CFOP and tax-code decisions are the general library's
// (`ZGGeral01`); the rest are look-ups of the fiscal tables. Nothing is written.

#include "suite/geral01.h"

#include <QString>

class TdmConexao;

namespace Impostos {

/// How a sale is to be declared. In and out: what a look-up does not find stays as the caller passed it.
struct TIndPresConsFinal
{
    /// `indPres` of the NF-e: 1 in person, 3 remote, or what the tables hold.
    int IndPres = 0;
    QString ConsFinal;
    bool EhZonaFrancaManaus = false;
    /// Out: the dealership shares the interstate ICMS with its surcharge.
    bool UsarPctAcrescPartilha = false;
};

/// The arguments of both benefit-code look-ups.
struct TConsultaBeneficio
{
    int Empresa = 0;
    int Revenda = 0;
    int Cliente = 0;
    int CodTributacao = 0;
    QString TipoTransacao;
    QString UF;
    QString NCM;
    int IndicadorPresenca = 0;
};

class TTributacao
{
public:
    explicit TTributacao(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The CFOP references are keyed by the item's own tax code (`COD_TRIBUTACAO_ORI`).
    static constexpr bool UtilizaNovaRefCTCFOP() { return true; }

    /// The tax code of the operation, what its ICMS is read by: `RetornaCodTributacao`'s while the references are
    /// keyed by the item's own code, else the item's code itself.
    int CodigoDaOperacao(int empresa, int revenda, const QString& tipoTransacao, int codTributacao, int codCliente,
                         const QString& ncm, int indicadorPresenca) const
    {
        if (!UtilizaNovaRefCTCFOP())
            return codTributacao;
        return RetornaCodTributacao(empresa, revenda, tipoTransacao, codTributacao, codCliente, ncm, indicadorPresenca);
    }

    /// -1 when no reference gives one.
    int RetornaCFO(const TItemOperacao& consulta) const;
    /// The tax code to use; the benefit code that comes with it is dropped.
    int RetornaCodTributacao(int empresa, int revenda, const QString& tipoTransacao, int codTributacao, int codCliente,
                             const QString& ncm, int indicadorPresenca) const;
    int RetornaCodTributacaoBenef(int empresa, int revenda, const QString& tipoTransacao, int codTributacao,
                                  QString& codigoBeneficioFiscal, int codCliente, const QString& ncm,
                                  int indicadorPresenca) const;
    /// The client's name of the one above.
    int RetornaCodTributacao(int empresa, int revenda, const QString& tipoTransacao, int codTributacao,
                             QString& codigoBeneficioFiscal, int codCliente, const QString& ncm,
                             int indicadorPresenca) const
    {
        return RetornaCodTributacaoBenef(empresa, revenda, tipoTransacao, codTributacao, codigoBeneficioFiscal,
                                         codCliente, ncm, indicadorPresenca);
    }
    /// -1 for an unknown part, whose bases stay as passed.
    int PegaCodTributacaoPeca(const QString& itemEstoque, const QString& entradaSaida, double& basePis,
                              double& baseCofins) const;
    /// The general library's rule for an adjustment note's item; throws for a tax code that does not exist.
    TValoresImpostoNFAjuste CalculaImpostoNFAjuste(const TImpostoNFAjuste& imposto) const;

    /// Empty when the tax code has no row.
    QString RetornaCodigoCST(int empresa, int codTributacao) const;
    QString RetornaSubstituicao(int empresa, int codTributacao) const;
    bool ItemTributaIPI(int empresa, int codigoInterno) const;
    bool ExisteIndicadorPresenca(int empresa, int revenda, int contato) const;
    /// From the sale's additional data, else from the contact and its contact form, else from the department's
    /// default contact form. Contact 0 or less changes nothing.
    void RetornaIndPresEConsFinal(int empresa, int revenda, int contato, TIndPresConsFinal& declaracao,
                                  const QString& ufRevenda) const;
    /// `cBenefRBC`: only for CST 51, and only after the date held in `GER_PARAM_CORINGA` for the NF-e's environment.
    /// Both benefit codes are the code of the customer's category and state, else of the NCM's range; without the
    /// customer row only the range's code for category 0 and no state.
    QString RetornaCodBenefFiscalRBC(const TConsultaBeneficio& consulta) const;
    QString RetornaCodBenefCredPresumido(const TConsultaBeneficio& consulta) const;

private:
    ZGGeral01& Biblioteca() const;
    QString Beneficio(const TConsultaBeneficio& consulta, const QString& coluna) const;

    TdmConexao& m_conexao;
};

} // namespace Impostos
