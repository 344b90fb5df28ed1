#include "finance/datas.h"

namespace Financeiro {
namespace {

bool FimDeSemana(QDate data)
{
    return data.dayOfWeek() == Qt::Saturday || data.dayOfWeek() == Qt::Sunday;
}

QDate DiaLimitado(int ano, int mes, int dia)
{
    const QDate primeiro(ano, mes, 1);
    return QDate(ano, mes, std::min(dia, primeiro.daysInMonth()));
}

} // namespace

bool EhDiaUtil(const std::optional<QString>& tipoDaData, QDate data)
{
    if (!tipoDaData)
        return !FimDeSemana(data);
    return *tipoDaData == u"N";
}

QDate SomaDiasUteis(QDate base, int dias, const std::function<bool(QDate)>& ehDiaUtil)
{
    QDate data = base;
    for (int contados = 0; contados < dias;) {
        data = data.addDays(1);
        if (ehDiaUtil(data))
            ++contados;
    }
    return data;
}

QDate CalculaVencimentoFormula(const QString& tipoVencimento, int dias, QDate data)
{
    if (tipoVencimento != u"S" && tipoVencimento != u"C")
        return data.addDays(dias);
    const QDate mes = tipoVencimento == u"S" ? data.addMonths(1) : data;
    return DiaLimitado(mes.year(), mes.month(), dias > 0 ? dias : data.day());
}

QDateTime SomaMesNaData(const QDateTime& data)
{
    const QDate dia = data.date();
    if (dia.month() == 1)
        return QDateTime(QDate(dia.year(), 2, 1), data.time());
    const QDate proximo = dia.month() == 12 ? QDate(dia.year() + 1, 1, 1) : QDate(dia.year(), dia.month() + 1, 1);
    return QDateTime(DiaLimitado(proximo.year(), proximo.month(), dia.day()), data.time());
}

QDate RetornaDataSePrimeiraParcela(bool primeiraParcela, QDate dataEntradaSaida, int quantidadeDias)
{
    return primeiraParcela ? dataEntradaSaida : dataEntradaSaida.addDays(quantidadeDias);
}

int TipoDiaCalendario(const std::optional<QString>& tipoDaData, QDate data)
{
    if (!tipoDaData)
        return 0;
    if (*tipoDaData == u"F")
        return data.dayOfWeek() == Qt::Sunday ? 2 : 1;
    return FimDeSemana(data) ? 2 : 0;
}

int DiasParaSairDoFeriado(int tipoDia, QDate data)
{
    if (tipoDia == 1)
        return 1;
    if (tipoDia == 2)
        return data.dayOfWeek() == Qt::Sunday ? 1 : 2;
    return 0;
}

} // namespace Financeiro
