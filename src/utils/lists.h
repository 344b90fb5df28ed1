#pragma once

// Positions count from 0. Each `Carrega...` replaces the list's items.

#include <QStringList>

#include <optional>
#include <vector>

class Dataset;

namespace QELUtils {

/// A stored list of whole numbers separated by commas, each item trimmed; empty items are passed over. None when an
/// item is not a whole number, so that the caller decides what a bad list means.
std::optional<std::vector<int>> ListaDeInteiros(const QString& lista);
/// The same list, quotes dropped, keeping only the items that are whole numbers, each once, in order of appearance.
std::vector<int> InteirosDaLista(const QString& lista);

} // namespace QELUtils

class TStringLista : public QStringList
{
public:
    using QStringList::QStringList;

    std::optional<int> Encontra(const QString& texto) const;
    /// The first item of the form "a- b" that has the text on either side.
    std::optional<int> EncontraGrupo(const QString& texto) const;

    /// The field's distinct values in order of appearance. An empty dataset leaves one empty item.
    void CarregaDataSet(const Dataset& dados, int campo);
    void CarregaQuery(const Dataset& consulta, int campo) { CarregaDataSet(consulta, campo); }
    /// The values of `campo` side by side, one column for each value of `campoGrupo`.
    void CarregaQueryGrupo(const Dataset& consulta, int campo, int campoGrupo, const QString& separador);
    /// Pairs each period from `inicio` to `fim` with its peer counted from `inicioComparado`. They are dates when
    /// `periodo` is "Diario", else year-month texts.
    void CarregaDatasGrupo(const QString& inicio, const QString& fim, const QString& inicioComparado,
                           const QString& periodo);
    /// Trims the items and drops double quotes. An empty text gives one empty item.
    void CarregaDeStringVirgula(const QString& texto);

    /// Rewrites "yyyymm" as "mm/yyyy", on both sides of a "-".
    void ConvAmPMa();
    /// Leaves the list alone when an item is not a whole number.
    void SortInt();
};

class TIntList
{
public:
    void Add(qint64 valor) { m_valores << valor; }
    std::optional<int> Find(qint64 valor) const;
    int Count() const { return int(m_valores.size()); }
    void Sort();
    void Clear() { m_valores.clear(); }

    /// These two throw for a position outside the list; `SetInts` ignores it.
    qint64 GetInts(int posicao) const;
    qint64 Delete(int posicao);
    void SetInts(int posicao, qint64 valor);

private:
    bool Existe(int posicao) const { return posicao >= 0 && posicao < Count(); }

    QList<qint64> m_valores;
};
