#include "finance/valores.h"

#include "platform/decimal.h"
#include "utils/rounding.h"

#include <cmath>

namespace Financeiro {

QString FormataDuplicata(int numero, int tamanho)
{
    return QString::number(numero).rightJustified(tamanho, '0');
}

TParcelasCartao CalculaParcelasCartao(const TRegraCartao& regra)
{
    using namespace QELUtils;
    const QString& modo = regra.modoArredondamento;
    const int parcelas = std::max(regra.parcelas, 1);
    TParcelasCartao resultado;
    resultado.parcelaResto = regra.restoNaPrimeira ? 1 : parcelas;
    resultado.totalTaxaAdm = CalculaPercentual(modo, regra.valorCondicao, regra.taxa);
    const double taxaDescontada = regra.descontaTaxaNoPagamento ? 0 : resultado.totalTaxaAdm;
    resultado.parcelaTaxaAdm = CalculaDivisao(resultado.totalTaxaAdm, parcelas, modo);
    resultado.ajusteTaxaAdm = CalculaDiferenca(resultado.totalTaxaAdm, resultado.parcelaTaxaAdm, parcelas, modo);
    const double liquido = regra.valorCondicao - taxaDescontada;
    resultado.valorParcela = CalculaDivisao(liquido, parcelas, modo);
    resultado.ajusteValorTitulo = CalculaDiferenca(liquido, resultado.valorParcela, parcelas, modo);
    return resultado;
}

double BasePccTitulo(double valorTitulo, double totalNota, double basePccNota)
{
    if (basePccNota <= 0 || totalNota == 0)
        return 0;
    return RoundDecimal(valorTitulo / totalNota * basePccNota, 2, Rounding::HalfAwayFromZero);
}

double SaldoEmAberto(double valor, double pago, double devolvido)
{
    return RoundDecimal(valor - pago - devolvido, 2, Rounding::Cut);
}

QString StatusPorSaldo(double valor, double saldo)
{
    if (std::abs(saldo) < ToleranciaStatus)
        return "PT";
    return std::abs(valor - saldo) < ToleranciaStatus ? "EM" : "PP";
}

} // namespace Financeiro
