#include "commissions/rules/lists.h"

#include "platform/error.h"
#include "utils/sql_filters.h"

#include <map>

namespace {

constexpr int valoresPorGrupo = 995;

std::optional<Value> LeParte(const QString& texto, QChar tipo)
{
    if (tipo == u'S')
        return texto.isEmpty() ? std::nullopt : std::optional<Value>(texto);
    bool inteiro = false;
    const int numero = texto.toInt(&inteiro);
    return inteiro ? std::optional<Value>(numero) : std::nullopt;
}

TChave LeChave(const QString& item, QStringView formato)
{
    QStringList partes = item.split(u'.');
    const qsizetype texto = formato.indexOf(u'S');
    while (texto >= 0 && partes.size() > formato.size()) {
        const QString continuacao = partes.takeAt(texto + 1);
        partes[texto] += u'.' + continuacao;
    }

    TChave chave;
    for (qsizetype i = 0; i < std::min(partes.size(), formato.size()); ++i) {
        if (const std::optional<Value> parte = LeParte(partes[i], formato[i]))
            chave.append(*parte);
    }
    if (partes.size() != formato.size() || chave.size() != formato.size())
        throw ConversionError(QString("item inválido \"%1\"").arg(item));
    return chave;
}

QString ColunaEm(const QString& coluna, const QList<Value>& valores)
{
    QStringList textos;
    for (const Value& valor : valores)
        textos.append(valor.AsString());
    return QELUtils::MontaSQLIn(coluna, textos.join(u','), valoresPorGrupo, valores.first().Type() == ValueType::Text);
}

} // namespace

QStringList ItensDaLista(const QString& lista)
{
    const QString semAspas = QString(lista).remove(u'\'').trimmed();
    if (semAspas.isEmpty())
        return {};
    QStringList itens = semAspas.split(u',');
    for (QString& item : itens)
        item = item.trimmed();
    return itens;
}

TChaves LeChaves(const QString& lista, QStringView formato)
{
    TChaves chaves;
    for (const QString& item : ItensDaLista(lista))
        chaves.append(LeChave(item, formato));
    return chaves;
}

QString FiltroChaves(const QStringList& colunas, const TChaves& chaves)
{
    // Keys that differ only in their last part share one in-list, which keeps a long list within what SQL can nest.
    std::map<QString, QList<Value>> ultimasPorInicio;
    for (const TChave& chave : chaves) {
        QString inicio;
        for (qsizetype i = 0; i < colunas.size() - 1; ++i)
            inicio += ColunaEm(colunas[i], {chave[i]}) + " and ";
        ultimasPorInicio[inicio].append(chave.last());
    }

    QStringList grupos;
    for (const auto& [inicio, ultimas] : ultimasPorInicio)
        grupos.append(inicio + ColunaEm(colunas.last(), ultimas));
    return grupos.isEmpty() ? QString() : " and (" + grupos.join(" or ") + ")";
}
