#include "utils/dates.h"

#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/error.h"
#include "platform/formats.h"

namespace QELUtils {

QDate AmPData(const QString& anoMes)
{
    const QDate data = QDate::fromString(anoMes.trimmed().left(6), u"yyyyMM");
    if (!data.isValid())
        throw ConversionError(QString("'%1' não é um ano e mês válido.").arg(anoMes));
    return data;
}

QString DataPAm(QDate data)
{
    return FormatDateTime(u"yyyymm", data);
}

int DmaPAmd(const QString& data)
{
    return FormatDateTime(u"yyyymmdd", ParseDate(data)).toInt();
}

QString AmPMesAno(const QString& anoMes)
{
    return FormatDateTime(u"mm/yyyy", AmPData(anoMes));
}

QDate SomaMes(QDate data, int meses)
{
    return data.addMonths(meses);
}

QDate SomaAno(QDate data, int anos)
{
    return data.addYears(anos);
}

QString SomaMesAnoMes(const QString& anoMes, int meses)
{
    return DataPAm(AmPData(anoMes).addMonths(meses));
}

int DifMes(QDate fim, QDate inicio)
{
    return (fim.year() - inicio.year()) * 12 + fim.month() - inicio.month();
}

bool IsDate(const QString& texto)
{
    return TryParseDate(texto).has_value();
}

int Ano(QDate data)
{
    return data.year();
}

int Mes(QDate data)
{
    return data.month();
}

int Juliano(QDate data)
{
    return ToDaySerial(data);
}

QString DiaDaSemana(int idioma, QDate data)
{
    static const QStringList portugues{"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    static const QStringList espanhol{"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};
    return (idioma == 2 ? espanhol : portugues).value(data.dayOfWeek() - 1);
}

QDate PrimeiroDiaMes(QDate data)
{
    return {data.year(), data.month(), 1};
}

QDate UltimoDiaTdt(QDate data)
{
    return {data.year(), data.month(), data.daysInMonth()};
}

QString UltimoDiaStr(const QString& data)
{
    return FormatDate(UltimoDiaTdt(ParseDate(data)));
}

QDateTime ConverteDataHoraXML(const QString& texto, const QString& formato)
{
    const auto momento = formato.startsWith(u'y', Qt::CaseInsensitive)
                             ? TryParseIsoDateTime(texto)
                             : TryParseDateTime(texto.toUpper().replace(u'T', u' ').replace(u'-', u'/'));
    return momento ? *momento : Clock::Now();
}

int CalculaMediaMensal(int quantidade, QDate inicio, QDate fim)
{
    if (quantidade <= 0)
        return 0;
    const qint64 dias = ToDaySerial(inicio) > 0 ? std::abs(inicio.daysTo(fim)) : 0;
    return int(RoundDecimal(quantidade / std::max(1.0, double(dias) / 30), 0, Rounding::HalfEven));
}

} // namespace QELUtils
