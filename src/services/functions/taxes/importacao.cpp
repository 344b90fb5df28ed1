#include "services/functions/taxes/importacao.h"

#include "platform/decimal.h"
#include "platform/formats.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"

#include <cmath>

namespace Impostos {
namespace {

TValoresPorNCM::Chave ChaveDe(int numeroAdicao, const QString& posicaoFiscal)
{
    return {numeroAdicao, posicaoFiscal.trimmed().left(8)};
}

double Par(double valor)
{
    return RoundDecimal(valor, 2, Rounding::HalfEven);
}

constexpr auto& Centavos = QELUtils::ArredondaCentavos;

} // namespace

void TValoresPorNCM::PreparaValorPorNCM(const QString& nota)
{
    if (!nota.isEmpty())
        m_linhas.clear();
}

void TValoresPorNCM::AcumulaValorPorNCM(int numeroAdicao, int itemEstoque, const QString& posicaoFiscal,
                                        double valorItem, double pctPis, double pctCofins, double pctBase)
{
    TValorPorNCM& linha = m_linhas[ChaveDe(numeroAdicao, posicaoFiscal)];
    const double base = pctBase <= 0 ? 0 : pctBase >= 100 ? valorItem : Centavos(pctBase / 100 * valorItem);
    linha.VAL_BASE_PIS_COFINS += base;
    linha.PCT_PIS_IMPORTA = pctPis;
    linha.PCT_COFINS_IMPORTA = pctCofins;
    linha.PCT_BASE_PIS_COFINS = pctBase;
    if (valorItem > linha.MAIOR_VALOR && pctPis > 0) {
        linha.MAIOR_VALOR = valorItem;
        linha.ITEM_ESTOQUE_MAIOR_VLR = itemEstoque;
    }
}

void TValoresPorNCM::RateiaPisCofinsImportacao(int numeroAdicao, const QString& posicaoFiscal, double valorItem,
                                               double baseAdicao, TPisCofinsItem& item)
{
    const auto achada = m_linhas.find(ChaveDe(numeroAdicao, posicaoFiscal));
    if (achada == m_linhas.end())
        return;
    TValorPorNCM& linha = achada->second;
    const double share = linha.PCT_BASE_PIS_COFINS;
    if (share <= 0) {
        item.BasePis = 0;
    } else {
        double b = share >= 100 ? valorItem : Par(share / 100 * valorItem);
        b = linha.VAL_BASE_PIS_COFINS == 0 ? 0 : Par(baseAdicao / linha.VAL_BASE_PIS_COFINS * b);
        item.BasePis = item.BaseCofins = b;
    }
    item.ValorPis = linha.PCT_PIS_IMPORTA > 0 && item.BasePis > 0 ? Par(linha.PCT_PIS_IMPORTA / 100 * item.BasePis) : 0;
    item.ValorCofins =
        linha.PCT_COFINS_IMPORTA > 0 && item.BaseCofins > 0 ? Par(linha.PCT_COFINS_IMPORTA / 100 * item.BaseCofins) : 0;
    linha.BASE_PIS_COFINS_CALC += item.BasePis;
    linha.VAL_PIS += item.ValorPis;
    linha.VAL_COFINS += item.ValorCofins;
}

const TValorPorNCM* TValoresPorNCM::Busca(int numeroAdicao, const QString& posicaoFiscal) const
{
    const auto achada = m_linhas.find(ChaveDe(numeroAdicao, posicaoFiscal));
    return achada == m_linhas.end() ? nullptr : &achada->second;
}

bool InformouValoresPisCofins(const std::vector<TValorInformado>& informados)
{
    double soma = 0;
    for (const TValorInformado& linha : informados)
        soma += linha.VAL_BASE_PIS_COFINS + linha.VAL_PIS + linha.VAL_COFINS;
    return std::abs(soma) > 0.001;
}

bool ConfereValoresPisCofinsImportacao(const TValoresPorNCM& calculados, const std::vector<TValorInformado>& informados,
                                       const TMessageCallback& callback, double tolerancia,
                                       std::vector<TItemImportado>& itens)
{
    const auto diferenca = [](double informado, double calculado) {
        return informado > 0 ? Centavos(informado - calculado) : 0.0;
    };
    const auto valor = [](double v) { return FormatFloat(u"###,##0.00", v); };
    for (const TValorInformado& informado : informados) {
        const TValorPorNCM* calculado = calculados.Busca(informado.NUMERO_ADICAO, informado.POSICAO_FISCAL);
        if (!calculado)
            continue;
        double base = diferenca(informado.VAL_BASE_PIS_COFINS, calculado->BASE_PIS_COFINS_CALC);
        double pis = diferenca(informado.VAL_PIS, calculado->VAL_PIS);
        double cofins = diferenca(informado.VAL_COFINS, calculado->VAL_COFINS);

        if (std::abs(base) > tolerancia || std::abs(pis) > tolerancia || std::abs(cofins) > tolerancia) {
            const QString texto =
                QString("Valores de Base e/ou Valor do PIS/COFINS informados desta Adição [%1] e deste NCM [%2] \r\n"
                        "Base PIS/COFINS [%3]: \r\nValor PIS [%4]: \r\nValor COFINS [%5]: \r\n"
                        "Diferem dos valores de Base e/ou Valor do PIS/COFINS calculados: \r\n"
                        "Base PIS/COFINS [%6]: \r\nValor PIS [%7]: \r\nValor COFINS [%8]: \r\n"
                        " Aceitar o valor informado? ")
                    .arg(QString::number(informado.NUMERO_ADICAO), informado.POSICAO_FISCAL.left(8),
                         valor(informado.VAL_BASE_PIS_COFINS), valor(informado.VAL_PIS), valor(informado.VAL_COFINS),
                         valor(calculado->BASE_PIS_COFINS_CALC), valor(calculado->VAL_PIS),
                         valor(calculado->VAL_COFINS));
            if (!callback.Envia(MessageKind::Confirmation, texto))
                return false;
        }

        if (base == 0 && pis == 0 && cofins == 0)
            continue;
        const auto maior = std::ranges::find(itens, calculado->ITEM_ESTOQUE_MAIOR_VLR, &TItemImportado::ITEM_ESTOQUE);
        if (maior == itens.end())
            continue;
        double baseCofins = base;
        if (base != 0 && maior->BASE_PIS != 0)
            maior->BASE_PIS += std::exchange(base, 0);
        if (pis != 0 && maior->VAL_PIS != 0) {
            maior->VAL_PIS += pis;
            maior->VAL_CUSTO_MEDIO -= std::exchange(pis, 0);
        }
        if (baseCofins != 0 && maior->BASE_COFINS != 0)
            maior->BASE_COFINS += baseCofins;
        if (cofins != 0 && maior->VAL_COFINS != 0) {
            maior->VAL_COFINS += cofins;
            maior->VAL_CUSTO_MEDIO -= cofins;
        }
    }
    return true;
}

} // namespace Impostos
