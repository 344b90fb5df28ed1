#pragma once

// Income tax (IR) and the social contributions PIS, COFINS and CSLL ("PCC") withheld on invoices. Rates come from
// the customer, else from the dealership (`BuscaAliquotaIR`). When the tax is worked out on the document's total,
// the last item takes the difference between the tax on the total and the sum of the items. The arithmetic is pure;
// `TRetencoes` adds the rates and the parts' categories.
//
// A rounding mode "A" rounds to cents (`QELUtils::ArredondaDecimais`); any other text cuts at the cent
// (`QELUtils::TruncaDecimais`). A calculation type "T" works on the total; any other, item by item.

#include <QString>

#include <functional>
#include <vector>

class TdmConexao;

namespace Impostos {

/// The caller's running values, carried from item to item of one document.
struct TAcumuladoIR
{
    double BaseTotalIR = 0;
    double ValorIrItem = 0;
    double ValorTotalItem = 0;
    double SomatorioIRItem = 0;
    double AliquotaIrServico = 0;
};

/// IR of service item `contadorItem` (from 1) of `qtdServico`, at `aliquota` percent.
void CalculaIrServico(int contadorItem, int qtdServico, const QString& tipoCalculo, double valTotal, double aliquota,
                      const QString& arredondaTruncaIR, TAcumuladoIR& acumulado);

struct TAcumuladoPCC
{
    double ValBaseAcumulada = 0;
    double ValItemAcumulado = 0;
    double ValItemCalculado = 0;
    double Diferenca = 0;
};

/// One PCC contribution of one service item, at `aliquota` percent.
void CalculaPCCServico(int contadorItem, int qtdServico, const QString& tipoCalculo, const QString& arredondaTrunca,
                       double valServico, double aliquota, TAcumuladoPCC& acumulado);

/// "ACESSORIO", "COMBUSTIVEL", ... by the first letter of a parts category; empty for another letter.
QString DescricaoCategoriaIR(const QString& categoria);

/// One part's value in a document, in the order of its query.
struct TValorCategoria
{
    QString categoria;
    double valor = 0;
};

/// The IR of a document's parts, run by run of equal categories, each at `aliquota(categoria)` percent. Empty when
/// there is nothing to tax.
std::optional<double> SomaIrPorCategoria(const std::vector<TValorCategoria>& pecas,
                                         const std::function<double(const QString&)>& aliquota);

struct TIrPeca
{
    QString Categoria;
    QString DescCategoria;
    double BaseIRItem = 0;
    /// Not rounded.
    double ValorIrItem = 0;
    /// As a fraction, not a percentage.
    double AliquotaIRItem = 0;
};

class TRetencoes
{
public:
    explicit TRetencoes(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The customer's IR rate for a kind of item (`tipo` "A", "C", "L", "O", "P", "S", "V"), in percent, else the
    /// current dealership's: for services, its government rate when the customer is an out-of-state public body.
    double BuscaAliquotaIR(int cliente, const QString& tipo) const;
    /// The IR category of a part: that of its fiscal classification, else of its stock category; "P" when none.
    QString CategoriaIR(const QString& empresa, int itemEstoque) const;

    /// `CalculaIrServico` at the customer's rate for services.
    void CalculaIrServico(int clienteEmissaoNFServ, int contadorItem, int qtdServico, const QString& tipoCalculo,
                          double valTotal, TAcumuladoIR& acumulado, const QString& arredondaTruncaIR) const;
    /// With both `somaICMSRetido` and `orgaoPublico` "S" the withheld ICMS joins the base. `baseTotalIR` grows.
    TIrPeca CalcularIrPecas_PorItem(const QString& empresa, const QString& somaICMSRetido, const QString& orgaoPublico,
                                    int produto, int cliente, double valTotal, double valIcmsRetido,
                                    double& baseTotalIR) const;
    /// The IR of the parts of a work order ("O"), counter sale ("B") or request ("R") of the current dealership.
    /// `valorIrItem` stays as passed when there is nothing to tax.
    void CalcularIrPecas_PorTotal(const QString& tipoNota, const QString& tipoServicoS, const QString& somaICMSRetido,
                                  const QString& orgaoPublico, int identificador, int cliente,
                                  double& valorIrItem) const;

private:
    TdmConexao& m_conexao;
};

} // namespace Impostos
