#include "utils/lists.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/formats.h"
#include "utils/dates.h"
#include "utils/text.h"

using namespace QELUtils;

namespace {

std::optional<int> SeAchou(qsizetype posicao)
{
    return posicao < 0 ? std::nullopt : std::optional(int(posicao));
}

} // namespace

std::optional<int> TStringLista::Encontra(const QString& texto) const
{
    return SeAchou(indexOf(texto));
}

std::optional<int> TStringLista::EncontraGrupo(const QString& texto) const
{
    for (int i = 0; i < size(); ++i) {
        if (RetiraEspacos(at(i)).split(u'-').contains(texto))
            return i;
    }
    return {};
}

void TStringLista::CarregaDatasGrupo(const QString& inicio, const QString& fim, const QString& inicioComparado,
                                     const QString& periodo)
{
    clear();
    const bool diario = periodo == u"Diario";
    const auto le = [&](const QString& texto) { return diario ? ParseDate(texto) : AmPData(texto); };
    const auto avanca = [&](QDate data, int passos) { return diario ? data.addDays(passos) : data.addMonths(passos); };
    const auto escreve = diario ? FormatDate : DataPAm;

    const QDate primeiro = le(inicio);
    const QDate ultimo = le(fim);
    const QDate comparado = le(inicioComparado);
    for (int i = 0; avanca(primeiro, i) <= ultimo; ++i)
        append(escreve(avanca(primeiro, i)) + "- " + escreve(avanca(comparado, i)));
}

void TStringLista::CarregaDeStringVirgula(const QString& texto)
{
    clear();
    for (const QString& item : RetiraStrings("\"", texto).split(u','))
        append(item.trimmed());
}

void TStringLista::ConvAmPMa()
{
    for (QString& item : *this) {
        QStringList lados = item.split(u'-');
        std::ranges::transform(lados, lados.begin(), AmPMesAno);
        item = lados.join(u'-');
    }
}

void TStringLista::SortInt()
{
    if (std::ranges::all_of(*this, [](const QString& item) { return TryParseLargeInt(item).has_value(); }))
        std::ranges::stable_sort(*this, {}, ParseLargeInt);
}

std::optional<int> TIntList::Find(qint64 valor) const
{
    return SeAchou(m_valores.indexOf(valor));
}

void TIntList::Sort()
{
    std::ranges::sort(m_valores);
}

qint64 TIntList::GetInts(int posicao) const
{
    if (!Existe(posicao))
        throw Error(QString("Índice da lista fora dos limites (%1).").arg(posicao));
    return m_valores[posicao];
}

qint64 TIntList::Delete(int posicao)
{
    const qint64 valor = GetInts(posicao);
    m_valores.remove(posicao);
    return valor;
}

void TIntList::SetInts(int posicao, qint64 valor)
{
    if (Existe(posicao))
        m_valores[posicao] = valor;
}

namespace QELUtils {

namespace {

std::optional<int> Inteiro(const QString& item)
{
    bool ok = false;
    const int numero = item.trimmed().toInt(&ok);
    return ok ? std::optional<int>(numero) : std::nullopt;
}

} // namespace

std::optional<std::vector<int>> ListaDeInteiros(const QString& lista)
{
    std::vector<int> numeros;
    for (const QString& item : lista.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<int> numero = Inteiro(item);
        if (!numero)
            return std::nullopt;
        numeros.push_back(*numero);
    }
    return numeros;
}

std::vector<int> InteirosDaLista(const QString& lista)
{
    std::vector<int> numeros;
    for (const QString& item : lista.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<int> numero = Inteiro(QString(item).remove(u'\'').remove(u'"'));
        if (numero && std::find(numeros.begin(), numeros.end(), *numero) == numeros.end())
            numeros.push_back(*numero);
    }
    return numeros;
}

} // namespace QELUtils
