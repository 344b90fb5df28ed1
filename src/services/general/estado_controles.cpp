#include "services/general/estado_controles.h"

#include <algorithm>

namespace EstadoControles {

namespace {

/// Where the ";;" that ends a value starting at `de` begins: a longer run of ";" leaves its first ones to the value.
qsizetype FimDoValor(const QString& texto, qsizetype de)
{
    qsizetype fim = texto.indexOf(";;", de);
    while (fim >= 0 && fim + 2 < texto.size() && texto[fim + 2] == ';')
        ++fim;
    return fim;
}

} // namespace

QList<TEntradaEstado> Entradas(const QString& texto)
{
    QList<TEntradaEstado> entradas;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        const qsizetype barras = texto.indexOf("||", inicio);
        if (barras < 0)
            break;
        const qsizetype fim = FimDoValor(texto, barras + 2);
        if (fim < 0)
            break;
        // Names hold no ";" nor "|": text between two entries that is no entry of its own is skipped.
        const QString nome = texto.mid(inicio, barras - inicio);
        const qsizetype corte = std::max(nome.lastIndexOf(';'), nome.lastIndexOf('|'));
        entradas.append({nome.mid(corte + 1), texto.mid(barras + 2, fim - barras - 2)});
        inicio = fim + 2;
    }
    return entradas;
}

QString Texto(const QList<TEntradaEstado>& entradas)
{
    QString texto;
    for (const TEntradaEstado& entrada : entradas)
        texto += entrada.nome + "||" + entrada.valor + ";;";
    return texto;
}

std::optional<QString> Valor(const QString& texto, const QString& nome)
{
    for (const TEntradaEstado& entrada : Entradas(texto))
        if (entrada.nome == nome)
            return entrada.valor;
    return std::nullopt;
}

QString LeValor(const QString& nome, const QString& texto)
{
    return Valor(texto, nome).value_or(QString());
}

QString Mescla(const QString& texto, const QList<TEntradaEstado>& novas)
{
    QList<TEntradaEstado> entradas = Entradas(texto);
    for (const TEntradaEstado& nova : novas) {
        const auto antiga = std::ranges::find(entradas, nova.nome, &TEntradaEstado::nome);
        if (antiga == entradas.end())
            entradas.append(nova);
        else
            antiga->valor = nova.valor;
    }
    return Texto(entradas);
}

QString NomeItem(const QString& nome, int indice)
{
    return QString("%1[%2]").arg(nome).arg(indice);
}

} // namespace EstadoControles
