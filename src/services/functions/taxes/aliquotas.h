#pragma once

// The tax rates that the fiscal tables hold, and the tax arithmetic that needs one of them: state ICMS rates, the
// ICMS rate of an operation code (CFOP), the FCP on substituted ICMS, PIS/COFINS by NCM range, withholding rates of
// a fiscal classification, the tax-load surcharge, the presumed credit and the ICMS split of a value by its tax
// code. A row that is missing gives a rate of 0. Nothing is written.

#include "services/functions/taxes/icms.h"
#include "suite/geral01.h"

#include <QString>

class TdmConexao;

namespace Impostos {

/// PIS and COFINS rates and base shares of an NCM rule. In and out.
struct TPisCofinsNCM
{
    double PctPIS = 0;
    double PctCOFINS = 0;
    double PctBasePIS = 0;
    double PctBaseCOFINS = 0;
};

struct TAliquotaICMSCFOP
{
    double AliquotaICMS = 0;
    double AliquotaDiferimento = 0;
};

struct TRetencaoPisCofins
{
    double PctPIS = 0;
    double PctCOFINS = 0;
};

class TAliquotas
{
public:
    explicit TAliquotas(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The state's rate in pt-BR ("18,00"), "0,00" without a row. Imported goods (`origem` not 0) take the imported
    /// rate, goods of the dealership's own state the state's, any other state its rate for national goods.
    QString RetornaAliqICMSEstadual(const QString& uf, int origem) const;
    /// Company and dealership -1 are the current ones.
    double BuscaAliquotaICMS(int cfop, int empresa, int revenda) const;
    /// The ICMS rate of a CFOP and, where it defers ICMS under the 2013 rule, its deferral rate. Company and
    /// dealership are taken as given, -1 too.
    TAliquotaICMSCFOP BuscaAliquotaICMSCFOP(int cfop, int empresa, int revenda) const;
    double BuscaAliquotaFCPSTARecolher(int empresa, int revenda, int cfop, const QString& ufFornecedor) const;
    /// By the customer's delivery state (or `UF`, or `UFForaMunicipio` when given) and category. Without a customer,
    /// a state or an NCM, or for a service, `pisCofins` stays as passed; without a rule it becomes all 0. An NCM that
    /// is not all digits matches no rule.
    void RetornaPctPisPctCofins(const TItemOperacao& item, TPisCofinsNCM& pisCofins) const;
    /// The ICMS less the ICMS at the CFOP's effective rate.
    TCreditoPresumido CalculaValorCredPresumido(double baseICMS, double aliqICMS, double valICMS, int codFiscal) const;
    /// `item.UFRevenda` is the current dealership's state.
    double CalculaDiferICMSReduzido(TDiferICMSReduzido item) const;
    /// `arredonda` "N" cuts; `bcReduz` "S" takes the whole value as the base of a reduced code. A tax code without a
    /// row of the current company gives all 0.
    TICMSFSEE CalculaICMSFSEE(const QString& arredonda, const QString& bcReduz, double valor, double aliquotaICMS,
                              int codTributacao) const;
    /// A classification that is not all digits has none.
    TRetencaoPisCofins RetornaPctRetencaoPisCofins(const QString& classificacao) const;
    /// The greatest surcharge of the references of the customer's category and delivery state (else `uf`).
    double RetornaPctAcrescimoCargaTributaria(int empresa, int revenda, int cliente, int codTributacao,
                                              const QString& tipoTransacao, const QString& uf) const;

private:
    TdmConexao& m_conexao;
};

} // namespace Impostos
