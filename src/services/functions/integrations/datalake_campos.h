#pragma once

// What the data lake's payload builders share: members go in the order they are put, texts are trimmed, and an
// empty list is no member at all.

#include "platform/value.h"
#include "utils/json/json.h"

#include <QStringList>

namespace DataLake {

constexpr auto Divisao = "concessionárias";

inline TJsonNameTable Objeto()
{
    return TJsonNameTable(JsonOrder::Insertion);
}

inline void Poe(TJsonNameTable& objeto, const QString& nome, IJsonNode valor)
{
    objeto.PutO(nome, std::move(valor));
}

/// Leaves the member out when the list is empty.
inline void PoeLista(TJsonNameTable& objeto, const QString& nome, const QStringList& valores)
{
    if (valores.isEmpty())
        return;
    TJsonNodeArray lista;
    for (const QString& valor : valores)
        lista.Add(valor);
    objeto.PutO(nome, std::move(lista));
}

inline QString Texto(const Value& valor)
{
    return valor.AsString().trimmed();
}

inline bool GtinValido(const QString& gtin)
{
    return !gtin.isEmpty() && !gtin.contains("SEM GTIN");
}

/// The lake's eight-digit NCM: none is eight zeros, a chapter-only code keeps its first two digits.
inline QString Ncm(const QString& posicaoFiscal)
{
    if (posicaoFiscal.isEmpty() || posicaoFiscal == u"99")
        return "00000000";
    return posicaoFiscal.size() >= 8 ? posicaoFiscal.left(8) : posicaoFiscal.left(2);
}

inline QString Endereco(const QString& tipoVia, const QString& logradouro)
{
    return (tipoVia.left(30) + " " + logradouro).trimmed();
}

inline QString ArrayDe(const TJsonNodeArray& objetos)
{
    return objetos.Length() == 0 ? QString() : IJsonNode(objetos).AsJSon({.escape = true});
}

} // namespace DataLake
