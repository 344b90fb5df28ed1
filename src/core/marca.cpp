#include "core/marca.h"

#include <QHash>

using enum TMarca;
using enum TTipoMarca;

namespace {

/// The brand columns are compared without what pads them: the characters below the code 33 at both ends, no more.
QString SemControlesNasPontas(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() < 33)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() < 33)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

} // namespace

TMarca Get_Marca(const TDadosRevenda& revenda)
{
    static const QHash<QString, TMarca> marcas{
        {"FIAT", tmFiat},     {"LEAP", tmFiat},     {"MBB", tmMercedes}, {"GM", tmGM},     {"HYUN", tmHyundai},
        {"NISS", tmNissan},   {"NIS", tmNissan},    {"ZUDI", tmToyota},  {"AUDI", tmAudi}, {"JEEP", tmJeep},
        {"CHRY", tmChrysler}, {"VW", tmVolkswagen}, {"BYD", tmBYD},      {"CHER", tmCHER}, {"CH", tmCH},
        {"CAOA", tmCAOA},     {"CHE", tmCHE}};
    return marcas.value(SemControlesNasPontas(revenda.Marca).toUpper(), tmNone);
}

bool Get_Marca(const TDadosRevenda& revenda, TMarca marca, TTipoMarca tipo)
{
    return (marca == tmNone || marca == Get_Marca(revenda)) && (tipo == ttmNone || Get_TipoMarca(revenda, tipo));
}

TTipoMarca Get_TipoMarca(const TDadosRevenda& revenda)
{
    static const QHash<QString, TTipoMarca> tipos{{"Q", ttmMaquinas}, {"A", ttmAutomoveis}, {"C", ttmCaminhoes},
                                                  {"M", ttmMotos},    {"T", ttmTratores},   {"P", ttmPostos}};
    return tipos.value(SemControlesNasPontas(revenda.TipoMarca).toUpper(), ttmNone);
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
