#include "core/marca.h"

#include "core/apara.h"

#include <QHash>

using enum TMarca;
using enum TTipoMarca;

TMarca Get_Marca(const TDadosRevenda& revenda)
{
    static const QHash<QString, TMarca> marcas{
        {"FIAT", tmFiat},     {"LEAP", tmFiat},     {"MBB", tmMercedes}, {"GM", tmGM},     {"HYUN", tmHyundai},
        {"NISS", tmNissan},   {"NIS", tmNissan},    {"ZUDI", tmToyota},  {"AUDI", tmAudi}, {"JEEP", tmJeep},
        {"CHRY", tmChrysler}, {"VW", tmVolkswagen}, {"BYD", tmBYD},      {"CHER", tmCHER}, {"CH", tmCH},
        {"CAOA", tmCAOA},     {"CHE", tmCHE}};
    return marcas.value(AparaControles(revenda.Marca).toUpper(), tmNone);
}

bool Get_Marca(const TDadosRevenda& revenda, TMarca marca, TTipoMarca tipo)
{
    return (marca == tmNone || marca == Get_Marca(revenda)) && (tipo == ttmNone || Get_TipoMarca(revenda, tipo));
}

TTipoMarca Get_TipoMarca(const TDadosRevenda& revenda)
{
    static const QHash<QString, TTipoMarca> tipos{{"Q", ttmMaquinas}, {"A", ttmAutomoveis}, {"C", ttmCaminhoes},
                                                  {"M", ttmMotos},    {"T", ttmTratores},   {"P", ttmPostos}};
    return tipos.value(AparaControles(revenda.TipoMarca).toUpper(), ttmNone);
}

bool Get_TipoMarca(const TDadosRevenda& revenda, TTipoMarca tipo)
{
    return Get_TipoMarca(revenda) == tipo;
}

bool IsHyundai(const TDadosRevenda& revenda)
{
    return MarcaHyundai.contains(revenda.Marca, Qt::CaseInsensitive);
}

QString TabelaAGCO(const TDadosRevenda& revenda, TTipoTabela tabela)
{
    if (tabela == TTipoTabela::tttTabelaParametro)
        return "AGC_PARAMETRO";
    const QString prefixo = revenda.Marca == "FEND" ? "FEN" : "MAS";
    return prefixo + (tabela == TTipoTabela::tttTabelaDIn ? "_D_IN" : "_XML");
}
