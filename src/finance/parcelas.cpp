#include "finance/parcelas.h"

#include "platform/decimal.h"
#include "utils/rounding.h"

namespace Financeiro {

namespace {

double Centavos(double valor)
{
    return RoundDecimal(valor, 2);
}

} // namespace

TRetencoes CalculaPCCProporcional(double totalNota, double valorParcela, const TRetencoes& retencoes)
{
    if (totalNota == 0)
        return {};
    const double razao = valorParcela * 100 / totalNota / 100;
    return {.csll = Centavos(retencoes.csll * razao),
            .pis = Centavos(retencoes.pis * razao),
            .cofins = Centavos(retencoes.cofins * razao)};
}

double ValorParcelaReceber(const TParcelaReceber& parcela)
{
    const auto taxaSobre = [&](double valor) {
        return parcela.descontaTaxa ? QELUtils::ArredondaDecimais(valor * parcela.taxa / 100, -2) : 0.0;
    };
    if (parcela.valorInformado != 0)
        return parcela.valorInformado - taxaSobre(parcela.valorInformado);
    const double iss = parcela.descontaIss ? parcela.issRetido : 0;
    const double liquido = Centavos(parcela.valorCondicao - taxaSobre(parcela.valorCondicao));
    const double bruto = liquido + iss;
    const TPosicaoParcela& posicao = parcela.posicao;
    double valor = posicao.ultima ? liquido - posicao.jaLancado : Centavos(posicao.percentual * bruto / 100);
    if (posicao.primeiraDeVarias)
        valor -= iss;
    return Centavos(valor);
}

TValorPagar ValorParcelaPagar(const TParcelaPagar& parcela)
{
    if (parcela.valorInformado != 0)
        return {.valor = parcela.valorInformado, .retido = 0};
    const double total = Centavos(parcela.valorCondicao);
    const TPosicaoParcela& posicao = parcela.posicao;
    if (posicao.ultima)
        return {.valor = Centavos(total - posicao.jaLancado),
                .retido = parcela.retidoJaLancado > 0 ? Centavos(parcela.retidoNota - parcela.retidoJaLancado)
                                                      : parcela.retidoNota};
    return {.valor = Centavos(posicao.percentual * total / 100),
            .retido = Centavos(posicao.percentual * parcela.retidoNota / 100)};
}

int DiaDaSemana(QDate data)
{
    return data.dayOfWeek() % 7 + 1;
}

QDate VencimentoEspecial(QDate inicio, int carencia, int diaEspecifico, int diaSemana)
{
    QDate data = inicio;
    if (carencia > 0)
        data = data.addDays(carencia);
    if (diaEspecifico > 0) {
        QDate mes = diaEspecifico < data.day() ? data.addMonths(1) : data;
        mes = QDate(mes.year(), mes.month(), 1);
        data = QDate(mes.year(), mes.month(), std::min(diaEspecifico, mes.daysInMonth()));
    }
    if (diaSemana > 0) {
        const int hoje = DiaDaSemana(data);
        if (diaSemana < hoje)
            data = data.addDays(diaSemana + 7 - hoje);
        else if (diaSemana > hoje)
            data = data.addDays(diaSemana - hoje);
    }
    return data;
}

QDate VencimentoCartao(QDate entrada, int dias, int parcela, bool vencimentoFixo,
                       const std::function<bool(QDate)>& ehDiaUtil)
{
    if (dias == 0)
        dias = 30;
    if (!vencimentoFixo)
        return entrada.addDays(qint64(dias) * parcela);
    QDate data = entrada.addMonths(parcela);
    if (data.day() < entrada.day())
        data = data.addDays(1);
    for (int limite = 0; limite < 366 && !ehDiaUtil(data); ++limite)
        data = data.addDays(1);
    return data;
}

} // namespace Financeiro
