#include "utils/component_dates.h"

#include "platform/error.h"
#include "platform/formats.h"
#include "utils/dates.h"

namespace ZavorUtilsComponentes {

bool EhAnoBissexto(int ano)
{
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}

int QtdDiasMes(int mes, int ano)
{
    static constexpr int diasDoMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        return 0;
    return mes == 2 && EhAnoBissexto(ano) ? 29 : diasDoMes[mes - 1];
}

QDate SomaMeses(int meses, QDate data)
{
    const QDate nova = data.addMonths(meses);
    if (nova.year() < 1 || nova.year() > 9999)
        throw Error("Data fora do intervalo permitido.");
    const bool fimDeMes = nova.day() >= (data.month() == 2 ? 28 : 30);
    return meses < 0 && fimDeMes ? QELUtils::UltimoDiaTdt(nova) : nova;
}

QDateTime SomaMeses(int meses, const QDateTime& momento)
{
    return LocalMoment(SomaMeses(meses, momento.date()), momento.time());
}

QDate SomaAnos(int anos, QDate data)
{
    return SomaMeses(anos * 12, data);
}

int AnoDaData(QDate data)
{
    const int ano = data.year();
    if (ano >= 100)
        return ano;
    return ano + (ano < 50 ? 2000 : 1900);
}

} // namespace ZavorUtilsComponentes
