#include "commissions/maintenance/intervalos.h"

#include "platform/sql/database.h"

namespace {

bool Contem(const TIntervalo& intervalo, QDate dia)
{
    return intervalo.inicio <= dia && dia <= intervalo.fim;
}

std::vector<TIntervalo> Le(Cursor cursor)
{
    std::vector<TIntervalo> intervalos;
    while (cursor.Next())
        intervalos.push_back({cursor[0].AsDate(), cursor[1].AsDate()});
    return intervalos;
}

} // namespace

QString AvisoDeIntervalo(const TIntervalo& novo, const std::vector<TIntervalo>& cruzados)
{
    if (novo.inicio > novo.fim)
        return "Data Final não pode ser menor que a Data do Inicial do Período";
    for (const TIntervalo& outro : cruzados)
        if (Contem(outro, novo.inicio))
            return "Data Inicial já faz parte de um período cadastrado";
    for (const TIntervalo& outro : cruzados)
        if (Contem(outro, novo.fim))
            return "Data Final já faz parte de um período cadastrado";
    for (const TIntervalo& outro : cruzados)
        if (Contem(novo, outro.inicio))
            return QString("O período abrange o período cadastrado de %1 a %2")
                .arg(outro.inicio.toString("dd/MM/yyyy"), outro.fim.toString("dd/MM/yyyy"));
    return {};
}

std::vector<TIntervalo> PeriodosCruzados(Database& banco, const TIntervalo& intervalo, std::optional<int> exceto)
{
    return Le(banco.Query("select DTA_INICIO, DTA_FIM from MCC_PERIODO "
                          "where DTA_INICIO <= ? and DTA_FIM >= ? and COD_PERIODO <> ?",
                          {intervalo.fim, intervalo.inicio, exceto.value_or(-1)}));
}

std::vector<TIntervalo> AusenciasCruzadas(Database& banco, int usuario, const TIntervalo& intervalo,
                                          std::optional<TIntervalo> exceto)
{
    const TIntervalo guardada = exceto.value_or(TIntervalo{QDate(1, 1, 1), QDate(1, 1, 1)});
    return Le(banco.Query("select DTA_FERIAS_INI, DTA_FERIAS_FIM from MCC_FERIAS "
                          "where USUARIO = ? and DTA_FERIAS_INI <= ? and DTA_FERIAS_FIM >= ? "
                          "and not (DTA_FERIAS_INI = ? and DTA_FERIAS_FIM = ?)",
                          {usuario, intervalo.fim, intervalo.inicio, guardada.inicio, guardada.fim}));
}
